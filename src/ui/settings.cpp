#include "settings.h"

#include <algorithm>

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include "platform/settingslocation.h"
#include "ui/languagestate.h"
#include "ui/logging.h"

namespace {

int g_numberFormat = 0;

// The key as it is spelled in the store, or the key itself when it is absent.
QString storedKey(const QSettings &settings, const QString &key)
{
    const QString stored = Platform::storedKeyNoCase(settings, key);
    return stored.isNull() ? key : stored;
}

} // namespace

const QVector<StoredSetting> &StoredSettings()
{
    static const QVector<StoredSetting> table = {
        // Absent: the system's app theme decides (ThemeManager).
        {SettingsKey::Theme, QMetaType::Int, QVariant()},
        {SettingsKey::NumberFormat, QMetaType::Int, int(DecimalFormat)},
        {SettingsKey::AppLanguage, QMetaType::Int, int(LanguageEnglish)},
        // Absent at start: InitLastPath stores the documents folder.
        {SettingsKey::LastPath, QMetaType::QString, QString()},
        // Absent: the window or splitter keeps its own layout.
        {SettingsKey::WindowMainGeometry, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::WindowMainState, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::WelcomePageGeometry, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::WelcomePageState, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::MarkerEditSplitterGeo, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::MarkerEditSplitterState, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::NewProtocolSplitterGeo, QMetaType::QByteArray, QByteArray()},
        {SettingsKey::NewProtocolSplitterState, QMetaType::QByteArray, QByteArray()},
    };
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
    return Platform::openSettings(SettingsPath);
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
    return g_numberFormat;
}

void LoadNumberFormat()
{
    const auto settings = OpenSettings();
    g_numberFormat = StoredValue(*settings, SettingsKey::NumberFormat).toInt();
}

void SetNumberFormat(int format)
{
    g_numberFormat = format;
    const auto settings = OpenSettings();
    SetSettingsValue(*settings, SettingsKey::NumberFormat, format);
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
    const auto settings = OpenSettings();
    if (!SettingsContains(*settings, SettingsKey::LastPath))
        SetSettingsValue(*settings, SettingsKey::LastPath, documents);
}

QString LastPath()
{
    const auto settings = OpenSettings();
    return StoredValue(*settings, SettingsKey::LastPath).toString();
}

void SetLastPath(const QString &folder)
{
    const auto settings = OpenSettings();
    SetSettingsValue(*settings, SettingsKey::LastPath, folder);
}

void SetLastPathFromFile(const QString &filePath)
{
    // Only "/" separates folders here; Qt hands out paths in that form.
    const int slash = filePath.lastIndexOf(QLatin1Char('/'));
    SetLastPath(slash < 0 ? filePath : filePath.left(slash));
}
