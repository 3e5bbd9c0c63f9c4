#pragma once

#include <QString>

// Held while the GUI application is made: where Qt's platform cannot start (no display over
// ssh, on a console, in a script), the program says so in one line and ends with status 1, in
// place of Qt's abort and its advice on reinstalling. What Qt logs meanwhile is held back, and
// passed on once the platform has started.
class NoDisplayExit
{
public:
    // line: what the program says, translated before the application is made.
    explicit NoDisplayExit(const QString &line);
    ~NoDisplayExit();
    Q_DISABLE_COPY_MOVE(NoDisplayExit)
};
