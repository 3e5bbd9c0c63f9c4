#pragma once

#include <QtGlobal>

namespace Platform {

// Waits until a serial line's driver reports its output queue empty and the last bytes shifted
// out (tcdrain; ClearCommError's output count on Windows), but no longer than `timeoutMs`:
// a line held by its peer must not keep the caller for ever. True when it drained in time.
bool drainOutput(qintptr handle, int timeoutMs);

} // namespace Platform
