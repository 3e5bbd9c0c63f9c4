#pragma once

#include <QCoreApplication>
#include <QString>

// The program's command line: --help, --help-all and --version print and end the program, an
// unknown option ends it with a message and status 1, and the first argument that is no option
// names the profile to open. Qt's own options (-platform, -style, ...) are known and left to the
// GUI application, which takes them from the same arguments. Further arguments are ignored, as
// is a first one that is no profile. It speaks English, as the window does at every start.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Reads the arguments of the running application, which needs no display; does not return
    // for --help, --help-all, --version, a bad option or output that cannot be written. Returns
    // the profile to open, or an empty string.
    static QString ProfileToOpen(const QCoreApplication &application);
    // The one line said where the window cannot open for want of a display.
    static QString NoDisplayLine();
};
