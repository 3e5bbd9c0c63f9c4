#include "dialogquestion.h"
#include "ui_dialogquestion.h"

#include <QPixmap>

#include "ui/accessible/accessiblemessage.h"
#include "ui/messagearea.h"
#include "ui/uiutils.h"

namespace {

// Picture of each icon kind from IconInformation on.
const char *const IconPaths[] = {
    ":/icons/resources/icons/info.png",
    ":/icons/resources/icons/warning.png",
    ":/icons/resources/icons/critical.png",
    ":/icons/resources/icons/question.png",
};

void ShowIfText(QPushButton *button, const QString &text)
{
    button->setText(text);
    button->setVisible(!text.isEmpty());
}

} // namespace

DialogQuestion::DialogQuestion(QWidget *parent, const QString &message, const QString &positive,
                               int icon, const QString &negative, const QString &neutral)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::DialogQuestion>())
{
    m_ui->setupUi(this);
    // Messages carry outside text (file and profile names); never read it as markup.
    m_ui->label->setTextFormat(Qt::PlainText);
    m_ui->label->setText(message);
    // A screen reader reads the message when the dialog opens, and an error list by lines.
    setAccessibleDescription(message);
    AccessibleMessage::Mark(m_ui->label);
    m_message = message;
    // A message taller than the room there is (a long list of errors) scrolls.
    auto *area = new MessageArea(m_ui->widget_2);
    delete m_ui->verticalLayout_3->replaceWidget(m_ui->label, area);
    area->setWidget(m_ui->label);
    m_ui->btnPositive->setText(positive);
    ShowIfText(m_ui->btnNegative, negative);
    ShowIfText(m_ui->btnNeutral, neutral);
    if (icon == IconNone)
        m_ui->icon->hide();
    else if (icon >= IconInformation && icon <= IconQuestion)
        m_ui->icon->SetPixmap(QPixmap(QString::fromLatin1(IconPaths[icon - IconInformation])));
    for (QPushButton *button : {m_ui->btnPositive, m_ui->btnNegative, m_ui->btnNeutral}) {
        button->installEventFilter(this);
        area->ScrollByKeysOf(button);
    }
}

DialogQuestion::~DialogQuestion() = default;

void DialogQuestion::SetMessageName(const QString &name)
{
    m_name = name;
    const QString full = m_message.arg(name);
    m_ui->label->setToolTip(full);
    m_ui->label->setAccessibleDescription(full);
    setAccessibleDescription(full);
    // The whole width the dialog may take, before the name gives way.
    setMinimumWidth(maximumWidth());
    m_ui->label->installEventFilter(this);
    ShowMessage();
}

void DialogQuestion::ShowMessage()
{
    const int width = m_ui->label->contentsRect().width();
    m_ui->label->setText(
        m_message.arg(m_ui->label->fontMetrics().elidedText(m_name, Qt::ElideMiddle, width)));
}

bool DialogQuestion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->label) {
        if (event->type() == QEvent::Resize)
            ShowMessage();
    } else if (event->type() == QEvent::FocusIn) {
        ShowAsDefault(static_cast<QPushButton *>(watched));
    }
    return WidgetOverlayContent::eventFilter(watched, event);
}

void DialogQuestion::ShowAsDefault(QPushButton *button)
{
    ShowAsDefaultButton(button, {m_ui->btnPositive, m_ui->btnNegative, m_ui->btnNeutral});
}

void DialogQuestion::on_btnPositive_clicked()
{
    Positive();
}

void DialogQuestion::on_btnNegative_clicked()
{
    Negative();
}

void DialogQuestion::on_btnNeutral_clicked()
{
    Neutral();
}
