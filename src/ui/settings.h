#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

#include "platform/appnames.h"

// Every settings key of the program; each lives under SettingsPath.
namespace SettingsKey {
inline const QString Theme = QStringLiteral("general/theme");
inline const QString NumberFormat = QStringLiteral("general/numberFormat");
inline const QString AppLanguage = QStringLiteral("general/appLanguage");
inline const QString LastPath = QStringLiteral("Common/lastPath");
inline const QString WindowMainGeometry = QStringLiteral("geometry/windowmain/geometry");
inline const QString WindowMainState = QStringLiteral("geometry/windowmain/state");
inline const QString WelcomePageGeometry = QStringLiteral("geometry/welcomePage/geometry");
inline const QString WelcomePageState = QStringLiteral("geometry/welcomePage/state");
inline const QString MarkerEditSplitterGeo =
    QStringLiteral("geometry/WidgetMarkerEdit/splitterGeo");
inline const QString MarkerEditSplitterState =
    QStringLiteral("geometry/WidgetMarkerEdit/splitterState");
inline const QString NewProtocolSplitterGeo =
    QStringLiteral("geometry/DialogNewProtocol/splitterGeo");
inline const QString NewProtocolSplitterState =
    QStringLiteral("geometry/DialogNewProtocol/splitterState");
} // namespace SettingsKey

// One stored key: the type its value is read as, and what reading gives when the key is absent
// or its value is not of that type. A null default leaves the absent case to the key's owner.
struct StoredSetting
{
    QString key;
    int type; // QMetaType::Type
    QVariant absent;
};
// Every key of the store, with its type and default; keys and types are those that stored files
// already hold.
const QVector<StoredSetting> &StoredSettings();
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
