#pragma once

#include <QStringList>

// Tests under a real window manager: the test program starts itself once more inside an
// Xvfb session with Openbox, where xdotool sends pointer and key events through the X server.
namespace WmSession {

// True in the program that runs inside the session.
bool Inside();
// Runs this program again inside a session of its own and returns its exit status; when
// xvfb-run, Openbox or xdotool is missing, a skipped test stands in.
int Run(int argc, char *argv[]);
// xdotool with these arguments; true when it succeeded.
bool Xdo(const QStringList &arguments);

} // namespace WmSession
