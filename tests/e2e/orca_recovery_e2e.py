#!/usr/bin/python3
"""What Orca says of the recovery list and of undo, keys only: a third walk beside
orca_e2e.py, with its helpers.

Run inside orca_session.sh (through orca_e2e.sh). Two copies of the program open two copies
of the profile, each changes its name, and both are killed as the system kills: the next start
shows the list of the copies they left. The walk reads its rows, discards one, recovers the
other, then undoes a port's change and a name typed into an emptied field. One line per check,
"PASS: ..." or "FAIL: ...: expected ...; Orca said [...]".
Usage: orca_recovery_e2e.py <program> <profile.zepdx3>
"""

import glob
import os
import re
import shutil
import signal
import sys
import time

import orca_e2e
from orca_e2e import ANSWER_TIMEOUT, QUIET, Lost, Walk, contains, run_walk

orca_e2e.WALK_DEADLINE = time.monotonic() + 190.0

EMPTY_NOTIFICATION = re.compile(r'^\s*notification\.?\s*$')
ROW = re.compile(r'Profile: (.+?), File: (\S+), Kept: \S')


def said_text(said):
    return ' '.join(said)


def recovery_files():
    data = os.environ.get('XDG_DATA_HOME') or os.path.join(os.environ['HOME'], '.local/share')
    return glob.glob(os.path.join(data, 'TELVA', 'Dalmix 3', 'recovery', '*.recovery'))


def rows(said):
    return [match.groups() for match in map(ROW.search, said) if match]


def leave_copy(w, speech, program, profile, letter):
    """Starts the program on profile, adds letter to its name and waits until its recovery
    copy is kept; the running process."""
    mark = speech.mark()
    kept = len(recovery_files())
    process = w.start(program, profile)
    # Its name field, focused once the profile is in (a second copy's toast may go unsaid).
    if speech.wait(mark, lambda s: any(re.match(r'^Weighbridge 2\.?$', l) for l in s)) is None:
        raise Lost('the program did not load %s' % profile)
    speech.settle(mark)
    w.key('End', letter)
    deadline = time.monotonic() + ANSWER_TIMEOUT
    while len(recovery_files()) <= kept:
        if time.monotonic() >= deadline:
            raise Lost('no recovery copy was kept for %s' % profile)
        time.sleep(0.05)
    return process


def said_once(w, speech, what, mark, step, value, once=True):
    """Checks that the step is said since mark with the value the field now shows, and said
    once unless once is False; the lines of the step heard."""
    speech.wait(mark, contains(step))
    # Long enough for a second announcement of the same step to come.
    said = speech.settle(mark, timeout=ANSWER_TIMEOUT)
    heard = [line for line in said if step in line]
    wanted = '%s, %s' % (step, value)
    w.check(what, heard and (len(heard) == 1 or not once)
            and all(line.rstrip('. ').endswith(wanted) for line in heard),
            '"%s"%s' % (wanted, ' said once' if once else ''), said)
    return heard


def walk(speech, program, profile):
    w = Walk(speech)
    checks = ['the current row read on arrival', 'the row moved to read',
              'a discard said', 'an undo said once with its value',
              'an undo of text being typed said once', 'an undo that empties said',
              'F10 says no empty notification']
    folder = os.path.dirname(profile)
    copies = []
    for letter in 'AB':
        copy = os.path.join(folder, 'copy%s.zepdx3' % letter)
        shutil.copyfile(profile, copy)
        copies.append(copy)
    killed = []
    process = None
    try:
        # Both copies run at once, so that neither finds the other's copy at its start.
        for copy, letter in zip(copies, 'AB'):
            killed.append(leave_copy(w, speech, program, copy, letter))
        for each in killed:
            each.send_signal(signal.SIGKILL)
            each.wait()
        w.log.close()

        mark = speech.mark()
        process = w.start(program, None)
        said = speech.wait(mark, lambda s: rows(s))
        said = speech.settle(mark) if said is not None else speech.since(mark)
        arrived = rows(said)
        w.check(checks[0], len(arrived) == 1 and arrived[0][1] in ('copyA.zepdx3', 'copyB.zepdx3'),
                'one row, "Profile: Weighbridge 2A, File: copyA.zepdx3, Kept: ..."', said)
        first = arrived[0] if arrived else ('', '')

        # Any answer: a row read without its columns' names fails here, not the walk.
        said = w.until('Down', r'\w', limit=1)
        moved = rows(said)
        w.check(checks[1], len(moved) == 1 and moved[0][1] != first[1]
                and moved[0][0] == 'Weighbridge 2' + moved[0][1][4],
                'the other row, its profile, file and time named', said)
        other = moved[0] if moved else ('', '')

        # Discard the current row: the toast names what went.
        w.until('Tab', r'^Discard push button', limit=3)
        w.expect(checks[2], w.key('space'), '"The unsaved changes of %s ... were discarded."'
                 % other[1], lambda s: any(re.search(r'The unsaved changes of .*%s.* were '
                                                     r'discarded\.' % re.escape(other[1]), line)
                                           for line in s))
        speech.settle(speech.mark(), timeout=2 * QUIET)
        w.until('shift+Tab', r'^Recover push button', limit=3)
        w.until('space', r'^Name:|Data frame|^Profile parts', limit=1)
        speech.settle(speech.mark(), timeout=2 * QUIET)

        # The port's spin box, read with its value: the value an undo brings back.
        said = w.until('Tab', r'^Port\b')
        port = re.search(r'\bPort: (\d+)', said_text(said))
        port = port.group(1) if port else '?'
        speech.settle(w.key('Up'), timeout=ANSWER_TIMEOUT)
        said_once(w, speech, checks[3], w.key('ctrl+z'), 'Undo: Port', port)

        # Text being typed is one step with what was typed before it in the field.
        said = w.until('shift+Tab', r'^Name:')
        name = re.search(r'Name: text\. (.+?)( selected)?\.?$', said_text(said))
        name = name.group(1) if name else '?'
        w.key('ctrl+a', 'BackSpace')
        speech.settle(speech.mark(), timeout=2 * QUIET)
        speech.settle(w.key('Q'), timeout=2 * QUIET)
        said_once(w, speech, checks[4], w.key('ctrl+z'), 'Undo: Name', name)

        # An emptied name, left, then a letter typed into it: its undo empties the field.
        w.key('ctrl+a', 'BackSpace')
        speech.settle(speech.mark(), timeout=2 * QUIET)
        w.until('Tab', r'^Transmision speed')
        w.until('shift+Tab', r'^Name:')
        speech.settle(w.key('Q'), timeout=2 * QUIET)
        w.until('Tab', r'^Transmision speed')
        said_once(w, speech, checks[5], w.key('ctrl+z'), 'Undo: Name', 'empty')

        mark = w.key('F10')
        said = speech.settle(mark)
        w.check(checks[6], not any(EMPTY_NOTIFICATION.match(line) for line in said),
                'no line "notification." alone', said)
        # Still heard at times when the list closes while the discard's toast shows (under
        # load): told, not checked.
        empty = [line for line in speech.lines() if EMPTY_NOTIFICATION.match(line)]
        print('NOTE: %d empty notifications on the whole walk' % len(empty))
    except Lost as lost:
        w.lost(lost, checks)
    finally:
        for each in killed:
            if each.poll() is None:
                each.kill()
                each.wait()
        if process is not None:
            w.end(process)
    return w.failed


if __name__ == '__main__':
    sys.exit(run_walk(walk, sys.argv[1], sys.argv[2]))
