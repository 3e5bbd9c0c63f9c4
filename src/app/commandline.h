#pragma once

#include <QCoreApplication>
#include <QString>

// The program's command line: --help and --version print and end the program, an unknown
// option ends it with a message and status 1, and the first argument that is no option names
// the profile to open. Further arguments are ignored, as is a first one that is no profile.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Reads the arguments of the running application; does not return for --help, --version
    // or a bad option. Returns the profile to open, or an empty string.
    static QString ProfileToOpen(const QCoreApplication &application);
};
