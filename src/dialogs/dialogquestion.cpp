#include "dialogquestion.h"
#include "ui_dialogquestion.h"

#include <QPixmap>
#include <QStyle>

namespace {

// Picture of each icon kind from IconInformation on.
const char *const IconPaths[] = {
    ":/icons/resources/icons/info.png",
    ":/icons/resources/icons/warning.png",
    ":/icons/resources/icons/critical.png",
    ":/icons/resources/icons/question.png",
};

// The property that the style sheets give the default button's look by.
const char *const DefaultLook = "DefaultAction";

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
    m_ui->btnPositive->setText(positive);
    ShowIfText(m_ui->btnNegative, negative);
    ShowIfText(m_ui->btnNeutral, neutral);
    if (icon == IconNone)
        m_ui->icon->hide();
    else if (icon >= IconInformation && icon <= IconQuestion)
        m_ui->icon->SetPixmap(QPixmap(QString::fromLatin1(IconPaths[icon - IconInformation])));
    for (QPushButton *button : {m_ui->btnPositive, m_ui->btnNegative, m_ui->btnNeutral})
        button->installEventFilter(this);
}

DialogQuestion::~DialogQuestion() = default;

bool DialogQuestion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        ShowAsDefault(static_cast<QPushButton *>(watched));
    return WidgetOverlayContent::eventFilter(watched, event);
}

void DialogQuestion::ShowAsDefault(QPushButton *button)
{
    for (QPushButton *each : {m_ui->btnPositive, m_ui->btnNegative, m_ui->btnNeutral}) {
        const bool isDefault = each == button;
        if (each->property(DefaultLook).toBool() == isDefault)
            continue;
        each->setProperty(DefaultLook, isDefault);
        // The style sheet reads the property when the button is polished.
        each->style()->unpolish(each);
        each->style()->polish(each);
    }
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
