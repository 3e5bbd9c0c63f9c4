#include "adtextedit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/thememanager.h"
#include "ui/tintedpixmap.h"

namespace {
constexpr int MarginLeft = 8;
constexpr int MarginTop = 4;
// Left and right margin together; also the height added to the lines.
constexpr int MarginsTotal = 16;
constexpr int CaretInterval = 500;
constexpr int CounterPixelSize = 8;
constexpr int CounterRight = 4;
constexpr int CounterBottom = 2;

// Image of each special character, by code - 0x81; 0x88 and 0x89 have none.
const char *const SpecialImages[AdTextEdit::SpecialCount] = {
    ":/AdSpecialChar/resources/adchars/arrowRight.png",
    ":/AdSpecialChar/resources/adchars/arrowLeft.png",
    ":/AdSpecialChar/resources/adchars/arrowDown.png",
    ":/AdSpecialChar/resources/adchars/arrowUp.png",
    ":/AdSpecialChar/resources/adchars/euro.png",
    ":/AdSpecialChar/resources/adchars/pound.png",
    ":/AdSpecialChar/resources/adchars/degree.png",
    "",
    "",
    ":/AdSpecialChar/resources/adchars/pause.png",
    ":/AdSpecialChar/resources/adchars/clear.png",
    ":/AdSpecialChar/resources/adchars/temperature.png",
};
// What each image shows, by code - 0x81, as one character of its own: the text a screen reader
// reads. 0x88 and 0x89 show nothing, an empty cell.
const char16_t ShownCharacters[AdTextEdit::SpecialCount] = {
    u'\u2192', u'\u2190', u'\u2193', u'\u2191', u'\u20AC', u'\u00A3',
    u'\u00B0', u' ',      u' ',      u'\u23F8', u'\u232B', u'\u2103',
};
} // namespace

AdTextEdit::AdTextEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_timerCursorFlashing.setInterval(CaretInterval);
    connect(&m_timerCursorFlashing, &QTimer::timeout, this,
            &AdTextEdit::on_timerCursorFlashing_timeout);
    installEventFilter(this);
    RetintPixmaps();
    connect(this, &QLineEdit::textChanged, this, &AdTextEdit::onTextChanged);
}

bool AdTextEdit::IsSpecial(QChar c)
{
    return c.unicode() >= FirstSpecial && c.unicode() <= LastSpecial;
}

QString AdTextEdit::ShownText(QString text)
{
    for (QChar &c : text) {
        if (IsSpecial(c))
            c = QChar(ShownCharacters[c.unicode() - FirstSpecial]);
    }
    return text;
}

QString AdTextEdit::FromShownText(QString text)
{
    for (QChar &c : text) {
        for (int i = 0; i < SpecialCount; ++i) {
            if (ShownCharacters[i] != u' ' && c == QChar(ShownCharacters[i]))
                c = QChar(FirstSpecial + i);
        }
    }
    return text;
}

QString AdTextEdit::SpecialPath(int code)
{
    if (code < FirstSpecial || code > LastSpecial)
        return QString();
    return QString::fromLatin1(SpecialImages[code - FirstSpecial]);
}

void AdTextEdit::RetintPixmaps()
{
    const QColor color = ThemeManager::Instance()->GetColor(ThemeManager::TintText, false);
    for (int i = 0; i < SpecialCount; ++i)
        m_specialPixmaps[i] = TintedPixmap(SpecialPath(FirstSpecial + i), color);
}

int AdTextEdit::LineHeight() const
{
    return fontMetrics().height();
}

int AdTextEdit::CharWidth(QChar c) const
{
    const QFontMetrics metrics = fontMetrics();
    if (IsSpecial(c))
        return metrics.ascent();
    return metrics.horizontalAdvance(QString(c));
}

void AdTextEdit::InsertChar(int code)
{
    QString current = text();
    if (current.length() >= maxLength())
        return;
    const int position = cursorPosition();
    // The keyboard first: a reader that hears the text change before the field takes the
    // focus moves there silently, and the user would not know where the keyboard went.
    setFocus(Qt::OtherFocusReason);
    current.insert(position, QChar(code));
    setText(current);
    setCursorPosition(position + 1);
    emit editingFinished();
}

void AdTextEdit::onTextChanged(const QString &text)
{
    const int wrapWidth = width() - MarginsTotal;
    QStringList lines;
    int lineStart = 0;
    int lineWidth = 0;
    for (int i = 0; i < text.length(); ++i) {
        const int charWidth = CharWidth(text.at(i));
        lineWidth += charWidth;
        if (lineWidth >= wrapWidth) {
            lines.append(text.mid(lineStart, i - lineStart));
            lineStart = i;
            lineWidth = charWidth;
        }
    }
    lines.append(text.mid(lineStart));
    m_lines = lines;
    setFixedHeight(m_lines.size() * LineHeight() + MarginsTotal);
    update();
}

void AdTextEdit::on_timerCursorFlashing_timeout()
{
    m_caretVisible = !m_caretVisible;
    update();
}

bool AdTextEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::FocusIn) {
            m_caretVisible = true;
            m_timerCursorFlashing.start();
        } else if (event->type() == QEvent::FocusOut) {
            m_caretVisible = false;
            m_timerCursorFlashing.stop();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

int AdTextEdit::CursorPositionAt(int x, int y) const
{
    const int lineHeight = LineHeight();
    if (y < MarginTop || lineHeight <= 0)
        return 0;
    const int line = (y - MarginTop) / lineHeight;
    if (line >= m_lines.size())
        return text().length();

    int position = 0;
    for (int k = 0; k < line; ++k)
        position += m_lines.at(k).length();
    const QString &current = m_lines.at(line);
    int right = MarginLeft;
    for (int j = 0; j < current.length(); ++j) {
        right += CharWidth(current.at(j));
        if (right > x)
            return position + j;
    }
    return position + current.length();
}

void AdTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    m_selectionAnchor = CursorPositionAt(event->pos().x(), event->pos().y());
    setCursorPosition(m_selectionAnchor);
    m_selecting = true;
}

void AdTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selecting)
        return;
    m_dragPosition = CursorPositionAt(event->pos().x(), event->pos().y());
    setSelection(m_selectionAnchor, m_dragPosition - m_selectionAnchor);
}

void AdTextEdit::mouseReleaseEvent(QMouseEvent *)
{
    m_selectionAnchor = -1;
    m_dragPosition = -1;
    m_selecting = false;
}

void AdTextEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        onTextChanged(text());
}

void AdTextEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        RetintPixmaps();
        onTextChanged(text());
    }
    QLineEdit::changeEvent(event);
}

void AdTextEdit::DrawCaret(QPainter &painter, int x, int y)
{
    if (hasFocus() && m_caretVisible)
        painter.drawLine(x, y, x, y + LineHeight());
}

void AdTextEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));

    painter.setFont(font());
    const QColor textColor = palette().color(QPalette::Text);
    const QColor highlightedColor = palette().color(QPalette::HighlightedText);
    const QColor highlightColor = palette().color(QPalette::Highlight);
    painter.setPen(textColor);
    const int lineHeight = LineHeight();
    const int cursor = cursorPosition();
    const int selectionFrom = hasSelectedText() ? selectionStart() : -1;
    const int selectionTo = hasSelectedText() ? selectionEnd() : -1;

    if (cursor == 0)
        DrawCaret(painter, MarginLeft, MarginTop);

    int position = 0;
    for (int k = 0; k < m_lines.size(); ++k) {
        const int y = MarginTop + k * lineHeight;
        int x = MarginLeft;
        for (const QChar c : m_lines.at(k)) {
            const QRect cell(x, y, CharWidth(c), lineHeight);
            const bool selected = position >= selectionFrom && position < selectionTo;
            if (selected)
                painter.fillRect(cell, highlightColor);
            painter.setPen(selected ? highlightedColor : textColor);
            if (IsSpecial(c)) {
                const QPixmap &pixmap = m_specialPixmaps[c.unicode() - FirstSpecial];
                if (!pixmap.isNull())
                    painter.drawPixmap(cell, pixmap);
            } else {
                painter.drawText(cell, Qt::AlignCenter, QString(c));
            }
            x += cell.width();
            ++position;
            if (cursor == position) {
                painter.setPen(textColor);
                DrawCaret(painter, x, y);
            }
        }
    }
    DrawCounter(&painter);
}

QString AdTextEdit::CounterText() const
{
    return QStringLiteral("%1/%2").arg(text().length()).arg(maxLength());
}

QColor AdTextEdit::CounterColor() const
{
    const int length = text().length();
    const int maximum = maxLength();
    if (length == maximum)
        return m_counterColorMax;
    if (length <= (9 * maximum) / 10)
        return m_counterColorNormal;
    return m_counterColorAlert;
}

void AdTextEdit::DrawCounter(QPainter *painter)
{
    QFont counterFont = font();
    counterFont.setPixelSize(CounterPixelSize);
    const QFontMetrics metrics(counterFont);
    const QString counter = CounterText();
    const int counterWidth = metrics.horizontalAdvance(counter);
    const int counterHeight = metrics.height();
    const QRect area(width() - CounterRight - counterWidth,
                     height() - CounterBottom - counterHeight, counterWidth, counterHeight);
    painter->setFont(counterFont);
    painter->setPen(CounterColor());
    painter->drawText(area, Qt::AlignCenter, counter);
}
