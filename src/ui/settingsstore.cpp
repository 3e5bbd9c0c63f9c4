#include "settingsstore.h"

#include <QDir>

#include "platform/settingslocation.h"
#include "ui/languagestate.h"
#include "ui/logging.h"

SettingsStore::SettingsStore(const QString &location)
    : m_location(location)
{}

std::unique_ptr<QSettings> SettingsStore::Open() const
{
    return Platform::openSettings(m_location);
}

QVariant SettingsStore::Value(const QString &key) const
{
    return StoredValue(*Open(), key);
}

void SettingsStore::SetValue(const QString &key, const QVariant &value)
{
    SetSettingsValue(*Open(), key, value);
}

void SettingsStore::SetValues(const QVariantMap &values)
{
    SetSettingsValues(*Open(), values);
}

void SettingsStore::LoadNumberFormat()
{
    m_numberFormat = Value(SettingsKey::NumberFormat).toInt();
}

void SettingsStore::SetNumberFormat(int format)
{
    m_numberFormat = format;
    SetValue(SettingsKey::NumberFormat, format);
}

void SettingsStore::InitLanguage()
{
    LanguageState::Instance().Load(*this);
}

void SettingsStore::SetLanguage(int language)
{
    LanguageState::Instance().Set(language, *this);
}

namespace {

// The documents folder, made; stored as the last folder when none is.
QVariantMap StartLastPath(const QSettings &settings)
{
    const QString documents = DocumentsPath();
    // The file dialogs start there all the same and say what is missing; the reason is here.
    if (!documents.isEmpty() && !QDir().mkpath(documents))
        qCWarning(lcUi).noquote() << "Cannot make the documents folder" << documents;
    if (SettingsContains(settings, SettingsKey::LastPath))
        return {};
    return {{SettingsKey::LastPath, documents}};
}

} // namespace

void SettingsStore::InitLastPath()
{
    const auto settings = Open();
    SetSettingsValues(*settings, StartLastPath(*settings));
}

void SettingsStore::StoreStartValues(int theme)
{
    const auto settings = Open();
    QVariantMap values = StartLastPath(*settings);
    values.insert(SettingsKey::Theme, theme);
    if (!SettingsContains(*settings, SettingsKey::AppLanguage))
        values.insert(SettingsKey::AppLanguage, StoredValue(*settings, SettingsKey::AppLanguage));
    SetSettingsValues(*settings, values);
}

QString SettingsStore::LastPath() const
{
    return Value(SettingsKey::LastPath).toString();
}

void SettingsStore::SetLastPath(const QString &folder)
{
    SetValue(SettingsKey::LastPath, folder);
}

void SettingsStore::SetLastPathFromFile(const QString &filePath)
{
    const int slash = filePath.lastIndexOf(QLatin1Char('/'));
    SetLastPath(slash < 0 ? filePath : filePath.left(slash));
}
