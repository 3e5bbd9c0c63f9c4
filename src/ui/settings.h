#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

#include "platform/appnames.h"

// One stored key: the type its value is read as, and what reading gives when the key is absent
// or its value is not of that type. A null default leaves the absent case to the key's owner.
struct StoredSetting
{
    QString key;
    int type; // QMetaType::Type
    QVariant absent;
};
// Enters a key into the list of the store's keys and gives its name; each key below is entered
// once, so that list is the only one.
const QString &StoredSettingKey(const QString &key, int type, const QVariant &absent);
// Every key of the store, with its type and default; keys and types are those that stored files
// already hold.
const QVector<StoredSetting> &StoredSettings();

// Every settings key of the program; each lives under SettingsPath.
namespace SettingsKey {
// Absent: the system's app theme decides (ThemeManager).
inline const QString &Theme =
    StoredSettingKey(QStringLiteral("general/theme"), QMetaType::Int, QVariant());
inline const QString &NumberFormat =
    StoredSettingKey(QStringLiteral("general/numberFormat"), QMetaType::Int, 0);
inline const QString &AppLanguage =
    StoredSettingKey(QStringLiteral("general/appLanguage"), QMetaType::Int, 0);
// Absent at start: InitLastPath stores the documents folder.
inline const QString &LastPath =
    StoredSettingKey(QStringLiteral("Common/lastPath"), QMetaType::QString, QString());
// Absent: the window or splitter keeps its own layout.
inline const QString &WindowMainGeometry =
    StoredSettingKey(QStringLiteral("geometry/windowmain/geometry"), QMetaType::QByteArray,
                     QByteArray());
inline const QString &WindowMainState =
    StoredSettingKey(QStringLiteral("geometry/windowmain/state"), QMetaType::QByteArray,
                     QByteArray());
inline const QString &WelcomePageGeometry =
    StoredSettingKey(QStringLiteral("geometry/welcomePage/geometry"), QMetaType::QByteArray,
                     QByteArray());
inline const QString &WelcomePageState =
    StoredSettingKey(QStringLiteral("geometry/welcomePage/state"), QMetaType::QByteArray,
                     QByteArray());
inline const QString &MarkerEditSplitterGeo =
    StoredSettingKey(QStringLiteral("geometry/WidgetMarkerEdit/splitterGeo"), QMetaType::QByteArray,
                     QByteArray());
inline const QString &MarkerEditSplitterState =
    StoredSettingKey(QStringLiteral("geometry/WidgetMarkerEdit/splitterState"),
                     QMetaType::QByteArray, QByteArray());
inline const QString &NewProtocolSplitterGeo =
    StoredSettingKey(QStringLiteral("geometry/DialogNewProtocol/splitterGeo"),
                     QMetaType::QByteArray, QByteArray());
inline const QString &NewProtocolSplitterState =
    StoredSettingKey(QStringLiteral("geometry/DialogNewProtocol/splitterState"),
                     QMetaType::QByteArray, QByteArray());
} // namespace SettingsKey

// The value of key, one of StoredSettings, as its type; its default when absent or unreadable.
QVariant StoredValue(const QSettings &settings, const QString &key);

// A fresh settings object on SettingsPath; let it go as soon as the value is read or written.
std::unique_ptr<QSettings> OpenSettings();

// Key presence and lookup that ignore case, as the registry does. A key stored in another
// case is read and rewritten under its stored spelling, so it never turns into two keys.
bool SettingsContains(const QSettings &settings, const QString &key);
QVariant SettingsValue(const QSettings &settings, const QString &key,
                       const QVariant &defaultValue = QVariant());
void SetSettingsValue(QSettings &settings, const QString &key, const QVariant &value);
// Sets the keys and writes the store once, or not at all when every value is already there.
void SetSettingsValues(QSettings &settings, const QVariantMap &values);

// Number format of byte values, as stored.
enum NumberFormatKind : int { DecimalFormat = 0, HexadecimalFormat = 1 };
int NumberFormat();
void LoadNumberFormat();
void SetNumberFormat(int format);

// Interface language, as stored.
enum InterfaceLanguage : int { LanguageEnglish = 0, LanguagePolish = 1 };
int Language();
QString LanguageCode();
void InitLanguage();
void SetLanguage(int language);

// The folders the file dialogs start in.
QString DocumentsPath();
void InitLastPath();
QString LastPath();
void SetLastPath(const QString &folder);
void SetLastPathFromFile(const QString &filePath);
