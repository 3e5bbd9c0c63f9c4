#include "settingsstore.h"

#include "platform/settingslocation.h"

SettingsStore::SettingsStore(const QString &location)
    : m_location(location)
{}

SettingsStore &SettingsStore::Instance()
{
    static SettingsStore store;
    return store;
}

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
