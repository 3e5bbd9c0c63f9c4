#pragma once

namespace Platform {

// True where the main window must replace its frameless flags: Windows other
// than product version "10". Never on other systems.
bool needsPlainWindowFlags();

} // namespace Platform
