#pragma once

#include <QStringList>

// Tests of what a window manager does, or of a real X screen of a given size: the test
// program starts itself once more inside an Xvfb session with Openbox, driven by xdotool.
namespace XSession {

// Whether this process is the one inside the session.
bool IsInside();

// Outside the session: runs this program again inside one whose screen is `screen`
// ("1280x800x24"; several sizes apart by blanks give as many X screens, :N.0, :N.1, ...), with
// `environment` ("NAME=value") added, and gives its exit status (1 when the session did not
// end); without xvfb-run, openbox or xdotool the test is skipped.
int Start(int argc, char *argv[], const QString &screen,
          const QStringList &environment = QStringList());

// xdotool with these arguments, inside the session; true when it succeeded.
bool Xdo(const QStringList &arguments);

} // namespace XSession
