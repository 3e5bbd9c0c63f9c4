#include "languagestate.h"

#include <QCoreApplication>
#include <QLocale>

#include "platform/datafolders.h"
#include "ui/logging.h"
#include "ui/settingsstore.h"

LanguageState &LanguageState::Instance()
{
    static LanguageState instance;
    return instance;
}

void LanguageState::Load(SettingsStore &store)
{
    const auto settings = store.Open();
    if (!SettingsContains(*settings, SettingsKey::AppLanguage))
        SetSettingsValue(*settings, SettingsKey::AppLanguage,
                         StoredValue(*settings, SettingsKey::AppLanguage));
    StartInEnglish();
}

void LanguageState::StartInEnglish()
{
    // Whatever is stored, the program starts in English; the stored value stays as it is.
    language = LanguageEnglish;
    InstallTranslator();
}

void LanguageState::Set(int chosen, SettingsStore &store)
{
    language = chosen;
    InstallTranslator();
    store.SetValue(SettingsKey::AppLanguage, chosen);
}

void LanguageState::InstallTranslator()
{
    const QString code = LanguageCode().toLower();
    const QString name = QStringLiteral("translation/DXT_") + code + QStringLiteral(".qm");
    // Below the working folder first, so a build folder's own translations win.
    const QString path = Platform::findDataFile(name, Platform::DataSearch::WorkingFolderFirst);
    // A missing file leaves the translator empty, so every text shows in English.
    if (!translator.load(path.isEmpty() ? name : path)) {
        qCWarning(lcUi).noquote() << "Cannot load the translation" << name << "below"
                                  << Platform::dataFolderRoots(
                                         Platform::DataSearch::WorkingFolderFirst)
                                         .join(QStringLiteral(", "));
    } else {
        qCDebug(lcUi).noquote() << "Translation loaded from" << path;
    }
    // Numbers and dates that Qt formats follow the interface language, not the system's.
    QLocale::setDefault(QLocale(code));
    // Installing twice would list the translator twice; one entry is enough.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&translator);
}
