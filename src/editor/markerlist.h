#pragma once

#include <initializer_list>

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include "model/marker.h"

class Protocol;
class QTableWidget;
class QWidget;
class WidgetTableCell;

// The editor's data list: the optional markers that the profile has, and the rows of the
// form's table that show the fixed rows of the profile's layout, then the markers, each with
// its remove button, then the add row while a marker can still be added. Which markers a
// profile may have is model/markerset.h's.
class MarkerList : public QObject
{
    Q_OBJECT

public:
    // The row that offers new markers.
    static constexpr int AddRow = -10;

    explicit MarkerList(QTableWidget *table, QObject *parent = nullptr);

    const QList<Marker> &Markers() const { return m_markers; }
    // The markers that the profile switches on; an unset class keeps the list before.
    void Reset(const Protocol &profile);
    // False when the marker is there already (Add) or not there (Remove).
    bool Add(Marker m);
    bool Remove(Marker m);

    // Makes the table's rows those of the profile and the markers, with nothing selected and
    // the table's signals blocked on the way: whatever the changing rows would start is
    // superseded by the selection that follows.
    void Refill(const Protocol &profile);
    // Whether the rows have ever been filled.
    bool IsFilled() const { return !m_shownRows.isEmpty(); }
    // The marker of a row (MarkerNone without a row there), the row of a marker (-1 for none).
    int RowMarker(int row) const;
    int RowOf(int m) const;
    // The add row's widget, null without one.
    QWidget *AddRowWidget() const;
    // The rows' buttons, row by row, shown or not.
    QList<QWidget *> RowButtons() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void RemoveClicked(int kind);
    void AddClicked();

private:
    enum class RowKind { Fixed, Marker, Add };
    // A row of the list as shown: its texts are those of the language at the time.
    struct DataRow
    {
        int type;
        QString text;
        QString subtext;
        RowKind kind;
        bool operator==(const DataRow &other) const
        {
            return type == other.type && kind == other.kind && text == other.text
                   && subtext == other.subtext;
        }
    };
    struct FixedRow
    {
        int type;
        const char *subtext; // untranslated, null for none
    };
    void AppendFixedRows(std::initializer_list<FixedRow> rows);
    // Adds the row to the wanted rows of the refill.
    void AppendRow(int type, const QString &subtext = QString(), RowKind kind = RowKind::Fixed);
    // The marker rows without skippedKind (the layout's fixed row), then the add row when a
    // marker can be added.
    void AppendMarkerRows(const Protocol &profile, int skippedKind);
    // Makes the shown rows the wanted ones.
    void SyncRows();
    // Puts the rows' buttons into the Tab chain right after the table.
    void ChainRowButtons();
    WidgetTableCell *MakeCell(const DataRow &row);

    QTableWidget *m_table;
    QList<Marker> m_markers;
    QVector<DataRow> m_wantedRows;
    QVector<DataRow> m_shownRows;
};
