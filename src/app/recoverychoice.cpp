#include "app/recoverychoice.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    // Enter goes to the dialog, which recovers the row chosen; a double click does too.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &RecoveryChoice::Positive);

    const auto button = [this](const char *name, const QString &text) {
        auto *pushButton = new QPushButton(text, this);
        pushButton->setObjectName(QLatin1String(name));
        return pushButton;
    };
    QPushButton *recover = button("btnRecover", tr("Recover"));
    QPushButton *discard = button("btnDiscard", tr("Discard"));
    QPushButton *discardAll = button("btnDiscardAll", tr("Discard all"));
    QPushButton *later = button("btnLater", tr("Later"));
    connect(recover, &QPushButton::clicked, this, &RecoveryChoice::Positive);
    connect(discard, &QPushButton::clicked, this, &RecoveryChoice::discardCurrent);
    connect(discardAll, &QPushButton::clicked, this, &RecoveryChoice::Negative);
    connect(later, &QPushButton::clicked, this, &RecoveryChoice::Neutral);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {recover, discard, discardAll, later})
        buttons->addWidget(each);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // Only the buttons discard: the overlay's close button keeps the files, as Later does.
    SetCloseButtonState(DialogNeutral);
    setFocusProxy(m_list);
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
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        discardCurrent();
        return true;
    }
    return WidgetOverlayContent::eventFilter(watched, event);
}

void RecoveryChoice::discardCurrent()
{
    const int row = CurrentRow();
    if (row >= 0)
        emit DiscardRequested(row);
}
