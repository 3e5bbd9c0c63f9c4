#!/usr/bin/python3
"""What Orca says on the editor's pages and dialogs, keys only: a second walk beside
orca_e2e.py, with its helpers.

Run inside orca_session.sh (through orca_e2e.sh). Opens the profile, inserts a symbol into the
advertising text, makes a traffic-light profile of its own through the new-profile dialog and
reads its symbol rows and the byte picker's choices (the program is ended at the end; the
first walk checks the close question). One line per check, "PASS: ..." or
"FAIL: ...: expected ...; Orca said [...]".
Usage: orca_pages_e2e.py <program> <profile.zepdx3>
"""

import re
import sys
import time

import orca_e2e
from orca_e2e import ANSWER_TIMEOUT, QUIET, START_TIMEOUT, Lost, Walk, contains, run_walk

# A longer walk than the first: its own deadline, inside orca_e2e.sh's bound on the session.
orca_e2e.WALK_DEADLINE = time.monotonic() + 190.0

def said_text(said):
    return ' '.join(said)


def walk(speech, program, profile):
    w = Walk(speech)
    checks = ['a symbol inserted, and where the keyboard went', 'the caret on a symbol',
              'the new-profile dialog named', 'a symbol row names its light',
              "a symbol row's character", 'the number format read as a choice',
              'the range read as a choice', 'a choice made by Space']
    process = w.start(program, profile)
    try:
        mark = speech.mark()
        w.expect('the profile loaded', mark, '"File loaded succesfully."',
                 contains('File loaded succesfully.'), START_TIMEOUT)
        speech.settle(mark)

        # The advertising text: the pound sign's button puts "£" into the text.
        w.until('Tab', r'^Profile parts')
        w.until('Down', r'^Advertising text')
        w.until('Tab', r'^Pound push button')
        mark = w.key('space')
        said = speech.settle(mark, timeout=ANSWER_TIMEOUT)
        w.check(checks[0], any(line.startswith('Text') for line in said),
                'the field it went to, "Text"', said)
        # The symbol stands before the caret: Left puts the caret on it.
        w.expect(checks[1], w.key('Left'), '"£" or its name',
                 lambda s: any(re.match(r'^(£|pounds?)\s*$', line) for line in s))
        speech.settle(speech.mark(), timeout=2 * QUIET)

        # A new profile: the unsaved text asks first, then the dialog opens, named.
        w.key('ctrl+n')
        w.until('Tab', r'^Create without saving')
        mark = w.key('space')
        w.expect(checks[2], mark, '"New profile" and "dialog"',
                 lambda s: 'New profile dialog' in said_text(s))
        speech.settle(mark)
        w.own_profile('End', r'SG-20 TRAFFIC LIGHTS')
        w.until('Down', r'^Traffic lights bytes')

        # The symbols: a grid of rows and the two lights.
        said = w.until('Tab', r'^Full light:')
        w.check(checks[3], 'Red light' in said_text(said), '"Full light:" with "Red light"', said)
        w.check(checks[4], re.search(r'Red light, \S+', said_text(said)) is not None,
                'the character its preview shows, after "Red light,"', said)

        # The byte picker's popup: its mode and range are choices, each read as one.
        w.until('Tab', r'^Byte picker push button')
        w.until('space', r'^\d{1,3}, 0x[0-9A-F]{2}\b', limit=1)
        said = w.until('Tab', r'\bDEC\b', limit=1)
        w.check(checks[5], 'Number format' in said_text(said) and 'radio button' in said_text(said)
                and re.search(r'\bselected\b', said_text(said)) is not None,
                '"Number format", "DEC", "selected" and "radio button"', said)
        said = w.until('Tab', r'\bHEX\b', limit=1)
        w.expect(checks[7], w.key('space'), '"selected" said of HEX',
                 lambda s: any(re.match(r'^selected\b', line) for line in s))
        said = w.until('Tab', r'\b0-7F\b', limit=1)
        w.check(checks[6], 'Range' in said_text(said) and 'radio button' in said_text(said),
                '"Range", "0-7F" and "radio button"', said)
    except Lost as lost:
        w.lost(lost, checks)
    finally:
        w.end(process)
    return w.failed


if __name__ == '__main__':
    sys.exit(run_walk(walk, sys.argv[1], sys.argv[2]))
