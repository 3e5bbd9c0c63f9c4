#include "dialogs/recoverychoice.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialogquestion.h"
#include "ui/currentitemannouncer.h"
#include "ui/overlaycomponent.h"
#include "ui/uiutils.h"

RecoveryChoice::RecoveryChoice(QWidget *parent, const QVector<Row> &rows, const QString &note)
    : WidgetOverlayContent(parent)
    , m_list(new QTreeWidget(this))
{
    QString question = tr("Unsaved changes of these profiles were left behind. "
                          "Recover the changes of which one?");
    if (!note.isEmpty())
        question += QLatin1Char('\n') + note;
    auto *message = new QLabel(question, this);
    message->setObjectName(QStringLiteral("label"));
    message->setWordWrap(true);
    message->setBuddy(m_list);

    m_list->setObjectName(QStringLiteral("lstRecovery"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({tr("Profile"), tr("File"), tr("Kept")});
    m_list->setAccessibleName(message->text());
    for (const Row &row : rows) {
        auto *item = new QTreeWidgetItem(m_list, {row.profile, row.file, row.time});
        item->setToolTip(1, row.path);
        // The focus is on the first column: a reader that reads it hears the whole row.
        item->setData(0, Qt::AccessibleTextRole, RowText(item));
        for (int column = 1; column < m_list->columnCount(); ++column)
            item->setData(column, Qt::AccessibleTextRole,
                          tr("%1: %2").arg(m_list->headerItem()->text(column), item->text(column)));
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for a row's three columns without scrolling, as far as names go.
    const QFontMetrics metrics = m_list->fontMetrics();
    int width = 2 * m_list->frameWidth();
    for (int column = 0; column < m_list->columnCount(); ++column) {
        int widest = metrics.horizontalAdvance(m_list->headerItem()->text(column));
        for (int row = 0; row < m_list->topLevelItemCount(); ++row)
            widest =
                qMax(widest, metrics.horizontalAdvance(m_list->topLevelItem(row)->text(column)));
        width += widest + 3 * metrics.averageCharWidth();
    }
    m_list->setMinimumWidth(qMin(width, 90 * metrics.averageCharWidth()));
    m_list->setCurrentItem(m_list->topLevelItem(0));
    m_list->installEventFilter(this);
    // Qt tells a reader of the current row only when it changes, not when the list is entered.
    CurrentItemAnnouncer::Install(m_list);
    // Enter goes to the dialog, which recovers the row chosen; a double click does too.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &RecoveryChoice::Positive);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RecoveryChoice::DescribeCurrent);

    const auto button = [this](const char *name, const QString &text) {
        auto *pushButton = new QPushButton(text, this);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->installEventFilter(this);
        m_buttons.append(pushButton);
        return pushButton;
    };
    m_recover = button("btnRecover", tr("Recover"));
    m_discard = button("btnDiscard", tr("Discard"));
    QPushButton *discardAll = button("btnDiscardAll", tr("Discard all"));
    QPushButton *later = button("btnLater", tr("Later"));
    connect(m_recover, &QPushButton::clicked, this, &RecoveryChoice::Positive);
    connect(m_discard, &QPushButton::clicked, this, &RecoveryChoice::discardCurrent);
    connect(discardAll, &QPushButton::clicked, this, &RecoveryChoice::discardAll);
    connect(later, &QPushButton::clicked, this, &RecoveryChoice::Neutral);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : qAsConst(m_buttons))
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // Only the buttons discard: the overlay's close button keeps the files, as Later does.
    SetCloseButtonState(DialogNeutral);
    setFocusProxy(m_list);
    ShowAsDefault(m_recover);
    DescribeCurrent();
}

int RecoveryChoice::CurrentRow() const
{
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

void RecoveryChoice::RemoveRow(int row)
{
    delete m_list->takeTopLevelItem(row);
    if (m_list->topLevelItemCount() == 0)
        Neutral();
}

bool RecoveryChoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            discardCurrent();
            return true;
        }
        if (event->type() == QEvent::FocusIn)
            ShowAsDefault(m_recover);
    } else if (event->type() == QEvent::FocusIn) {
        ShowAsDefault(static_cast<QPushButton *>(watched));
    }
    return WidgetOverlayContent::eventFilter(watched, event);
}

void RecoveryChoice::discardCurrent()
{
    const int row = CurrentRow();
    if (row >= 0)
        emit DiscardRequested(row);
}

void RecoveryChoice::discardAll()
{
    const int count = m_list->topLevelItemCount();
    auto *question =
        new DialogQuestion(this,
                           tr("Discard %n unsaved copies? This cannot be undone.", nullptr, count),
                           tr("Discard all"), DialogQuestion::IconWarning, tr("Cancel"));
    // Over this list, which waits for its own answer meanwhile.
    const QPointer<RecoveryChoice> self(this);
    if (ShowOverlayModal(this, question, true, tr("Discard all"))
            == WidgetOverlayContent::DialogPositive
        && self && !IsFinished())
        Negative();
}

QString RecoveryChoice::RowText(const QTreeWidgetItem *item) const
{
    QStringList columns;
    for (int column = 0; column < m_list->columnCount(); ++column)
        columns.append(tr("%1: %2").arg(m_list->headerItem()->text(column), item->text(column)));
    return columns.join(QStringLiteral(", "));
}

void RecoveryChoice::DescribeCurrent()
{
    const QTreeWidgetItem *current = m_list->currentItem();
    const QString row = current ? RowText(current) : QString();
    m_recover->setAccessibleDescription(row);
    m_discard->setAccessibleDescription(row);
}

void RecoveryChoice::ShowAsDefault(QPushButton *button)
{
    ShowAsDefaultButton(button, m_buttons);
}
