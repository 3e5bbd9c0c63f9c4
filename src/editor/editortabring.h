#pragma once

#include <QWidgetList>

class MarkerList;
class QStackedWidget;
class QTableWidget;
class QWidget;

// The Tab key's way through the editor and its first field. The way follows the screen, not
// the form's order of creation: the data list, its rows' buttons and Send down the left, then
// the shown page's fields line by line.
class EditorTabRing
{
public:
    EditorTabRing(QWidget *editor, QTableWidget *list, const MarkerList &markers, QWidget *send,
                  QStackedWidget *pages);

    QWidgetList Stops() const;
    // Moves the keyboard one stop on from where it is; false when it is not on the ring.
    bool Move(bool next) const;
    // Gives the keyboard to the first field of the page shown.
    void FocusFirstField() const;

private:
    QWidget *m_editor;
    QTableWidget *m_list;
    const MarkerList &m_markers;
    QWidget *m_send;
    QStackedWidget *m_pages;
};
