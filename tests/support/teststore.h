#pragma once

#include "ui/settingsstore.h"

// The store that a test hands its windows, editors and dialogs, as main hands the program's:
// one for the test's process, at the program's location, so that the parts handed it share
// its number format as the program's parts do.
inline SettingsStore &TestStore()
{
    static SettingsStore store;
    return store;
}
