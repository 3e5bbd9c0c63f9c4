#include "markerlist.h"

#include <algorithm>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "model/devicetype.h"
#include "model/markerset.h"
#include "model/protocol.h"
#include "ui/widgettablecell.h"

namespace {

const QString iconDelete = QStringLiteral(":/icons/resources/icons/delete.png");
const QString iconAdd = QStringLiteral(":/icons/resources/icons/add.png");

// The list is the editor's: its texts are translated as the editor's.
const char context[] = "WidgetMarkerEdit";
const char subtextProtocolData[] = QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Name and connection");
const char subtextDisplaySettings[] =
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Font, units and brightness");
const char subtextBrightness[] = QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Brightness");

} // namespace

MarkerList::MarkerList(QTableWidget *table, QObject *parent)
    : QObject(parent)
    , m_table(table)
{
    table->installEventFilter(this);
}

bool MarkerList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_table || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Home and End (with Ctrl too) go to the first and the last part: a table's own Home and
    // End stay in the row, and the add row is no part (it sends the list back to the top).
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Home && key->key() != Qt::Key_End)
        || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    int row = key->key() == Qt::Key_Home ? 0 : m_table->rowCount() - 1;
    if (row > 0 && m_table->cellWidget(row, 0) == AddRowWidget())
        --row;
    if (row >= 0)
        m_table->setCurrentCell(row, 0);
    return true;
}

void MarkerList::Reset(const Protocol &profile)
{
    if (profile.commonData.deviceType == DeviceType::Unset)
        return;
    m_markers = presentMarkers(profile);
}

bool MarkerList::Add(Marker m)
{
    if (m_markers.contains(m))
        return false;
    m_markers.append(m);
    std::sort(m_markers.begin(), m_markers.end());
    return true;
}

bool MarkerList::Remove(Marker m)
{
    return m_markers.removeAll(m) > 0;
}

void MarkerList::Refill(const Protocol &profile)
{
    m_wantedRows.clear();
    if (!profile.ownProtocol) {
        AppendFixedRows({{MarkerProtocolData, subtextProtocolData},
                         {MarkerDisplaySettings, subtextDisplaySettings},
                         {MarkerAdvertisingText, nullptr},
                         {MarkerResultZero, nullptr},
                         {MarkerNoCommunication, nullptr},
                         {MarkerOtherSettings, nullptr}});
    } else if (profile.commonData.deviceType == DeviceType::TrafficLightUnit) {
        AppendFixedRows({{MarkerProtocolData, subtextProtocolData},
                         {MarkerDisplaySettings, subtextBrightness},
                         {MarkerStart, nullptr},
                         {MarkerTrafficLights, nullptr}});
        AppendMarkerRows(profile, MarkerTrafficLights);
    } else {
        AppendFixedRows({{MarkerProtocolData, subtextProtocolData},
                         {MarkerDisplaySettings, subtextDisplaySettings},
                         {MarkerAdvertisingText, nullptr},
                         {MarkerNoCommunication, nullptr},
                         {MarkerResultZero, nullptr},
                         {MarkerStart, nullptr},
                         {MarkerResult, nullptr}});
        AppendMarkerRows(profile, MarkerResult);
    }
    const QSignalBlocker blocker(m_table);
    SyncRows();
    m_table->clearSelection();
}

int MarkerList::RowMarker(int row) const
{
    const auto *cell = qobject_cast<WidgetTableCell *>(m_table->cellWidget(row, 0));
    return cell ? cell->Type() : int(MarkerNone);
}

int MarkerList::RowOf(int m) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (RowMarker(row) == m)
            return row;
    }
    return -1;
}

QWidget *MarkerList::AddRowWidget() const
{
    const int row = RowOf(AddRow);
    return row < 0 ? nullptr : m_table->cellWidget(row, 0);
}

void MarkerList::AppendFixedRows(std::initializer_list<FixedRow> rows)
{
    for (const FixedRow &row : rows)
        AppendRow(row.type,
                  row.subtext ? QCoreApplication::translate(context, row.subtext) : QString());
}

void MarkerList::AppendRow(int type, const QString &subtext, RowKind kind)
{
    m_wantedRows.append(
        {type, kind == RowKind::Add ? QString() : Protocol::ItemName(type), subtext, kind});
}

void MarkerList::AppendMarkerRows(const Protocol &profile, int skippedKind)
{
    const QList<Marker> sorted = sortMarkersByName(m_markers);
    for (Marker m : sorted) {
        if (m != skippedKind)
            AppendRow(m, QString(), RowKind::Marker);
    }
    if (canAddMarker(profile, m_markers, skippedKind))
        AppendRow(AddRow, QString(), RowKind::Add);
}

void MarkerList::SyncRows()
{
    // Rebuilding a row widget is slow: rows that stay keep theirs, and only the rows of an
    // added or removed part come or go.
    int row = 0;
    for (const DataRow &wanted : qAsConst(m_wantedRows)) {
        int found = -1;
        for (int r = row; r < m_shownRows.size() && found < 0; ++r) {
            if (m_shownRows.at(r) == wanted)
                found = r;
        }
        if (found < 0) {
            m_table->insertRow(row);
            WidgetTableCell *cell = MakeCell(wanted);
            m_table->setCellWidget(row, 0, cell);
            // The row widget paints the row; the item tells a screen reader what it says.
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(Qt::AccessibleTextRole, cell->AccessibleText());
            m_table->setItem(row, 0, item);
            m_shownRows.insert(row, wanted);
        } else {
            for (int r = found - 1; r >= row; --r) {
                m_table->removeRow(r);
                m_shownRows.remove(r);
            }
        }
        ++row;
    }
    while (m_table->rowCount() > row) {
        m_table->removeRow(row);
        m_shownRows.remove(row);
    }
    ChainRowButtons();
}

void MarkerList::ChainRowButtons()
{
    // A row widget made now joins the end of the window's Tab chain, behind the title bar;
    // the rows' buttons belong right after the list, in the order of the rows.
    QWidget *previous = m_table;
    for (QWidget *button : RowButtons()) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

QList<QWidget *> MarkerList::RowButtons() const
{
    QList<QWidget *> buttons;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const auto *cell = qobject_cast<WidgetTableCell *>(m_table->cellWidget(row, 0)))
            buttons += cell->FocusButtons();
    }
    return buttons;
}

WidgetTableCell *MarkerList::MakeCell(const DataRow &row)
{
    auto *cell = new WidgetTableCell(row.type, m_table);
    switch (row.kind) {
    case RowKind::Fixed:
        cell->SetText(row.text, row.subtext);
        break;
    case RowKind::Marker:
        cell->SetText(row.text, QString());
        cell->SetAction(iconDelete,
                        QCoreApplication::translate("WidgetMarkerEdit", "Remove marker"));
        connect(cell, &WidgetTableCell::ButtonClicked, this, &MarkerList::RemoveClicked);
        break;
    case RowKind::Add:
        connect(cell, &WidgetTableCell::ButtonClicked, this, &MarkerList::AddClicked);
        cell->SetAddButton(iconAdd);
        break;
    }
    return cell;
}
