#pragma once

#include <memory>

#include <QSettings>

#include "ui/settingsstore.h"

// The program's settings store as a test reads and writes it behind the program's back: a
// fresh settings object at the program's location; let it go at once.
inline std::unique_ptr<QSettings> OpenSettings()
{
    return SettingsStore().Open();
}
