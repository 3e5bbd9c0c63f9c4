#pragma once

#include <QString>
#include <QStringList>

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
// False, with why, when it cannot be made so or is unfit (see unfitFolderReason), untouched.
bool makePrivateFolder(const QString &folder, QString *why = nullptr);

// Why the folder, or the data folder that holds it, is not fit to keep private files in: a
// link, another user's (root is trusted, as it can reach any file anyway), or one that others
// may write to (a group of the user's alone aside), so that they can plant files in it or swap it for another (a sticky data
// folder, such as /tmp, keeps what is ours from being swapped). Empty when both are
// fit or are not there yet (then makePrivateFolder makes them). Always empty on Windows, where
// the user's own data folder is private.
QString unfitFolderReason(const QString &folder);

// Renames each file of the folder whose name ends in suffix but is not valid in the system's
// file name encoding (not UTF-8), which no QString path could reach: its other bytes are
// written as %XX. Returns the new paths. Nothing to do on Windows, whose names are UTF-16.
QStringList giveReadableNames(const QString &folder, const QString &suffix);

// Gives a file to its owner alone (0600; nothing to do on Windows).
bool makePrivateFile(const QString &path);

} // namespace Platform
