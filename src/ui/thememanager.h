#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <optional>

class QObject;
class QSettings;
class QWidget;
class SettingsStore;

// The theme in force, its style sheets and the tint of single-colour icons.
class ThemeManager
{
public:
    // Themes, as stored.
    enum ThemeKind : int { ThemeDark = 0, ThemeLight = 1 };
    // Kinds of tint (the icon mode) that GetColor and UpdateIcon take.
    enum TintKind : int {
        TintNormal = 0,            // the theme's own shade: light on dark, dark on light
        TintOpposite = 1,          // the other theme's shade
        TintOppositeAlternate = 2, // the same as TintOpposite
        TintText = 3               // the theme's own shade, as text asks for it
    };

    static ThemeManager *Instance();
    // The first store handed decides the theme of the process (the system's until then). No
    // store is kept: whoever applies a theme hands the store that is to keep it.
    void UseSettings(const SettingsStore &settings);

    int Theme() const { return m_theme; }

    // Styles target with theme (and keeps it in store, when given); false when it is the
    // theme in force already.
    bool SetTheme(int theme, QWidget *target, SettingsStore *store = nullptr);
    bool Apply(QWidget *target, SettingsStore *store = nullptr);
    void LoadStyleSheet(QWidget *target) const;

    QColor GetColor(int kind, bool disabled) const;
    // Re-tints the icon (or label pixmap) of target; returns target for chaining.
    QObject *UpdateIcon(QObject *target, int kind) const;

    static void ColorizePixmap(QPixmap &pixmap, const QColor &colour);
    static QPixmap GetPixmap(QObject *target);
    static void SetIcon(QObject *target, const QIcon &icon);

    // The resource path and text of a theme's sheet; empty for an unknown theme.
    static QString StyleSheetPath(int theme);
    static QString StyleSheet(int theme);
    // The theme chosen at first use: a stored "general/theme" wins over the system's answer.
    static int InitialTheme(std::optional<bool> appsUseLightTheme, const QSettings &settings);

private:
    ThemeManager();

    int m_theme = ThemeLight;
    bool m_decided = false;
    // The image that UpdateIcon last set on each target, and its colour.
    struct Tint
    {
        qint64 image;
        QRgb colour;
    };
    mutable QHash<const QObject *, Tint> m_tints;
    // The tinted icons by source image and colour.
    QIcon TintedIcon(const QPixmap &source, const QColor &colour) const;
    struct TintedImage
    {
        QImage source;
        QRgb colour;
        QIcon icon;
    };
    mutable QHash<uint, QVector<TintedImage>> m_tinted;
};
