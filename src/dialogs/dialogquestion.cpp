#include "dialogquestion.h"
#include "ui_dialogquestion.h"

#include <QPixmap>

#include "ui/accessiblemessage.h"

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
    m_ui->btnPositive->setText(positive);
    ShowIfText(m_ui->btnNegative, negative);
    ShowIfText(m_ui->btnNeutral, neutral);
    if (icon == IconNone)
        m_ui->icon->hide();
    else if (icon >= IconInformation && icon <= IconQuestion)
        m_ui->icon->SetPixmap(QPixmap(QString::fromLatin1(IconPaths[icon - IconInformation])));
}

DialogQuestion::~DialogQuestion() = default;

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
