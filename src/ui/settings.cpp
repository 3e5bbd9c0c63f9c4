#include "settings.h"

#include <algorithm>
#include <deque>

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include "platform/settingslocation.h"
#include "ui/languagestate.h"
#include "ui/logging.h"
#include "ui/settingsstore.h"

namespace {

// The key as it is spelled in the store, or the key itself when it is absent.
QString storedKey(const QSettings &settings, const QString &key)
{
    const QString stored = Platform::storedKeyNoCase(settings, key);
    return stored.isNull() ? key : stored;
}

// Keys are entered while the program's statics are made; a deque keeps each name where it is.
std::deque<StoredSetting> &storedSettingList()
{
    static std::deque<StoredSetting> list;
    return list;
}

} // namespace

const QString &StoredSettingKey(const QString &key, int type, const QVariant &absent)
{
    std::deque<StoredSetting> &list = storedSettingList();
    list.push_back({key, type, absent});
    return list.back().key;
}

const QVector<StoredSetting> &StoredSettings()
{
    static const QVector<StoredSetting> table(storedSettingList().cbegin(),
                                              storedSettingList().cend());
    return table;
}

QVariant StoredValue(const QSettings &settings, const QString &key)
{
    const QVector<StoredSetting> &table = StoredSettings();
    const auto entry = std::find_if(table.cbegin(), table.cend(),
                                    [&key](const StoredSetting &row) { return row.key == key; });
    Q_ASSERT_X(entry != table.cend(), "StoredValue", qPrintable(key));
    if (entry == table.cend())
        return SettingsValue(settings, key);
    if (!SettingsContains(settings, key))
        return entry->absent;
    QVariant value = SettingsValue(settings, key);
    return value.convert(entry->type) ? value : entry->absent;
}

std::unique_ptr<QSettings> OpenSettings()
{
    return SettingsStore::Instance().Open();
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

int NumberFormat()
{
    return SettingsStore::Instance().NumberFormat();
}

void LoadNumberFormat()
{
    SettingsStore::Instance().LoadNumberFormat();
}

void SetNumberFormat(int format)
{
    SettingsStore::Instance().SetNumberFormat(format);
}

int Language()
{
    return LanguageState::Instance().language;
}

QString LanguageCode()
{
    return Language() == LanguagePolish ? QStringLiteral("PL") : QStringLiteral("EN");
}

void InitLanguage()
{
    LanguageState::Instance().Load();
}

void SetLanguage(int language)
{
    LanguageState::Instance().Set(language);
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

void InitLastPath()
{
    const QString documents = DocumentsPath();
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    const auto settings = SettingsStore::Instance().Open();
    if (!SettingsContains(*settings, SettingsKey::LastPath))
        SetSettingsValue(*settings, SettingsKey::LastPath, documents);
}

QString LastPath()
{
    return SettingsStore::Instance().Value(SettingsKey::LastPath).toString();
}

void SetLastPath(const QString &folder)
{
    SettingsStore::Instance().SetValue(SettingsKey::LastPath, folder);
}

void SetLastPathFromFile(const QString &filePath)
{
    // Only "/" separates folders here; Qt hands out paths in that form.
    const int slash = filePath.lastIndexOf(QLatin1Char('/'));
    SetLastPath(slash < 0 ? filePath : filePath.left(slash));
}
