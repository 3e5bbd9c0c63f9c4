#pragma once

#include "ui/settingsstore.h"

// The program's store, as main makes it once for the process and hands it to the window.
inline SettingsStore &BenchSettings()
{
    static SettingsStore store;
    return store;
}
