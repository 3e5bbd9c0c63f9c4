#pragma once

#include <optional>

namespace Platform {

// The Windows "AppsUseLightTheme" value: true light, false dark, nothing when
// the system has no such value (always so off Windows, where no desktop-wide
// equivalent is reliable; the caller then applies its own default).
std::optional<bool> appsUseLightTheme();

} // namespace Platform
