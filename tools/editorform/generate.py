#!/usr/bin/env python3
"""Writes the profile editor's Qt Designer form from its compact description.

Usage: generate.py [--check] [widgetmarkeredit.form] [output.ui]
Defaults: the description beside this script, src/editor/widgetmarkeredit.ui.
--check writes nothing and fails when the form on disk differs from the description.

Description, one object per line in the order of creation; indentation gives the parent:
    custom <Class> <Base> <header>             a promoted widget class
    <name> <Class> [place] settings...         a widget
    hspacer|vspacer [place] <w>x<h> <SizeType>  a spacer in the parent's layout
place: @k (box layout item k, 1-based), @r,c or @r,c:rowspan,colspan (grid).
Pages, scroll-area contents and splitter panes take no place.
A trailing backslash continues a line; '#' starts a comment line.
Every field that takes the keyboard gets the name a screen reader says: its aname, else its
text, tip, the label beside it (same grid row, or the label column of its setting row), else
its group's title; a field without any fails the generation. The label beside a field gets
the field as its buddy.
"""

import os
import shlex
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_FORM = os.path.join(HERE, 'widgetmarkeredit.form')
DEFAULT_UI = os.path.join(HERE, '..', '..', 'src', 'editor', 'widgetmarkeredit.ui')

LAYOUTS = {'vbox': 'QVBoxLayout', 'hbox': 'QHBoxLayout', 'grid': 'QGridLayout'}
LABEL_RIGHT = 'Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter'


class FormError(Exception):
    pass


# The classes that take the keyboard focus, and those among them that hold their own fields:
# these carry their screen-reader name in properties that they hand on to those fields.
FOCUSABLE = {'QLineEdit', 'QSpinBox', 'QComboBox', 'QCheckBox', 'QSlider', 'QPushButton',
             'QTableWidget', 'PushButtonFlat', 'ToolButtonMenu', 'AdTextEdit',
             'WidgetBytePicker', 'CountingLineEdit', 'WidgetBidirectionalFrame'}
COMPOSITE = {'WidgetBytePicker', 'CountingLineEdit', 'WidgetBidirectionalFrame'}


class Node:
    def __init__(self, line_no, depth, name, cls, place, tokens):
        self.line_no = line_no
        self.depth = depth
        self.name = name
        self.cls = cls
        self.place = place
        self.tokens = tokens
        self.children = []
        self.parent = None
        # The screen-reader name and description that the form gives it (see name_fields).
        self.accessible = None
        # For a label: the field it stands for (its buddy).
        self.buddy = None

    @property
    def is_spacer(self):
        return self.cls in ('hspacer', 'vspacer')

    def value(self, key):
        for k, v in settings(self):
            if k == key:
                return v
        return None


def fail(node, message):
    raise FormError('line %d (%s): %s' % (node.line_no, node.name, message))


def parse_place(text):
    if not text.startswith('@'):
        return None
    text = text[1:]
    if ',' not in text:
        return ('item', int(text))
    cell, _, span = text.partition(':')
    row, col = (int(v) for v in cell.split(','))
    rows, cols = (int(v) for v in span.split(',')) if span else (1, 1)
    return ('grid', row, col, rows, cols)


def read_description(path):
    customs = []
    roots = []
    stack = []
    spacer_count = {'hspacer': 0, 'vspacer': 0}
    pending = ''
    with open(path, encoding='utf-8') as f:
        for line_no, raw in enumerate(f, 1):
            line = pending + raw.rstrip('\n')
            if line.endswith('\\'):
                pending = line[:-1] + ' '
                continue
            pending = ''
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            depth = (len(line) - len(line.lstrip(' '))) // 2
            words = shlex.split(line)
            if words[0] == 'custom':
                customs.append(tuple(words[1:4]))
                continue
            if words[0] in spacer_count:
                kind = words[0]
                spacer_count[kind] += 1
                base = 'horizontalSpacer' if kind == 'hspacer' else 'verticalSpacer'
                count = spacer_count[kind]
                name = base if count == 1 else '%s_%d' % (base, count)
                place = parse_place(words[1])
                node = Node(line_no, depth, name, kind, place, words[2:])
            else:
                place = parse_place(words[2]) if len(words) > 2 else None
                tokens = words[3:] if place else words[2:]
                node = Node(line_no, depth, words[0], words[1], place, tokens)
            while stack and stack[-1].depth >= depth:
                stack.pop()
            if stack:
                if depth != stack[-1].depth + 1:
                    fail(node, 'indentation jumps')
                stack[-1].children.append(node)
                node.parent = stack[-1]
            elif depth == 0:
                roots.append(node)
            else:
                fail(node, 'no parent')
            stack.append(node)
    if len(roots) != 1:
        raise FormError('the description must have one top widget')
    return customs, roots[0]


def settings(node):
    """Splits a widget's tokens into (key, value) pairs; flags get the value None."""
    out = []
    for token in node.tokens:
        key, sep, value = token.partition('=')
        out.append((key, value if sep else None))
    return out


def sub(parent, tag, text=None, **attrs):
    element = ET.SubElement(parent, tag, attrs)
    if text is not None:
        element.text = text
    return element


def prop(parent, name, kind, value, stdset=True):
    p = sub(parent, 'property', name=name) if stdset else \
        sub(parent, 'property', name=name, stdset='0')
    if kind == 'string':
        text, translated = value
        s = sub(p, 'string', text)
        if not translated:
            s.set('notr', 'true')
    elif kind == 'size':
        size = sub(p, 'size')
        sub(size, 'width', str(value[0]))
        sub(size, 'height', str(value[1]))
    elif kind == 'rect':
        rect = sub(p, 'rect')
        for tag, v in zip(('x', 'y', 'width', 'height'), value):
            sub(rect, tag, str(v))
    elif kind == 'sizepolicy':
        sp = sub(p, 'sizepolicy', hsizetype=value[0], vsizetype=value[1])
        sub(sp, 'horstretch', str(value[2]))
        sub(sp, 'verstretch', str(value[3]))
    elif kind == 'iconset':
        icon = sub(p, 'iconset')
        sub(icon, 'normaloff', value)
        icon.text = value
    else:
        sub(p, kind, str(value))
    return p


def size_pair(text):
    w, h = text.split('x')
    return int(w), int(h)


def generic(element, node, key, value):
    """p.<name>=<type>:<value> sets a property, a.<name>=... an attribute."""
    tag = 'property' if key.startswith('p.') else 'attribute'
    kind, _, text = value.partition(':')
    if kind not in ('enum', 'bool', 'number', 'set', 'string'):
        fail(node, 'unknown value type ' + kind)
    p = sub(element, tag, name=key[2:])
    if kind == 'string':
        sub(p, 'string', text, notr='true')
    else:
        sub(p, kind, text)


def widget_properties(element, node):
    pairs = settings(node)
    keys = [k for k, _ in pairs]
    policy = None
    stretch = [0, 0]
    minimum = [0, 0]
    text_kind = None
    for key, value in pairs:
        if key == 'policy':
            policy = value.split('/')
        elif key == 'hstretch':
            stretch[0] = int(value)
        elif key == 'vstretch':
            stretch[1] = int(value)
        elif key == 'minw':
            minimum[0] = int(value)
        elif key == 'minh':
            minimum[1] = int(value)
    if (stretch[0] or stretch[1]) and not policy:
        fail(node, 'a stretch needs a size policy')

    # Designer's property order: geometry, size policy, sizes, then the class's own.
    for key, value in pairs:
        if key == 'size':
            prop(element, 'geometry', 'rect', (0, 0) + size_pair(value))
        elif key == 'wtitle':
            prop(element, 'windowTitle', 'string', (value, True))
    if policy:
        prop(element, 'sizePolicy', 'sizepolicy', policy + stretch)
    if minimum != [0, 0]:
        prop(element, 'minimumSize', 'size', minimum)
    for key, value in pairs:
        if key == 'max':
            prop(element, 'maximumSize', 'size', size_pair(value))

    for key, value in pairs:
        if key in ('size', 'wtitle', 'policy', 'hstretch', 'vstretch', 'minw', 'minh', 'max'):
            continue
        if key in ('vbox', 'hbox', 'grid', 'spacing', 'margins'):
            continue
        if key.startswith(('p.', 'a.')):
            generic(element, node, key, value)
        elif key == 'noframe':
            prop(element, 'frameShape', 'enum', 'QFrame::NoFrame')
        elif key == 'plain':
            prop(element, 'frameShadow', 'enum', 'QFrame::Plain')
        elif key == 'vline':
            prop(element, 'orientation', 'enum', 'Qt::Vertical')
        elif key == 'horizontal':
            prop(element, 'orientation', 'enum', 'Qt::Horizontal')
        elif key == 'range':
            low, high = value.split('..')
            prop(element, 'minimum', 'number', int(low))
            prop(element, 'maximum', 'number', int(high))
        elif key == 'value':
            prop(element, 'value', 'number', int(value))
        elif key == 'step':
            prop(element, 'singleStep', 'number', int(value))
        elif key == 'pagestep':
            prop(element, 'pageStep', 'number', int(value))
        elif key == 'maxlen':
            prop(element, 'maxLength', 'number', int(value))
        elif key == 'prop':
            prop(element, value, 'bool', 'true', stdset=False)
        elif key == 'icon':
            prop(element, 'icon', 'iconset', value)
        elif key == 'iconsize':
            prop(element, 'iconSize', 'size', size_pair(value))
        elif key == 'title':
            prop(element, 'title', 'string', (value, True))
        elif key in ('text', 'fixed'):
            text_kind = key
            prop(element, 'text', 'string', (value, key == 'text'))
        elif key == 'tip':
            prop(element, 'toolTip', 'string', (value, True))
        elif key == 'aname':
            pass
        elif key == 'suffix':
            prop(element, 'suffix', 'string', (value, True))
        elif key == 'current':
            prop(element, 'currentIndex', 'number', int(value))
        elif key == 'items':
            for text in value.split('|'):
                item = sub(element, 'item')
                prop(item, 'text', 'string', (text, True))
        elif key == 'columns':
            for text in value.split('|'):
                column = sub(element, 'column')
                prop(column, 'text', 'string', (text, True))
        elif key == 'centred':
            pass
        else:
            fail(node, 'unknown setting ' + key)

    if node.accessible:
        # A field of its own takes Qt's properties; a widget holding fields hands them on.
        prefix = 'field' if node.cls in COMPOSITE else 'accessible'
        for suffix, text in zip(('Name', 'Description'), node.accessible):
            if text:
                prop(element, prefix + suffix, 'string',
                     (text.lstrip('\0'), not text.startswith('\0')),
                     stdset=node.cls not in COMPOSITE)
    if node.cls == 'QLabel':
        # Labels stand right-aligned beside their fields; the empty fixed ones keep
        # Qt's alignment, the column headers are centred.
        if 'centred' in keys:
            prop(element, 'alignment', 'set', 'Qt::AlignCenter')
        elif not (text_kind == 'fixed' and dict(pairs)['fixed'] == ''):
            prop(element, 'alignment', 'set', LABEL_RIGHT)
    elif 'centred' in keys:
        fail(node, 'only labels are centred')
    if node.buddy:
        prop(element, 'buddy', 'cstring', node.buddy)
    if node.cls == 'QScrollArea':
        # The page scrolls to the focused field; the area itself is no Tab stop.
        prop(element, 'focusPolicy', 'enum', 'Qt::NoFocus')
        prop(element, 'widgetResizable', 'bool', 'true')


def layout_element(parent, node):
    pairs = dict(settings(node))
    kinds = [k for k in LAYOUTS if k in pairs]
    if not kinds:
        return None
    if len(kinds) > 1:
        fail(node, 'more than one layout')
    layout = sub(parent, 'layout', **{'class': LAYOUTS[kinds[0]], 'name': pairs[kinds[0]]})
    spacing = pairs.get('spacing')
    if spacing is not None:
        if '/' in spacing:
            across, down = spacing.split('/')
            prop(layout, 'horizontalSpacing', 'number', int(across))
            prop(layout, 'verticalSpacing', 'number', int(down))
        else:
            prop(layout, 'spacing', 'number', int(spacing))
    margins = pairs.get('margins')
    if margins is not None:
        values = [int(v) for v in margins.split(',')]
        if len(values) == 1:
            values *= 4
        if len(values) != 4:
            fail(node, 'margins need one or four values')
        for side, v in zip(('left', 'top', 'right', 'bottom'), values):
            prop(layout, side + 'Margin', 'number', v)
    return layout, kinds[0]


def spacer_element(parent, node):
    spacer = sub(parent, 'spacer', name=node.name)
    horizontal = node.cls == 'hspacer'
    prop(spacer, 'orientation', 'enum', 'Qt::Horizontal' if horizontal else 'Qt::Vertical')
    size_type = node.tokens[1] if len(node.tokens) > 1 else 'Expanding'
    prop(spacer, 'sizeType', 'enum', 'QSizePolicy::' + size_type)
    prop(spacer, 'sizeHint', 'size', size_pair(node.tokens[0]), stdset=False)


def widget_element(parent, node):
    element = sub(parent, 'widget', **{'class': node.cls, 'name': node.name})
    widget_properties(element, node)
    layout = layout_element(element, node)
    if layout is None:
        # Containers without a layout: pages, scroll-area contents and splitter panes.
        if node.cls not in ('QStackedWidget', 'QScrollArea', 'QSplitter') and node.children:
            fail(node, 'children but no layout')
        for child in node.children:
            if child.place is not None or child.is_spacer:
                fail(child, 'placed in a container without layout')
            widget_element(element, child)
        return
    layout, kind = layout
    children = list(node.children)
    if kind == 'grid':
        for child in children:
            if not child.place or child.place[0] != 'grid':
                fail(child, 'needs a grid place')
    else:
        for child in children:
            if not child.place or child.place[0] != 'item':
                fail(child, 'needs an item place')
        children.sort(key=lambda c: c.place[1])
        if [c.place[1] for c in children] != list(range(1, len(children) + 1)):
            fail(node, 'box items are not numbered 1..n')
        widgets = [c for c in node.children if not c.is_spacer]
        if widgets != [c for c in children if not c.is_spacer]:
            fail(node, 'widgets are created out of their layout order')
    for child in children:
        if kind == 'grid':
            _, row, col, rows, cols = child.place
            attrs = {'row': str(row), 'column': str(col)}
            if rows != 1:
                attrs['rowspan'] = str(rows)
            if cols != 1:
                attrs['colspan'] = str(cols)
            item = sub(layout, 'item', **attrs)
        else:
            item = sub(layout, 'item')
        if child.is_spacer:
            spacer_element(item, child)
        else:
            widget_element(item, child)


def check_unique(root):
    seen = set()

    def walk(node):
        names = [node.name]
        pairs = dict(settings(node))
        names += [pairs[k] for k in LAYOUTS if k in pairs]
        for name in names:
            if name in seen:
                fail(node, 'object name %s used twice' % name)
            seen.add(name)
        for child in node.children:
            walk(child)

    walk(root)


def grid_cell(node):
    return node.place[1:3] if node.place and node.place[0] == 'grid' else None


def label_text(node):
    """A label's text; a fixed one (not translated) is marked by a leading NUL."""
    if node.cls != 'QLabel':
        return None
    if node.value('fixed'):
        return '\0' + node.value('fixed')
    return node.value('text')


def row_label(column, row):
    """The label that stands in a label column at the row of a field, or, where the fields
    and labels do not share rows, the nearest label above it that no field has taken."""
    labels = {grid_cell(c)[0]: c for c in column.children
              if label_text(c) and grid_cell(c)}
    if row in labels:
        return labels[row]
    fields = column_fields(column)
    for above in range(row - 1, -1, -1):
        if above in labels and above not in fields:
            return labels[above]
    return None


def column_fields(label_column):
    """The rows of the fields in the field column beside a label column."""
    box = label_column.parent
    items = sorted((c for c in box.children if c.place and c.place[0] == 'item'),
                   key=lambda c: c.place[1])
    index = items.index(label_column)
    if index + 1 >= len(items):
        return set()
    return {grid_cell(c)[0] for c in items[index + 1].children if grid_cell(c)}


def header_text(grid, col):
    """The bold column header at the top of a field column (Gross/Net, Red/Green light)."""
    for child in grid.children:
        cell = grid_cell(child)
        if cell and cell[1] == col and 'bold' in [v for k, v in settings(child) if k == 'prop'] \
                and label_text(child):
            return label_text(child)
    return None


def field_label(node):
    """The label that stands beside a field on the screen, with the field column's header:
    the label left of it in its grid row, or the one in the label column of its setting row
    (the row pattern)."""
    child, parent = node, node.parent
    while parent is not None:
        cell = grid_cell(child)
        if cell:
            row, col = cell
            left = [c for c in parent.children if label_text(c) and grid_cell(c)
                    and grid_cell(c)[0] == row and grid_cell(c)[1] < col]
            if left:
                # A grid of rows and light columns (the traffic-light symbols): the column's
                # header says which light the field is for.
                return max(left, key=lambda c: grid_cell(c)[1]), header_text(parent, col)
            box = parent.parent
            if box is not None and parent.place and parent.place[0] == 'item' \
                    and 'hbox' in dict(settings(box)):
                before = [c for c in box.children
                          if c.place and c.place[0] == 'item' and c.place[1] == parent.place[1] - 1]
                if before and 'grid' in dict(settings(before[0])):
                    label = row_label(before[0], row)
                    if label:
                        return label, header_text(parent, col)
            return None
        child, parent = parent, parent.parent
    return None


def group_title(node):
    parent = node.parent
    while parent is not None:
        if parent.cls == 'QGroupBox' and parent.value('title'):
            return parent.value('title')
        parent = parent.parent
    return None


def name_fields(node):
    """Gives every field the name that the screen shows for it: its own text, else its tool
    tip, else its label, else the title of its group; a field left without one is an error.
    The label beside a field gets it as buddy (the first field, where several share it), so
    that a screen reader reads the label with the field's value."""
    if node.cls in FOCUSABLE and not node.value('text'):
        label, header = field_label(node) or (None, None)
        if label is not None and label.buddy is None:
            label.buddy = node.name
        if node.value('aname'):
            node.accessible = (node.value('aname'), None)
        elif node.value('tip'):
            node.accessible = (node.value('tip'), None)
        elif label is not None:
            node.accessible = (label_text(label), header)
        elif group_title(node):
            node.accessible = (group_title(node), None)
        else:
            fail(node, 'a field without a label, tip or aname')
    for child in node.children:
        name_fields(child)


def build(customs, root):
    ui = ET.Element('ui', version='4.0')
    sub(ui, 'class', root.name)
    check_unique(root)
    name_fields(root)
    widget_element(ui, root)
    if customs:
        block = sub(ui, 'customwidgets')
        for cls, base, header in customs:
            custom = sub(block, 'customwidget')
            sub(custom, 'class', cls)
            sub(custom, 'extends', base)
            sub(custom, 'header', header)
    sub(ui, 'resources')
    sub(ui, 'connections')
    return ET.ElementTree(ui)


def render(tree):
    ET.indent(tree, space=' ')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- Generated by tools/editorform/generate.py from widgetmarkeredit.form. -->\n'
            + ET.tostring(tree.getroot(), encoding='unicode') + '\n')


def main(argv):
    args = argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    form = args[0] if args else DEFAULT_FORM
    output = args[1] if len(args) > 1 else DEFAULT_UI
    try:
        customs, root = read_description(form)
        text = render(build(customs, root))
    except FormError as error:
        print('%s: %s' % (form, error), file=sys.stderr)
        return 1
    if check:
        try:
            with open(output, encoding='utf-8', newline='') as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print('%s is not up to date; run %s' % (output, argv[0]), file=sys.stderr)
            return 1
        return 0
    with open(output, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
