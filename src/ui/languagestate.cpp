#include "languagestate.h"

#include <QCoreApplication>

#include "ui/settings.h"

LanguageState &LanguageState::Instance()
{
    static LanguageState instance;
    return instance;
}

void LanguageState::Load()
{
    const auto settings = OpenSettings();
    if (!SettingsContains(*settings, SettingsKey::AppLanguage))
        SetSettingsValue(*settings, SettingsKey::AppLanguage, int(LanguageEnglish));
    // Whatever is stored, the program starts in English; the stored value stays as it is.
    language = LanguageEnglish;
    InstallTranslator();
}

void LanguageState::InstallTranslator()
{
    const QString code = LanguageCode().toLower();
    // A missing file leaves the translator empty, so every text shows in English.
    translator.load(QStringLiteral("translation/DXT_") + code + QStringLiteral(".qm"));
    // Installing twice would list the translator twice; one entry is enough.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&translator);
}
