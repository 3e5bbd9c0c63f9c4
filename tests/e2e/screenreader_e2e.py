#!/usr/bin/python3
"""The program as a screen reader meets it, over the real accessibility bus.

Run inside a private session bus (dbus-run-session) on an X display, as screenreader_e2e.sh
does: starts the program, then reads and drives it only through AT-SPI, as a reader and its
user would: the welcome page's choice, a built-in profile, the device type, a field of the
editor, a send to a display played on 127.0.0.1 with its result toast, and the question on
closing. Every wait is bounded and waits for the state it checks.
Usage: screenreader_e2e.py <program>
"""

import os
import socket
import subprocess
import sys
import threading
import time

# The AT-SPI client connects when imported, after the program has come up (see main).
pyatspi = None
GLib = None

TIMEOUT = 60.0


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, found):
    """Polls found() until it gives something, handling the bus's events meanwhile."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        pump()
        try:
            result = found()
        except Exception as error:  # an object that went away while we looked
            result = None
        if result:
            return result
        time.sleep(0.05)
    raise Failure('timed out waiting for ' + what)


def states(obj):
    return obj.getState().getStates()


def showing(obj):
    return pyatspi.STATE_SHOWING in states(obj)


def find(root, role=None, name=None, only_showing=True, where=None):
    """The first object below root of role and name (None: any) that is on the screen."""
    def match(obj):
        return obj is not None and (role is None or obj.getRole() == role) \
            and (name is None or obj.name == name) \
            and (not only_showing or showing(obj)) and (where is None or where(obj))
    return pyatspi.findDescendant(root, match, True)


def press(button, opens_dialog=False):
    """Presses button by its action. Qt answers the action only once the click's handler has
    returned, so for a button that opens a modal dialog the answer comes when the dialog
    closes: then the client does not wait for it, and the caller waits for the dialog."""
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == 'Press':
            if not opens_dialog:
                action.doAction(i)
                return
            pyatspi.setTimeout(500, 500)
            try:
                action.doAction(i)
            except GLib.Error:
                pass
            finally:
                pyatspi.setTimeout(int(TIMEOUT * 1000), int(TIMEOUT * 1000))
            return
    raise Failure('no Press action on ' + button.name)


def labelled_by(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


class Display:
    """A display on 127.0.0.1: takes one profile frame and acknowledges it."""

    def __init__(self):
        # The send dialog's port field ends at 9999: the first free port below it.
        self.server = socket.socket()
        for port in range(9999, 1024, -1):
            try:
                self.server.bind(('127.0.0.1', port))
                break
            except OSError:
                continue
        else:
            raise Failure('no free port on 127.0.0.1 below 10000')
        self.server.listen(1)
        self.server.settimeout(TIMEOUT)
        self.port = self.server.getsockname()[1]
        self.received = b''
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        try:
            peer, _ = self.server.accept()
        except OSError:
            return
        with peer:
            peer.settimeout(TIMEOUT)
            # The frame: 3-byte command, the 542-byte profile image, checksum and 0x17.
            while len(self.received) < 550 or not self.received.endswith(b'\x17'):
                chunk = peer.recv(4096)
                if not chunk:
                    return
                self.received += chunk
            peer.sendall(b'\xaa\xaa')
            peer.recv(16)


class Heard:
    """The showing events of notifications, as a reader hears them."""

    def __init__(self):
        self.notifications = []
        pyatspi.Registry.registerEventListener(self.on_event, 'object:state-changed:showing')

    def on_event(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.notifications.append(event.source.name)
        except Exception:
            pass


def accessibility_bus():
    """The address of the accessibility bus, started on this session bus when asked for."""
    try:
        reply = subprocess.run(
            ['dbus-send', '--session', '--print-reply=literal', '--dest=org.a11y.Bus',
             '/org/a11y/bus', 'org.a11y.Bus.GetAddress'],
            capture_output=True, text=True, timeout=TIMEOUT)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return reply.stdout.strip() if reply.returncode == 0 else None


def main(program):
    # The accessibility bus comes up first and leaves its address on the display's root
    # window, where the program's bridge (xcb only) reads it at once on starting; asked later,
    # the bridge races the bus's reply and never joins.
    if not accessibility_bus():
        print('SKIP: the accessibility bus does not start')
        sys.exit(77)
    # libxkbcommon-x11 hands strndup a longer bound than its unterminated buffer, which the
    # strict string check reports, and a library the X platform unloads again leaves an
    # allocation no stack can name. The other memory checks stay.
    asan = os.environ.get('ASAN_OPTIONS', '') + ':strict_string_checks=0:detect_leaks=0'
    env = dict(os.environ, QT_QPA_PLATFORM='xcb', QT_ACCESSIBILITY='1', ASAN_OPTIONS=asan)
    process = subprocess.Popen([program], env=env)
    try:
        global pyatspi, GLib
        import pyatspi
        from gi.repository import GLib
        run()
        if process.wait(timeout=TIMEOUT) != 0:
            raise Failure('the program ended with %d' % process.returncode)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def program_on(desktop):
    # The desktop's list of programs is kept from the first look: look afresh.
    desktop.clear_cache()
    return next((a for a in desktop if a is not None and a.name == 'dalmix3'), None)


def run():
    # A sanitized debug build can keep its event loop busy longer than the client's default
    # wait for a reply (800 ms) while it builds a dialog.
    pyatspi.setTimeout(int(TIMEOUT * 1000), int(TIMEOUT * 1000))
    app = wait_for('the program on the bus', lambda: program_on(pyatspi.Registry.getDesktop(0)))
    heard = Heard()

    # Welcome: the built-in profiles are the list shown, and a reader says so.
    predefined = wait_for('the welcome page', lambda: find(
        app, pyatspi.ROLE_RADIO_BUTTON, 'Choose predefined profile'))
    own = find(app, pyatspi.ROLE_RADIO_BUTTON, 'Create own string')
    if not own or pyatspi.STATE_CHECKED not in states(predefined) \
            or pyatspi.STATE_CHECKED in states(own):
        raise Failure('the welcome page does not say that the built-in profiles are shown')

    # A built-in profile.
    profiles = find(app, pyatspi.ROLE_TABLE, 'Profiles')
    profiles.queryTable().addRowSelection(0)
    choose = wait_for('the accept button', lambda: find(
        app, pyatspi.ROLE_PUSH_BUTTON, 'Choose',
        where=lambda b: pyatspi.STATE_ENABLED in states(b)))
    press(choose)

    # The device type, asked in a dialog.
    question = wait_for('the device-type question', lambda: find(
        app, pyatspi.ROLE_DIALOG, 'Choose device type'))
    devices = wait_for('the device list', lambda: find(question, pyatspi.ROLE_TABLE))
    devices.queryTable().addRowSelection(0)
    press(wait_for('the select button', lambda: find(
        question, pyatspi.ROLE_PUSH_BUTTON, 'Select',
        where=lambda b: pyatspi.STATE_ENABLED in states(b))))

    # A field: the editor's combo box is read with its label, and a value typed in changes
    # the profile.
    speed = wait_for('the editor', lambda: find(
        app, pyatspi.ROLE_COMBO_BOX,
        where=lambda c: labelled_by(c)[:1] == ['Transmision speed [bps]:']))
    if not speed.name:
        raise Failure('the speed combo has no value')
    port = wait_for('the port field', lambda: find(app, pyatspi.ROLE_SPIN_BUTTON, 'Port:'))
    value = port.queryValue()
    value.currentValue = value.currentValue + 1

    # A send to a local display, and its toast.
    display = Display()
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, 'Send'), opens_dialog=True)
    send = wait_for('the send dialog', lambda: find(app, pyatspi.ROLE_DIALOG, 'Send protocol'))
    ip = wait_for('the address field', lambda: find(send, pyatspi.ROLE_TEXT, 'IP:'))
    ip.queryEditableText().setTextContents('127.0.0.1')
    display_port = find(send, pyatspi.ROLE_SPIN_BUTTON, 'Port:')
    display_port.queryValue().currentValue = display.port
    wait_for('the address taken', lambda: ip.queryText().getText(0, -1) == '127.0.0.1'
             and int(display_port.queryValue().currentValue) == display.port)
    press(find(send, pyatspi.ROLE_PUSH_BUTTON, 'Send'))
    sent = 'Sending finished succesfully.'
    wait_for('the toast', lambda: find(app, pyatspi.ROLE_NOTIFICATION, sent))
    wait_for('the toast announced', lambda: sent in heard.notifications)
    if len(display.received) < 550:
        raise Failure('the display got %d bytes' % len(display.received))

    # The question on closing reads its message.
    press(wait_for('the window\'s close button', lambda: find(
        app, pyatspi.ROLE_PUSH_BUTTON, 'Close')), opens_dialog=True)
    unsaved = wait_for('the close question', lambda: find(
        app, pyatspi.ROLE_DIALOG, 'Unsaved changes'))
    if 'Are you sure to close application without saving?' not in unsaved.description:
        raise Failure('the close question reads %r' % unsaved.description)
    press(wait_for('the exit button', lambda: find(
        unsaved, pyatspi.ROLE_PUSH_BUTTON, 'Exit without saving')))


if __name__ == '__main__':
    try:
        main(sys.argv[1])
    except Failure as failure:
        print('FAIL: %s' % failure, file=sys.stderr)
        sys.exit(1)
    print('screen reader road: passed')
