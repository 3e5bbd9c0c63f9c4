#!/usr/bin/env python3
"""Checks that the #include lines of src/ keep to the link graph of the libraries.

Usage: check-layering.py --graph <file> --src <dir> [--qt <Module>=<include dir>...]
       check-layering.py --self-test

The graph file (written by CMake) has one library a line, lowest first:
    <lib> public: <deps...> private: <deps...>
A library may link only libraries added before it, may include only what it links, must
link PUBLIC what its headers include and PRIVATE what only its sources use, and must use
everything it links. Qt modules count the same way (Widgets brings Gui, each brings Core).
A form's promoted-widget <header> counts as an include of the library's sources.
"""

import argparse
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
UI_HEADER = re.compile(r'<header>([^<]+)</header>')
QT_IMPLIES = {'Widgets': {'Gui'}}


def parse_graph(path):
    libraries = []
    with open(path, encoding='utf-8') as graph:
        for line in graph:
            words = line.split()
            if not words:
                continue
            name, deps, kind = words[0], {'public': [], 'private': []}, None
            for word in words[1:]:
                if word in ('public:', 'private:'):
                    kind = word[:-1]
                elif kind:
                    deps[kind].append(word)
            libraries.append((name, deps))
    return libraries


class QtModules:
    def __init__(self, pairs):
        self.dirs = []
        for pair in pairs:
            module, _, folder = pair.partition('=')
            self.dirs.append((module, folder))

    def module_of(self, header):
        first = header.split('/')[0]
        for module, folder in self.dirs:
            if first == 'Qt' + module:
                return module
        if '/' in header or not header.startswith('Q'):
            return None
        for module, folder in self.dirs:
            if os.path.isfile(os.path.join(folder, header)):
                return module
        return None


def closure(modules):
    """The Qt modules that linking `modules` brings along."""
    result = set(modules)
    for module in modules:
        result |= QT_IMPLIES.get(module, set())
    if result:
        result.add('Core')
    return result


def includes_of(path):
    with open(path, encoding='utf-8', errors='replace') as source:
        text = source.read()
    pattern = UI_HEADER if path.endswith('.ui') else INCLUDE
    for number, line in enumerate(text.splitlines(), 1):
        for match in pattern.finditer(line):
            yield number, match.group(1).strip()


def check(libraries, src, qt):
    errors = []
    names = [name for name, _ in libraries]
    rank = {name: index for index, name in enumerate(names)}
    for name, deps in libraries:
        public = {d for d in deps['public'] if d in rank}
        private = {d for d in deps['private'] if d in rank}
        qt_public = {d[len('Qt5::'):] for d in deps['public'] if d.startswith('Qt5::')}
        qt_private = {d[len('Qt5::'):] for d in deps['private'] if d.startswith('Qt5::')}
        for dep in sorted(public | private):
            if rank[dep] >= rank[name]:
                errors.append('%s links %s, which is not below it' % (name, dep))

        used_in_headers, used_anywhere = set(), set()
        qt_in_headers, qt_anywhere = set(), set()
        folder = os.path.join(src, name)
        for root, _, files in os.walk(folder):
            for file_name in sorted(files):
                if not file_name.endswith(('.h', '.cpp', '.ui')):
                    continue
                path = os.path.join(root, file_name)
                shown = os.path.relpath(path, os.path.dirname(src))
                in_header = file_name.endswith('.h')
                for number, header in includes_of(path):
                    first = header.split('/')[0] if '/' in header else None
                    if first in rank and first != name:
                        used_anywhere.add(first)
                        if in_header:
                            used_in_headers.add(first)
                        if first not in public | private:
                            where = 'above' if rank[first] > rank[name] else 'not linked by'
                            errors.append('%s:%d: includes %s: %s is %s %s'
                                          % (shown, number, header, first, where, name))
                        elif in_header and first not in public:
                            errors.append('%s:%d: a header includes %s: %s must link %s PUBLIC'
                                          % (shown, number, header, name, first))
                        continue
                    module = qt.module_of(header)
                    if module:
                        qt_anywhere.add(module)
                        if in_header:
                            qt_in_headers.add(module)
                        if module not in closure(qt_public | qt_private):
                            errors.append('%s:%d: includes %s of Qt %s, which %s does not link'
                                          % (shown, number, header, module, name))
                        elif in_header and module not in closure(qt_public):
                            errors.append('%s:%d: a header includes %s: %s must link Qt5::%s '
                                          'PUBLIC' % (shown, number, header, name, module))

        errors += link_errors(name, public, private, used_anywhere, used_in_headers, '%s')
        errors += link_errors(name, qt_public, qt_private, qt_anywhere, qt_in_headers, 'Qt5::%s')
    return errors


def link_errors(name, public, private, used_anywhere, used_in_headers, shown):
    """A link nothing includes, and a PUBLIC link that no header needs."""
    errors = []
    for dep in sorted(public | private):
        if dep not in used_anywhere:
            errors.append('%s links %s but includes nothing of it' % (name, shown % dep))
        elif dep in public and dep not in used_in_headers:
            errors.append('%s links %s PUBLIC but only its sources include it: make it '
                          'PRIVATE' % (name, shown % dep))
    return errors


def self_test():
    """The check must catch an upward include, an unused link and a hidden public one."""
    cases = [
        ('clean', {'low/a.h': '#include <QString>\n', 'high/b.h': '#include "low/a.h"\n'},
         'low public: Qt5::Core\nhigh public: low\n', False),
        ('upward include', {'low/a.cpp': '#include "high/b.h"\n', 'high/b.h': '\n'},
         'low\nhigh\n', True),
        ('upward link', {'low/a.cpp': '#include "high/b.h"\n', 'high/b.h': '\n'},
         'low private: high\nhigh\n', True),
        ('unused link', {'low/a.h': '\n', 'high/b.cpp': '\n'},
         'low\nhigh private: low\n', True),
        ('public header uses a private link',
         {'low/a.h': '\n', 'high/b.h': '#include "low/a.h"\n'},
         'low\nhigh private: low\n', True),
        ('form header of a library not linked',
         {'low/a.h': '\n', 'high/b.ui': '<header>low/a.h</header>\n'}, 'low\nhigh\n', True),
        ('Qt module not linked', {'low/a.cpp': '#include <QtNetwork/QTcpSocket>\n'},
         'low public: Qt5::Core\n', True),
    ]
    failed = False
    for title, files, graph, should_fail in cases:
        with tempfile.TemporaryDirectory() as work:
            src = os.path.join(work, 'src')
            for relative, text in files.items():
                os.makedirs(os.path.join(src, os.path.dirname(relative)), exist_ok=True)
                with open(os.path.join(src, relative), 'w', encoding='utf-8') as out:
                    out.write(text)
            graph_path = os.path.join(work, 'graph.txt')
            with open(graph_path, 'w', encoding='utf-8') as out:
                out.write(graph)
            qt_dirs = []
            for module, header in (('Core', 'QString'), ('Network', 'QTcpSocket')):
                folder = os.path.join(work, 'Qt' + module)
                os.makedirs(folder)
                open(os.path.join(folder, header), 'w').close()
                qt_dirs.append('%s=%s' % (module, folder))
            qt = QtModules(qt_dirs)
            errors = check(parse_graph(graph_path), src, qt)
            if bool(errors) != should_fail:
                failed = True
                print('self-test "%s": expected %s, got %s' % (
                    title, 'errors' if should_fail else 'none', errors or 'none'))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--graph')
    parser.add_argument('--src')
    parser.add_argument('--qt', action='append', default=[])
    parser.add_argument('--self-test', action='store_true')
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.graph or not args.src:
        parser.error('--graph and --src are needed')
    errors = check(parse_graph(args.graph), os.path.abspath(args.src), QtModules(args.qt))
    for error in errors:
        print(error)
    if errors:
        print('%d layering error(s)' % len(errors))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
