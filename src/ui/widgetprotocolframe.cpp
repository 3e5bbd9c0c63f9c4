#include "widgetprotocolframe.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include "ui/accessible/accessiblefactories.h"
#include "ui/accessible/accessiblefocus.h"
#include "ui/bytecolumns.h"
#include "ui/customaction.h"
#include "ui/hovertracker.h"
#include "ui/popuppanel.h"
#include "ui/widgetheaderaction.h"
#include "ui/widgetwarningaction.h"

namespace {
constexpr int TitleMargin = 5;
constexpr int ByteTextInset = 7;
constexpr int ByteTextWidth = 66;
constexpr int WarningIconInset = 64;
constexpr int WarningIconTop = 2;
constexpr int WarningIconSize = 12;
constexpr int WarningCircleInset = 62;
constexpr int WarningCircleSize = 16;
} // namespace

WidgetProtocolFrame::WidgetProtocolFrame(QWidget *parent)
    : QWidget(parent)
{
    InstallAccessibleFactories();
    auto *hover = new HoverTracker(this);
    connect(hover, &HoverTracker::Entered, this, qOverload<>(&QWidget::update));
    connect(hover, &HoverTracker::Moved, this, &WidgetProtocolFrame::HoverMoved);
    connect(hover, &HoverTracker::Left, this, &WidgetProtocolFrame::HoverLeft);
    // A Tab stop whose arrow keys go from part to part.
    setFocusPolicy(Qt::StrongFocus);
    UpdateColumns();
    FixSize();
    update();
}

MenuPopup *WidgetProtocolFrame::Popup() const
{
    return m_popup;
}

QRect WidgetProtocolFrame::NodeRect(const FrameNode &node)
{
    return QRect(ColumnWidth * node.start + NodeMargin,
                 HeaderHeight + LaneHeight * node.lane + NodeMargin,
                 ColumnWidth * node.length - 2 * NodeMargin, LaneHeight - 2 * NodeMargin);
}

QRect WidgetProtocolFrame::WarningIconRect(int column)
{
    return QRect(ColumnWidth * column + WarningIconInset, WarningIconTop, WarningIconSize,
                 WarningIconSize);
}

QString WidgetProtocolFrame::NodeTitle(const FrameNode &node, const QFontMetrics &metrics,
                                       int width)
{
    const QString name = node.Name();
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    // Stops at the empty text: a box of no bytes has a negative width that nothing fits.
    QString title = node.ShortName();
    while (!title.isEmpty() && metrics.horizontalAdvance(title) > width)
        title.chop(1);
    return title;
}

void WidgetProtocolFrame::FixSize()
{
    setFixedSize(m_columns * ColumnWidth, m_lanes * LaneHeight + HeaderHeight);
    emit HeightChanged(height());
}

void WidgetProtocolFrame::AddNode(const FrameNode &node)
{
    FrameNode added = node;
    added.lane = 0;
    for (int i = 0; i < m_nodes.size(); ++i) {
        const FrameNode &other = m_nodes.at(i);
        const bool overlaps = added.start < other.start + other.length
                              && other.start < added.start + added.length;
        if (overlaps && other.lane == added.lane) {
            ++added.lane;
            i = -1;
        }
    }
    m_nodes.append(added);

    const int lanes = m_lanes;
    const int columns = m_columns;
    m_lanes = qMax(m_lanes, added.lane + 1);
    UpdateColumns();
    if (lanes != m_lanes || columns != m_columns)
        FixSize();
    update();
}

void WidgetProtocolFrame::ClearNodes()
{
    const int lanes = m_lanes;
    const int columns = m_columns;
    m_nodes.clear();
    m_lanes = 0;
    UpdateColumns();
    if (lanes != m_lanes || columns != m_columns)
        FixSize();
    update();
}

void WidgetProtocolFrame::SetLength(int length)
{
    m_length = length > 0 ? length : 1;
    UpdateColumns();
    FixSize();
    update();
}

void WidgetProtocolFrame::SetWarnings(const QMap<int, QSet<QString>> &warnings)
{
    m_warnings = warnings;
    update();
}

int WidgetProtocolFrame::CurrentNode() const
{
    // The parts are rebuilt after every edit: the keyboard stays on the same place.
    return m_nodes.isEmpty() ? -1 : qMin(m_currentNode, m_nodes.size() - 1);
}

void WidgetProtocolFrame::SetCurrentNode(int index)
{
    if (index < 0 || index >= m_nodes.size() || index == CurrentNode())
        return;
    m_currentNode = index;
    const QRect box = NodeRect(m_nodes.at(index));
    // Inside the sideways scrolling of the window, the part is brought into sight.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(this)) {
            const QPoint centre = mapTo(area->widget(), box.center());
            area->ensureVisible(centre.x(), centre.y(), box.width() / 2, 0);
            break;
        }
    }
    update();
    AnnounceCurrent();
}

void WidgetProtocolFrame::AnnounceCurrent()
{
    AnnounceFocusedChild(this, CurrentNode());
}

QStringList WidgetProtocolFrame::NodeWarnings(const FrameNode &node) const
{
    QStringList texts;
    for (int column = node.start; column < node.start + node.length; ++column) {
        for (const QString &text : m_warnings.value(column)) {
            if (!texts.contains(text))
                texts.append(text);
        }
    }
    texts.sort();
    return texts;
}

void WidgetProtocolFrame::keyPressEvent(QKeyEvent *event)
{
    const int current = CurrentNode();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetCurrentNode(current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetCurrentNode(current + 1);
        break;
    case Qt::Key_Home:
        SetCurrentNode(0);
        break;
    case Qt::Key_End:
        SetCurrentNode(m_nodes.size() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // As a click on the part's box.
        if (current >= 0)
            emit Click(m_nodes.at(current).type);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WidgetProtocolFrame::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Qt reports the view's own focus after this event; the part follows it.
    QTimer::singleShot(0, this, &WidgetProtocolFrame::AnnounceCurrent);
}

void WidgetProtocolFrame::UpdateColumns()
{
    m_columns = m_length;
    for (const FrameNode &node : qAsConst(m_nodes))
        m_columns = qMax(m_columns, node.start + node.length);
}

int WidgetProtocolFrame::NodeAt(const QPoint &pos) const
{
    for (const FrameNode &node : m_nodes) {
        // A box of no bytes has a negative width and nothing to hit.
        const QRect box = NodeRect(node);
        if (box.isValid() && box.contains(pos))
            return node.type;
    }
    return -1;
}

bool WidgetProtocolFrame::HasWarnings(int column) const
{
    const auto found = m_warnings.constFind(column);
    return found != m_warnings.constEnd() && !found.value().isEmpty();
}

int WidgetProtocolFrame::WarningAt(const QPoint &pos) const
{
    if (pos.x() < 0)
        return -1;
    const int column = pos.x() / ColumnWidth;
    return HasWarnings(column) && WarningIconRect(column).contains(pos) ? column : -1;
}

void WidgetProtocolFrame::setIconColor(const QColor &color)
{
    m_warningIcon.SetColor(color);
    update();
}

void WidgetProtocolFrame::setIconWarning(const QString &path)
{
    m_warningIcon.SetPath(path);
    update();
}

void WidgetProtocolFrame::onCloseClicked()
{
    if (m_popup)
        m_popup->close();
}

void WidgetProtocolFrame::onActionClicked(int)
{
    onCloseClicked();
}

void WidgetProtocolFrame::ShowWarnings(int column)
{
    // Only the latest popup is kept.
    delete m_popup;
    m_popup = new PopupPanel(this);

    const QSet<QString> texts = m_warnings.value(column);
    const QString title = tr("Warnings", nullptr, texts.size());
    m_popup->setAccessibleName(title);
    auto *header = new WidgetHeaderAction(
        title, QPixmap(QStringLiteral(":/icons/resources/icons/warning.png")), m_popup);
    connect(header, &WidgetHeaderAction::CloseClicked, this, &WidgetProtocolFrame::onCloseClicked);
    m_popup->addAction(new CustomAction(header, m_popup));

    for (const QString &text : texts) {
        auto *row = new WidgetWarningAction(WarningActionData(0, text, QString()), m_popup);
        connect(row, &WidgetWarningAction::ActionClicked, this,
                &WidgetProtocolFrame::onActionClicked);
        m_popup->addAction(new CustomAction(row, m_popup));
    }

    m_popup->Exec(mapToGlobal(QPoint(ColumnWidth * (column + 1), 0)));
}

void WidgetProtocolFrame::HoverLeft()
{
    m_pressedNode = false;
    m_hoverWarning = -1;
    m_pressedWarning = -1;
    m_hoverNode = -1;
    update();
}

void WidgetProtocolFrame::HoverMoved(const QPoint &pos)
{
    if (m_pressedWarning >= 0 || m_pressedNode)
        return;
    m_hoverNode = NodeAt(pos);
    m_hoverWarning = WarningAt(pos);
    update();
}

void WidgetProtocolFrame::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (NodeAt(event->pos()) >= 0) {
        m_pressedNode = true;
        update();
    } else if (m_hoverWarning >= 0) {
        m_pressedWarning = m_hoverWarning;
        update();
    }
}

void WidgetProtocolFrame::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_pressedWarning < 0) {
        if (NodeAt(event->pos()) != m_hoverNode) {
            m_pressedNode = false;
            update();
        }
    } else {
        m_hoverWarning = WarningAt(event->pos());
        update();
    }
}

void WidgetProtocolFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_pressedWarning >= 0) {
        // Reset before the popup runs: the view may be gone when Exec returns.
        const int column = m_pressedWarning;
        const bool open = m_pressedWarning == m_hoverWarning;
        m_pressedWarning = -1;
        m_hoverWarning = -1;
        update();
        if (open)
            ShowWarnings(column);
        return;
    }
    const int kind = NodeAt(event->pos());
    if (kind == m_hoverNode) {
        m_pressedNode = false;
        if (kind != -1)
            emit Click(static_cast<FrameNode::ProtocolNode>(kind));
    }
    update();
}

void WidgetProtocolFrame::paintEvent(QPaintEvent *event)
{
    // The view is often wider than its scroll area: texts out of sight are not laid out.
    const QRect exposed = event->rect();
    QPainter painter(this);
    const int h = height();

    QFont font(m_textFont, qMax(1, m_textSize), QFont::Bold);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);

    const ByteColumns columns{m_columns, ColumnWidth, HeaderHeight};
    columns.FillBands(painter, LaneHeight * m_lanes, m_backgroundHeaderColor, m_backgroundColor);

    painter.setBrush(m_warningCellColor);
    for (auto it = m_warnings.constBegin(); it != m_warnings.constEnd(); ++it) {
        if (!it.value().isEmpty())
            painter.drawRect(ColumnWidth * it.key(), 1, ColumnWidth, h - 1);
    }
    for (int c = m_length; c < m_columns; ++c)
        painter.drawRect(ColumnWidth * c, 1, ColumnWidth, h - 1);

    columns.DrawLines(painter, size(), m_interlineColor, m_outlineColor);
    columns.DrawNumbers(painter, m_length, m_textColor, m_warningIcon.Color(), exposed);

    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);

    QFont byteFont(m_textFont, qMax(1, m_textSize - 1), QFont::Normal);
    const QFontMetrics titleMetrics(font);
    for (const FrameNode &node : qAsConst(m_nodes)) {
        const QRect box = NodeRect(node);
        if (box.intersects(exposed)) {
            QColor border = m_nodeBorderColor;
            if (node.type == m_hoverNode)
                border = m_pressedNode ? m_nodeBorderPressedColor : m_nodeBorderHoverColor;
            painter.fillRect(box, border);
            // A kind without a colour of its own keeps the border colour inside.
            if (node.type >= 0 && node.type < NodeColorCount) {
                painter.fillRect(box.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
                                 m_nodeColors[node.type]);
            }

            const int available = box.width() - 2 * TitleMargin;
            painter.setFont(font);
            painter.setPen(QPen(m_textColor, 1));
            painter.drawText(QRect(box.x() + TitleMargin, box.y() + TitleMargin, available,
                                   box.height() - 2 * TitleMargin),
                             Qt::AlignLeft | Qt::AlignTop,
                             NodeTitle(node, titleMetrics, available));
        }

        painter.setFont(byteFont);
        painter.setPen(QPen(m_textColor, 1));
        for (int j = 0; j < node.texts.size(); ++j) {
            const QRect cell(ColumnWidth * (node.start + j) + ByteTextInset,
                             HeaderHeight + LaneHeight * node.lane, ByteTextWidth,
                             LaneHeight - 2 * NodeMargin);
            if (cell.intersects(exposed))
                painter.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, node.texts.at(j));
        }
        painter.setPen(Qt::NoPen);
    }

    if (hasFocus()) {
        // The keyboard's part, or the whole view without parts: a line in the text colour,
        // which neither the hover nor the press look uses.
        const int current = CurrentNode();
        const QRect mark = current >= 0 ? NodeRect(m_nodes.at(current)).adjusted(1, 1, -1, -1)
                                        : rect().adjusted(1, 1, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_textColor, 2));
        painter.drawRect(mark);
        painter.setPen(Qt::NoPen);
    }

    const auto circle = [](int column) {
        return QRect(ColumnWidth * column + WarningCircleInset, 0, WarningCircleSize,
                     WarningCircleSize);
    };
    if (m_pressedWarning >= 0) {
        painter.setBrush(m_pressedWarning == m_hoverWarning ? m_nodeBorderPressedColor
                                                            : m_nodeBorderHoverColor);
        painter.drawEllipse(circle(m_pressedWarning));
    } else if (m_hoverWarning >= 0) {
        painter.setBrush(m_nodeBorderHoverColor);
        painter.drawEllipse(circle(m_hoverWarning));
    }

    if (!m_warningIcon.Pixmap().isNull()) {
        for (auto it = m_warnings.constBegin(); it != m_warnings.constEnd(); ++it) {
            if (!it.value().isEmpty())
                painter.drawPixmap(WarningIconRect(it.key()), m_warningIcon.Pixmap());
        }
    }
}
