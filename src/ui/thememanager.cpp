#include "thememanager.h"

#include <QAction>
#include <QBitmap>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QWidget>

#include "platform/apptheme.h"
#include "ui/logging.h"
#include "ui/settingsstore.h"

#include <utility>

namespace {

const QColor DarkShade(250, 250, 250);
const QColor LightShade(33, 33, 33);
const QColor DisabledShade(158, 158, 158);

int systemTheme(std::optional<bool> appsUseLightTheme)
{
    return appsUseLightTheme.has_value() && !*appsUseLightTheme ? ThemeManager::ThemeDark
                                                                : ThemeManager::ThemeLight;
}

QIcon iconOf(QObject *target)
{
    if (auto *action = qobject_cast<QAction *>(target))
        return action->icon();
    if (auto *button = qobject_cast<QPushButton *>(target))
        return button->icon();
    if (auto *button = qobject_cast<QToolButton *>(target))
        return button->icon();
    return QIcon();
}

// The image data that target shows now; 0 for none.
qint64 imageKey(QObject *target)
{
    if (auto *label = qobject_cast<QLabel *>(target))
        return label->pixmap(Qt::ReturnByValue).cacheKey();
    return iconOf(target).cacheKey();
}

QPixmap firstSizePixmap(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    if (icon.isNull() || sizes.isEmpty())
        return QPixmap();
    return icon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off);
}

} // namespace

ThemeManager::ThemeManager()
    : m_theme(systemTheme(Platform::appsUseLightTheme()))
{}

void ThemeManager::UseSettings(const SettingsStore &settings)
{
    if (std::exchange(m_decided, true))
        return;
    m_theme = InitialTheme(Platform::appsUseLightTheme(), *settings.Open());
}

ThemeManager *ThemeManager::Instance()
{
    static ThemeManager instance;
    return &instance;
}

int ThemeManager::InitialTheme(std::optional<bool> appsUseLightTheme, const QSettings &settings)
{
    if (!SettingsContains(settings, SettingsKey::Theme))
        return systemTheme(appsUseLightTheme);
    // Null when the stored value is not a number.
    const QVariant stored = StoredValue(settings, SettingsKey::Theme);
    if (!stored.isNull() && (stored.toInt() == ThemeDark || stored.toInt() == ThemeLight))
        return stored.toInt();
    // A theme without a style sheet would leave the window unstyled.
    qCWarning(lcUi).noquote() << "Unknown stored theme"
                              << SettingsValue(settings, SettingsKey::Theme).toString()
                              << "- using the light theme";
    return ThemeLight;
}

bool ThemeManager::SetTheme(int theme, QWidget *target, SettingsStore *store)
{
    if (theme == m_theme)
        return false;
    m_theme = theme;
    return Apply(target, store);
}

bool ThemeManager::Apply(QWidget *target, SettingsStore *store)
{
    if (store)
        store->SetValue(SettingsKey::Theme, m_theme);
    LoadStyleSheet(target);
    return true;
}

void ThemeManager::LoadStyleSheet(QWidget *target) const
{
    if (!target)
        return;
    // The same text again would still re-polish every widget below the target.
    const QString sheet = StyleSheet(m_theme);
    if (target->styleSheet() != sheet)
        target->setStyleSheet(sheet);
}

QString ThemeManager::StyleSheetPath(int theme)
{
    switch (theme) {
    case ThemeDark:
        return QStringLiteral(":/theme/resources/themes/dark.css");
    case ThemeLight:
        return QStringLiteral(":/theme/resources/themes/light.css");
    default:
        return QString();
    }
}

QString ThemeManager::StyleSheet(int theme)
{
    const QString path = StyleSheetPath(theme);
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QColor ThemeManager::GetColor(int kind, bool disabled) const
{
    if (disabled)
        return DisabledShade;
    const bool light = m_theme != ThemeDark;
    const bool opposite = kind == TintOpposite || kind == TintOppositeAlternate;
    return light != opposite ? LightShade : DarkShade;
}

void ThemeManager::ColorizePixmap(QPixmap &pixmap, const QColor &colour)
{
    if (pixmap.isNull())
        return;
    const QBitmap mask = pixmap.createMaskFromColor(QColor(Qt::transparent), Qt::MaskInColor);
    pixmap.fill(colour);
    pixmap.setMask(mask);
}

QObject *ThemeManager::UpdateIcon(QObject *target, int kind) const
{
    const QColor colour = GetColor(kind, false);
    // A widget is asked to re-tint on every polish and style change, though its colour seldom
    // changes: an image that this tint set itself is left alone.
    const auto mark = m_tints.constFind(target);
    if (mark != m_tints.constEnd() && mark->image == imageKey(target)
        && mark->colour == colour.rgba())
        return target;
    const QPixmap pixmap = GetPixmap(target);
    if (pixmap.isNull())
        return target;
    const QIcon icon = TintedIcon(pixmap, colour);
    SetIcon(target, icon);
    if (!m_tints.contains(target))
        QObject::connect(target, &QObject::destroyed, [this, target] { m_tints.remove(target); });
    m_tints.insert(target, {imageKey(target), colour.rgba()});
    return target;
}

QIcon ThemeManager::TintedIcon(const QPixmap &source, const QColor &colour) const
{
    // Every byte picker and data-list cell loads its own copy of the same few images.
    const QImage image = source.toImage();
    const uint key = qHashBits(image.constBits(), size_t(image.sizeInBytes()), colour.rgba());
    QVector<TintedImage> &bucket = m_tinted[key];
    for (const TintedImage &tinted : qAsConst(bucket)) {
        if (tinted.colour == colour.rgba() && tinted.source == image)
            return tinted.icon;
    }
    QPixmap pixmap = source;
    ColorizePixmap(pixmap, colour);
    QPixmap disabled = pixmap.copy();
    ColorizePixmap(disabled, DisabledShade);
    QIcon icon(pixmap);
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
    bucket.append({image, colour.rgba(), icon});
    return icon;
}

QPixmap ThemeManager::GetPixmap(QObject *target)
{
    if (auto *label = qobject_cast<QLabel *>(target))
        return label->pixmap(Qt::ReturnByValue);
    // Null for anything that carries no icon.
    return firstSizePixmap(iconOf(target));
}

void ThemeManager::SetIcon(QObject *target, const QIcon &icon)
{
    if (auto *action = qobject_cast<QAction *>(target))
        action->setIcon(icon);
    else if (auto *button = qobject_cast<QPushButton *>(target))
        button->setIcon(icon);
    else if (auto *button = qobject_cast<QToolButton *>(target))
        button->setIcon(icon);
    else if (auto *label = qobject_cast<QLabel *>(target))
        label->setPixmap(firstSizePixmap(icon));
}
