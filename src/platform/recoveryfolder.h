#pragma once

#include <QString>

namespace Platform {

// The folder of this user's recovery files, in the program's data folder below the user's own
// data folder: on Windows %LOCALAPPDATA%\TELVA\Dalmix 3\recovery, elsewhere
// $XDG_DATA_HOME/TELVA/Dalmix 3/recovery (~/.local/share/...). Computed at every call, so tests
// can point XDG_DATA_HOME elsewhere; it may not exist yet.
QString recoveryFolder();

// Where earlier versions kept the recovery files (TELVA/Dalmix3/recovery in the same data
// folder), for the copies still there to be moved.
QString oldRecoveryFolder();

// Makes the folder when it is not there (0700) and takes the others' rights from one that is
// (the owner's stay as they are); on Windows the user's own data folder is private already.
// False, with why, when it cannot be made so.
bool makePrivateFolder(const QString &folder, QString *why = nullptr);

// Gives a file to its owner alone (0600; nothing to do on Windows).
bool makePrivateFile(const QString &path);

} // namespace Platform
