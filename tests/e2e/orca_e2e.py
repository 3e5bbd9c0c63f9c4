#!/usr/bin/python3
"""What Orca says on one walk through the program, keys only.

Run inside orca_session.sh, which gives a display, the buses and a running Orca whose every
utterance speech-dispatcher appends to $ORCA_SPOKEN, one line each. Starts the program with a
profile, types keys through the X server (xdotool) as a keyboard user would, and checks what
Orca said after each: one line per check, "PASS: ..." or "FAIL: ...: expected ...; Orca said
[...]". The walk finds its way by what Orca says, as a blind user does; every wait is for a
state, bounded, and the whole walk has a deadline.
Usage: orca_e2e.py <program> <profile.zepdx3>
"""

import os
import re
import shutil
import subprocess
import sys
import time

# The longest wait for Orca's answer to one key; a sanitized build under load is slow.
ANSWER_TIMEOUT = 10.0
# The longest wait for what Orca says of the program's start: the start itself, a profile
# loaded and Orca through all that the start told it; under load Orca is seconds behind.
START_TIMEOUT = 30.0
# Orca has finished speaking of a key when the file stays unchanged this long.
QUIET = 0.8
WALK_DEADLINE = time.monotonic() + 150.0

# Orca's echo of a key typed, which says nothing of the program.
KEY_ECHO = re.compile(
    r'^((left|right) )?(tab|shift|control|alt|space|escape|return|enter|backspace|[a-z0-9])\s*$',
    re.IGNORECASE)
# A cell of the byte picker: "69, 0x45, E".
BYTE_CELL = re.compile(r'^\d{1,3}, 0x[0-9A-F]{2}\b')


class Lost(Exception):
    """The walk cannot go on: what it waited for never came."""


class Speech:
    """What Orca has said, from the dispatcher's file."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding='utf-8', errors='replace') as spoken:
                return spoken.read().splitlines()
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self.lines())

    def since(self, mark):
        return self.lines()[mark:]

    def wait(self, mark, found, timeout=ANSWER_TIMEOUT):
        """The lines said since mark once found(lines) holds, or None at the deadline."""
        deadline = min(time.monotonic() + timeout, WALK_DEADLINE)
        while True:
            said = self.since(mark)
            if found(said):
                return said
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.05)

    def settle(self, mark, timeout=ANSWER_TIMEOUT):
        """The lines said since mark once Orca has said something of the program and then
        nothing for a moment (or at the deadline)."""
        deadline = min(time.monotonic() + timeout, WALK_DEADLINE)
        last, quiet_since = None, time.monotonic()
        while time.monotonic() < deadline:
            said = self.since(mark)
            if said != last:
                last, quiet_since = said, time.monotonic()
            elif any(not KEY_ECHO.match(line) for line in said) \
                    and time.monotonic() - quiet_since >= QUIET:
                break
            time.sleep(0.05)
        return self.since(mark)


class Walk:
    def __init__(self, speech):
        self.speech = speech
        self.reported = []
        self.failed = []

    def key(self, *keys):
        """Types the keys through the X server; gives the mark from before them."""
        mark = self.speech.mark()
        subprocess.run(['xdotool', 'key', '--delay', '60'] + list(keys), check=True)
        return mark

    def until(self, key, pattern, limit=30):
        """Types key until Orca says a line matching pattern; the lines of that answer."""
        wanted = re.compile(pattern)
        heard = []
        for _ in range(limit):
            mark = self.key(key)
            said = self.speech.wait(mark, lambda s: any(wanted.search(l) for l in s)
                                    or any(not KEY_ECHO.match(l) for l in s))
            said = self.speech.settle(mark) if said is not None else []
            if any(wanted.search(line) for line in said):
                return said
            heard = said
            if time.monotonic() >= WALK_DEADLINE:
                break
        raise Lost('%s never led to %r; the last answer was %r' % (key, pattern, heard))

    def start(self, program, profile):
        """Starts the program with the profile (None: without one) on the session's display;
        its process."""
        asan = os.environ.get('ASAN_OPTIONS', '') + ':strict_string_checks=0:detect_leaks=0'
        env = dict(os.environ, QT_QPA_PLATFORM='xcb', ASAN_OPTIONS=asan)
        self.log = open(os.path.join(os.environ['ORCA_SESSION_LOGS'], 'program.log'), 'w')
        return subprocess.Popen([program] + ([profile] if profile else []), env=env, stdout=self.log,
                                stderr=subprocess.STDOUT)

    def stop(self, process):
        """Checks that the program ends, after the keys that end it."""
        try:
            process.wait(timeout=ANSWER_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.check('the program ends on "Exit without saving"', False, 'its end',
                       self.speech.lines()[-10:])

    def lost(self, lost, checks):
        """The walk cannot go on: every check not reached fails."""
        print('FAIL: the walk was lost: %s' % lost)
        self.failed.append('the walk')
        for check in checks:
            if check not in self.reported:
                print('FAIL: %s: not reached' % check)
                self.failed.append(check)

    def end(self, process):
        if process.poll() is None:
            process.kill()
            process.wait()
        self.log.close()

    def own_profile(self, device_key, device_pattern):
        """In the new-profile dialog: a profile of one's own, of the device type that
        device_key leads to in the list; ends on the editor's list of parts."""
        self.until('Tab', r'^Create own string')
        self.until('space', r'^selected', limit=1)
        self.until('Tab', r'^Device type')
        self.until(device_key, device_pattern, limit=1)
        self.until('Tab', r'^Create push button')
        self.until('space', r'^Data frame|^Name:', limit=1)
        self.until('Tab', r'^Profile parts')

    def check(self, what, passed, expected, said):
        self.reported.append(what)
        if passed:
            print('PASS: %s' % what)
        else:
            print('FAIL: %s: expected %s; Orca said %r' % (what, expected, said))
            self.failed.append(what)
        sys.stdout.flush()

    def expect(self, what, mark, expected, holds, timeout=ANSWER_TIMEOUT):
        """Checks that Orca's answer since mark comes to hold; its lines."""
        said = self.speech.wait(mark, holds, timeout)
        self.check(what, said is not None, expected, said or self.speech.since(mark))
        return said


def contains(text):
    return lambda said: any(text in line for line in said)


def field_reads(label, value):
    """The field's own reading: its label, then its text in the same utterance or the next."""
    def holds(said):
        for i, line in enumerate(said):
            if line.startswith(label):
                rest = line[len(label):] + ' ' + ' '.join(said[i + 1:i + 2])
                return re.search(re.escape(value) + r'(\W|$)', rest) is not None
        return False
    return holds


def combo_reads(label, value):
    def holds(said):
        text = ' '.join(said)
        return label in text and 'combo box' in text \
            and re.search(r'(^|\W)' + re.escape(value) + r'(\W|$)', text) is not None
    return holds


def menu_item(said):
    return any(re.match(r'(New|Open)\b', line) for line in said)


def walk(speech, program, profile):
    w = Walk(speech)
    checks = ['a toast', 'a combo box with its label and value', 'a value changed by an arrow',
              'an undo announced', "a line edit's whole text", 'a menu opened',
              'a menu opened twice', 'a byte-picker cell', "the close question's message"]
    mark = speech.mark()
    process = w.start(program, profile)
    try:
        # A profile named on the command line opens in the editor, its name field focused, and
        # a toast says that it loaded.
        w.expect(checks[0], mark, '"File loaded succesfully."', contains('File loaded succesfully.'),
                 START_TIMEOUT)
        speech.settle(mark)

        said = w.until('Tab', r'^Transmision speed \[bps\]:')
        w.check(checks[1], combo_reads('Transmision speed [bps]:', '9600')(said),
                '"Transmision speed [bps]:", its value "9600" and "combo box"', said)
        w.expect(checks[2], w.key('Down'), 'the new value "14400"', contains('14400'))
        speech.settle(speech.mark(), timeout=2 * QUIET)
        w.expect(checks[3], w.key('ctrl+z'), '"Undo" and the value it brought back, "9600"',
                 lambda s: any('Undo' in line and '9600' in line for line in s))

        said = w.until('shift+Tab', r'^Name:')
        w.check(checks[4], field_reads('Name:', 'Weighbridge 2')(said),
                '"Weighbridge 2" read after "Name:"', said)

        # The title bar's File menu, opened, closed and opened again.
        w.until('Tab', r'^File push button')
        for check in checks[5:7]:
            w.key('space')
            w.expect(check, w.key('Down'), 'an item, "New" or "Open"', menu_item)
            # Orca may say nothing of the button the menu leaves for.
            speech.settle(w.key('Escape'), timeout=3 * QUIET)

        # A profile of one's own, from the welcome page: its frame's bytes are chosen in the
        # byte picker.
        w.key('ctrl+n')
        w.own_profile('Down', r'\w')
        w.until('Down', r'^Start bytes')
        w.until('Tab', r'^Byte picker push button')
        w.until('space', BYTE_CELL.pattern, limit=1)
        mark = w.key('Down')
        said = speech.wait(mark, lambda s: any(BYTE_CELL.match(l) for l in s))
        said = speech.settle(mark) if said is not None else speech.since(mark)
        cells = [line for line in said if BYTE_CELL.match(line)]
        w.check(checks[7], len(cells) == 1, 'the one cell moved to, as "1, 0x01" (no row of them)', said)
        # The pick changes the profile, so closing asks.
        w.until('Return', r'^Byte picker push button|^First byte', limit=1)

        w.expect(checks[8], w.key('alt+F4'), '"Are you sure to close application without saving?"',
                 contains('Are you sure to close application without saving?'))
        w.until('Tab', r'^Exit without saving')
        w.key('space')
        w.stop(process)
    except Lost as lost:
        w.lost(lost, checks)
    finally:
        w.end(process)
    return w.failed


def run_walk(walk, program, profile):
    """Runs walk(speech, program, profile) on a copy of the profile, then prints all that
    Orca said; the exit status."""
    speech = Speech(os.environ['ORCA_SPOKEN'])
    # The test's own copy: the walk may change it.
    copy = os.path.join(os.environ['HOME'], os.path.basename(profile))
    shutil.copyfile(profile, copy)
    failed = walk(speech, program, copy)
    print('--- all that Orca said')
    for line in speech.lines():
        print('  ' + line)
    if failed:
        with open(os.path.join(os.environ['ORCA_SESSION_LOGS'], 'program.log')) as log:
            print('--- the end of the program\'s output')
            for line in log.read().splitlines()[-15:]:
                print('  ' + line)
        print('FAIL: %d of the checks: %s' % (len(failed), '; '.join(failed)))
        return 1
    print('Orca road: passed')
    return 0


if __name__ == '__main__':
    sys.exit(run_walk(walk, sys.argv[1], sys.argv[2]))
