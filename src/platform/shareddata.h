#pragma once

#include <QString>

namespace Platform {

// The folder shared by the program's data files ("Common AppData" on Windows,
// the per-user data location elsewhere). Never empty: falls back to the home
// folder's data location rather than the filesystem root.
QString commonAppDataLocation();

} // namespace Platform
