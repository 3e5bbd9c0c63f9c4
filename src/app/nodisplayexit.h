#pragma once

#include <QString>

// Held while the GUI application is made: where Qt's platform cannot reach a display (none over
// ssh, on a console, in a script, or one that does not answer), the program says so in one line
// and ends with status 1, in place of Qt's abort and its advice on reinstalling. Any other fatal
// failure of the platform is told in Qt's own words, with status 1 too. What Qt logs meanwhile
// is held back, and passed on once the platform has started.
class NoDisplayExit
{
public:
    // line: what the program says, translated before the application is made.
    explicit NoDisplayExit(const QString &line);
    ~NoDisplayExit();
    Q_DISABLE_COPY_MOVE(NoDisplayExit)
};
