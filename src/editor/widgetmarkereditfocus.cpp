#include "widgetmarkeredit.h"

#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include "ui/readingorder.h"
#include "ui_widgetmarkeredit.h"

// The Tab key follows the screen, not the form's order of creation: the data list, its rows'
// buttons and Send down the left, then the shown page's fields line by line.
QWidgetList WidgetMarkerEdit::TabStops() const
{
    QWidgetList stops;
    QWidgetList left{ui->twdDataList};
    left += markerList->RowButtons();
    left.append(ui->btnSend);
    for (QWidget *widget : qAsConst(left)) {
        if (ReadingOrder::IsStop(widget))
            stops.append(widget);
    }
    if (QWidget *page = ui->swdData->currentWidget())
        stops += ReadingOrder::Stops(page);
    return stops;
}

bool WidgetMarkerEdit::focusNextPrevChild(bool next)
{
    return ReadingOrder::MoveFocus(TabStops(), this, next) || QWidget::focusNextPrevChild(next);
}

void WidgetMarkerEdit::FocusLastStop()
{
    const QWidgetList stops = TabStops();
    if (!stops.isEmpty())
        stops.last()->setFocus(Qt::BacktabFocusReason);
}

void WidgetMarkerEdit::FocusFirstField()
{
    const QWidgetList stops = ReadingOrder::Stops(ui->swdData->currentWidget());
    if (!stops.isEmpty())
        stops.first()->setFocus(Qt::OtherFocusReason);
}
