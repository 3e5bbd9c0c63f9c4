#pragma once

#include <QString>

namespace Platform {

// The folder of this user's recovery files, below the user's own data folder: on Windows
// %LOCALAPPDATA%\TELVA\Dalmix3\recovery, elsewhere $XDG_DATA_HOME/TELVA/Dalmix3/recovery
// (~/.local/share/...). Computed at every call, so tests can point XDG_DATA_HOME elsewhere; it
// may not exist yet.
QString recoveryFolder();

} // namespace Platform
