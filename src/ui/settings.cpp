#include "settings.h"

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include "platform/settingslocation.h"
#include "ui/languagestate.h"
#include "ui/logging.h"

namespace {

// The key as it is spelled in the store, or the key itself when it is absent.
QString storedKey(const QSettings &settings, const QString &key)
{
    const QString stored = Platform::storedKeyNoCase(settings, key);
    return stored.isNull() ? key : stored;
}

// What reading an absent or unreadable key gives.
QVariant absentValue(const StoredSetting &setting)
{
    if (setting.nullWhenAbsent)
        return QVariant();
    switch (setting.type) {
    case QMetaType::Int:
        return 0;
    case QMetaType::QString:
        return QString();
    default:
        return QByteArray();
    }
}

} // namespace

QVariant StoredValue(const QSettings &settings, const QString &key)
{
    const auto end = std::cend(StoredSettings);
    const auto entry = std::find_if(std::cbegin(StoredSettings), end,
                                    [&key](const StoredSetting &row) { return *row.key == key; });
    Q_ASSERT_X(entry != end, "StoredValue", qPrintable(key));
    if (entry == end)
        return SettingsValue(settings, key);
    if (!SettingsContains(settings, key))
        return absentValue(*entry);
    QVariant value = SettingsValue(settings, key);
    return value.convert(entry->type) ? value : absentValue(*entry);
}

bool SettingsContains(const QSettings &settings, const QString &key)
{
    return Platform::containsKeyNoCase(settings, key);
}

QVariant SettingsValue(const QSettings &settings, const QString &key, const QVariant &defaultValue)
{
    return settings.value(storedKey(settings, key), defaultValue);
}

void SetSettingsValue(QSettings &settings, const QString &key, const QVariant &value)
{
    SetSettingsValues(settings, {{key, value}});
}

void SetSettingsValues(QSettings &settings, const QVariantMap &values)
{
    // Each write syncs the store to disk, so a value already stored is left alone. Equal texts
    // too: "1" and true compare equal but are not stored alike.
    bool changed = false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString key = storedKey(settings, it.key());
        if (settings.contains(key)) {
            const QVariant current = settings.value(key);
            if (current == it.value() && current.toString() == it.value().toString())
                continue;
        }
        settings.setValue(key, it.value());
        changed = true;
    }
    if (!changed)
        return;
    // Written now rather than when the object goes, so that a failure can be told; the
    // store's writer gives the system's reason, QSettings only that it could not write.
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        qCWarning(lcUi).noquote() << "Cannot write settings" << settings.fileName()
                                  << ": the store or its lock file cannot be written";
}

int Language()
{
    return LanguageState::Instance().language;
}

QString LanguageCode()
{
    return Language() == LanguagePolish ? QStringLiteral("PL") : QStringLiteral("EN");
}

QString DocumentsPath()
{
    const QStringList locations =
        QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (locations.isEmpty())
        return QString();
    return locations.first() + QLatin1Char('/') + OrganizationName + QLatin1Char('/')
           + ApplicationName;
}
