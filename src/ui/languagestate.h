#pragma once

#include <QTranslator>

#include "ui/settings.h"

class SettingsStore;

// The interface language and its translator, one for the whole process.
class LanguageState
{
public:
    static LanguageState &Instance();

    // Start-up: the interface always starts in English; 0 is stored only when nothing is.
    void Load(SettingsStore &store);
    // Load without the store: the store's default is written later (SettingsStore::StoreStartValues).
    void StartInEnglish();
    // A language chosen while the program runs: its translator and the stored choice.
    void Set(int chosen, SettingsStore &store);
    // (Re)loads translation/DXT_<code>.qm from the working folder and installs it.
    void InstallTranslator();

    int language = LanguageEnglish;
    QTranslator translator;

private:
    LanguageState() = default;
    Q_DISABLE_COPY(LanguageState)
};
