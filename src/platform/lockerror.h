#pragma once

#include <QLockFile>
#include <QString>

namespace Platform {

// Why a lock file could not be had, for a log line.
QString lockErrorText(QLockFile::LockError error);

} // namespace Platform
