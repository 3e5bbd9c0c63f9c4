#include "listrowkeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>

#include "ui/uiutils.h"

ListRowKeys::ListRowKeys(QAbstractItemView *list, QAbstractButton *accept)
    : QObject(list)
    , m_list(list)
    , m_accept(accept)
{
    list->installEventFilter(this);
}

bool ListRowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // An invalid current index set through the view keeps its focus handler from making
        // the first row current by itself.
        if (!m_list->currentIndex().isValid() && SelectedRow(m_list) < 0)
            m_list->setCurrentIndex(QModelIndex());
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    const int rows = m_list->model() ? m_list->model()->rowCount() : 0;
    switch (key->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        if (rows > 0) {
            const QModelIndex row =
                m_list->model()->index(key->key() == Qt::Key_Home ? 0 : rows - 1, 0);
            m_list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect
                                                               | QItemSelectionModel::Rows);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter(key->isAutoRepeat()) || QObject::eventFilter(watched, event);
    default:
        return QObject::eventFilter(watched, event);
    }
}

// True when Enter was taken here.
bool ListRowKeys::Enter(bool autoRepeat)
{
    const QModelIndex current = m_list->currentIndex();
    bool chose = false;
    if (current.isValid() && !m_list->selectionModel()->isRowSelected(current.row(), {})) {
        m_list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect
                                                      | QItemSelectionModel::Rows);
        chose = true;
    }
    if (!m_accept)
        return chose;
    if (SelectedRow(m_list) < 0 || !m_accept->isEnabled())
        return chose;
    if (!autoRepeat)
        m_accept->click();
    return true;
}
