#include "toolbuttonmenu.h"

#include <array>

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "ui/retintevent.h"
#include "ui/thememanager.h"

namespace {

// Index = SelectionPosition.
const std::array<const char *, 4> PositionNames = {"bottom", "top", "left", "right"};

// A choice button reads as checked while it is selected: tell a screen reader of the change.
void AnnounceChecked(QWidget *button)
{
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent event(button, checked);
    QAccessible::updateAccessibility(&event);
}

} // namespace

ToolButtonMenu::ToolButtonMenu(QWidget *parent)
    : QToolButton(parent)
{}

void ToolButtonMenu::Select()
{
    const bool changed = !m_selected;
    m_selected = true;
    update();
    if (changed)
        AnnounceChecked(this);
}

void ToolButtonMenu::Deselect()
{
    const bool changed = m_selected;
    m_selected = false;
    update();
    if (changed)
        AnnounceChecked(this);
}

bool ToolButtonMenu::IsSelected() const
{
    return m_selected;
}

void ToolButtonMenu::SetIcon(const QIcon &icon)
{
    setIcon(icon);
    ThemeManager::Instance()->UpdateIcon(this, ThemeManager::TintNormal);
}

QColor ToolButtonMenu::selectionColor() const
{
    return m_selectionColor;
}

void ToolButtonMenu::setSelectionColor(const QColor &color)
{
    m_selectionColor = color;
    update();
}

int ToolButtonMenu::selectionSize() const
{
    return m_selectionSize;
}

void ToolButtonMenu::setSelectionSize(int size)
{
    m_selectionSize = size;
    update();
}

QString ToolButtonMenu::selectionPosition() const
{
    return QString::fromLatin1(PositionNames.at(static_cast<size_t>(m_selectionPosition)));
}

void ToolButtonMenu::setSelectionPosition(const QString &position)
{
    const QString lower = position.toLower();
    for (size_t i = 0; i < PositionNames.size(); ++i) {
        if (lower == QLatin1String(PositionNames[i])) {
            m_selectionPosition = static_cast<int>(i);
            update();
            return;
        }
    }
}

QRect ToolButtonMenu::SelectionRect(const QRect &area) const
{
    QRect bar = area;
    switch (m_selectionPosition) {
    case Top:
        bar.setTop(0);
        bar.setHeight(m_selectionSize);
        break;
    case Left:
        bar.setLeft(0);
        bar.setWidth(m_selectionSize);
        break;
    case Right:
        bar.setLeft(width() - m_selectionSize);
        bar.setWidth(m_selectionSize);
        break;
    default:
        bar.setTop(height() - m_selectionSize);
        bar.setHeight(m_selectionSize);
        break;
    }
    return bar;
}

bool ToolButtonMenu::event(QEvent *event)
{
    if (IsRetintEvent(event))
        ThemeManager::Instance()->UpdateIcon(this, ThemeManager::TintNormal);
    return QToolButton::event(event);
}

void ToolButtonMenu::SetMnemonicIndex(int index)
{
    m_mnemonicIndex = index;
    update();
}

int ToolButtonMenu::MnemonicIndex() const
{
    return m_mnemonicIndex;
}

void ToolButtonMenu::paintEvent(QPaintEvent *event)
{
    const QString plain = text();
    if (m_mnemonicIndex < 0 || m_mnemonicIndex >= plain.size()) {
        QToolButton::paintEvent(event);
    } else {
        // The style underlines the character after a single '&'; the text's own are doubled.
        QString marked;
        for (int i = 0; i < plain.size(); ++i) {
            if (i == m_mnemonicIndex)
                marked += QLatin1Char('&');
            marked += plain.at(i);
            if (plain.at(i) == QLatin1Char('&'))
                marked += QLatin1Char('&');
        }
        QStylePainter stylePainter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text = marked;
        stylePainter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    if (!m_selected || m_selectionSize <= 0)
        return;
    QPainter painter(this);
    painter.setPen(m_selectionColor);
    painter.setBrush(m_selectionColor);
    painter.drawRect(SelectionRect(event->rect()));
}
