#pragma once

#include <QCoreApplication>
#include <QString>

class SettingsStore;

// The program's command line: --help and --version print and end the program, an unknown
// option ends it with a message and status 1, and the first argument that is no option names
// the profile to open. Further arguments are ignored, as is a first one that is no profile.
// What it prints is in the interface language the store holds.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // Reads the arguments of the running application, which needs no display; does not return
    // for --help, --version or a bad option. Returns the profile to open, or an empty string.
    static QString ProfileToOpen(const QCoreApplication &application, const SettingsStore &store);
    // The one line said where the window cannot open for want of a display.
    static QString NoDisplayLine(const SettingsStore &store);

private:
    // The translator of the stored language, read only: printing writes no settings. The
    // window installs the language it starts in when it is made.
    static void InstallStoredLanguage(const SettingsStore &store);
};
