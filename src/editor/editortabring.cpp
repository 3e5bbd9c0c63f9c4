#include "editortabring.h"

#include <QStackedWidget>
#include <QTableWidget>

#include "editor/markerlist.h"
#include "ui/readingorder.h"

EditorTabRing::EditorTabRing(QWidget *editor, QTableWidget *list, const MarkerList &markers,
                             QWidget *send, QStackedWidget *pages)
    : m_editor(editor)
    , m_list(list)
    , m_markers(markers)
    , m_send(send)
    , m_pages(pages)
{}

QWidgetList EditorTabRing::Stops() const
{
    QWidgetList stops;
    QWidgetList left{m_list};
    left += m_markers.RowButtons();
    left.append(m_send);
    for (QWidget *widget : qAsConst(left)) {
        if (ReadingOrder::IsStop(widget))
            stops.append(widget);
    }
    if (QWidget *page = m_pages->currentWidget())
        stops += ReadingOrder::Stops(page);
    return stops;
}

bool EditorTabRing::Move(bool next) const
{
    return ReadingOrder::MoveFocus(Stops(), m_editor, next);
}

void EditorTabRing::FocusFirstField() const
{
    const QWidgetList stops = ReadingOrder::Stops(m_pages->currentWidget());
    if (!stops.isEmpty())
        stops.first()->setFocus(Qt::OtherFocusReason);
}
