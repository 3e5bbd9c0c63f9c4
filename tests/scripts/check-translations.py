#!/usr/bin/env python3
"""Every text the program shows has its Polish translation.

Reads the Polish translation file: no message may be unfinished or have an empty translation
(messages gone from the sources, marked vanished or obsolete, are not counted). With --lupdate
and --src, the sources are first read into a copy of the file, as lupdate does for the
translator, so that a text missing from the file counts as unfinished too. With --context and
--texts, each text of the list (one a line, "\\n" for a line break, "#" lines left out) must be a
current message of that context, wherever in the sources it is shown.

    check-translations.py TS_FILE [--lupdate LUPDATE --src SOURCE_DIR]
                          [--context NAME --texts LIST]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

GONE = {"vanished", "obsolete"}


def untranslated(path):
    """The (context, source) pairs of the file's current messages without a translation."""
    found = []
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in GONE:
                continue
            forms = translation.findall("numerusform") if translation is not None else []
            texts = [form.text or "" for form in forms] or [
                (translation.text or "") if translation is not None else ""]
            if kind == "unfinished" or any(not text.strip() for text in texts):
                found.append((name, message.findtext("source", "")))
    return found


def outside_context(path, context, texts):
    """The texts of the list that are no current message of context."""
    current = set()
    for element in ElementTree.parse(path).getroot().iter("context"):
        if element.findtext("name", "") != context:
            continue
        for message in element.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type", "") not in GONE:
                current.add(message.findtext("source", ""))
    return [text for text in texts if text not in current]


def read_texts(path):
    with open(path, encoding="utf-8") as listing:
        return [line.rstrip("\n").replace("\\n", "\n") for line in listing
                if line.strip() and not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ts")
    parser.add_argument("--lupdate")
    parser.add_argument("--src")
    parser.add_argument("--context")
    parser.add_argument("--texts")
    arguments = parser.parse_args()

    path = arguments.ts
    with tempfile.TemporaryDirectory() as folder:
        if arguments.lupdate and arguments.src:
            path = os.path.join(folder, os.path.basename(arguments.ts))
            shutil.copyfile(arguments.ts, path)
            subprocess.run([arguments.lupdate, "-silent", "-locations", "none", arguments.src,
                            "-ts", path], check=True)
        missing = untranslated(path)
        elsewhere = (outside_context(path, arguments.context, read_texts(arguments.texts))
                     if arguments.context and arguments.texts else [])
    for source in elsewhere:
        print(f"{arguments.ts}: not in the context {arguments.context}: {source!r}")
    for context, source in missing:
        print(f"{arguments.ts}: no translation in {context}: {source!r}")
    if missing:
        print(f"{len(missing)} texts without a translation; run lupdate -locations none src "
              f"-ts translation/DXT_en.ts translation/DXT_pl.ts and translate them")
    return 1 if missing or elsewhere else 0


if __name__ == "__main__":
    sys.exit(main())
