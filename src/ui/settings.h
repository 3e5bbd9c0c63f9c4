#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/appnames.h"

// Every settings key of the program; each lives under SettingsPath.
namespace SettingsKey {
// Absent: the system's app theme decides (ThemeManager).
inline const QString Theme = QStringLiteral("general/theme");
inline const QString NumberFormat = QStringLiteral("general/numberFormat");
inline const QString AppLanguage = QStringLiteral("general/appLanguage");
// Absent at start: SettingsStore::InitLastPath stores the documents folder.
inline const QString LastPath = QStringLiteral("Common/lastPath");
// Absent: the window or splitter keeps its own layout.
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
// or its value is not of that type: null, which leaves the absent case to the key's owner, or
// the type's empty value (0, an empty text, no bytes).
struct StoredSetting
{
    const QString *key;
    int type; // QMetaType::Type
    bool nullWhenAbsent;
};

// Every key of the store, with its type; keys and types are those that stored files already
// hold. The table is complete once the program is compiled, whatever order its statics are
// made in; a key that StoredValue reads must stand here.
inline constexpr StoredSetting StoredSettings[] = {
    {&SettingsKey::Theme, QMetaType::Int, true},
    {&SettingsKey::NumberFormat, QMetaType::Int, false},
    {&SettingsKey::AppLanguage, QMetaType::Int, false},
    {&SettingsKey::LastPath, QMetaType::QString, false},
    {&SettingsKey::WindowMainGeometry, QMetaType::QByteArray, false},
    {&SettingsKey::WindowMainState, QMetaType::QByteArray, false},
    {&SettingsKey::WelcomePageGeometry, QMetaType::QByteArray, false},
    {&SettingsKey::WelcomePageState, QMetaType::QByteArray, false},
    {&SettingsKey::MarkerEditSplitterGeo, QMetaType::QByteArray, false},
    {&SettingsKey::MarkerEditSplitterState, QMetaType::QByteArray, false},
    {&SettingsKey::NewProtocolSplitterGeo, QMetaType::QByteArray, false},
    {&SettingsKey::NewProtocolSplitterState, QMetaType::QByteArray, false},
};

// The value of key, one of StoredSettings, as its type; its default when absent or unreadable.
QVariant StoredValue(const QSettings &settings, const QString &key);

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

// Interface language, as stored.
enum InterfaceLanguage : int { LanguageEnglish = 0, LanguagePolish = 1 };
int Language();
QString LanguageCode();

// The program's folder below the user's documents folder, where the file dialogs start at first.
QString DocumentsPath();
