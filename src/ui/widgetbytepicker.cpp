#include "widgetbytepicker.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "ui/customaction.h"
#include "ui/menupopup.h"
#include "ui/widgetbytepickeraction.h"
#include "ui/widgetbytepickertab.h"
#include "ui/widgetheaderaction.h"
#include "ui_widgetbytepicker.h"

namespace {
constexpr int MinimumPreviewSide = 16;
}

WidgetBytePicker::WidgetBytePicker(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WidgetBytePicker>())
{
    m_ui->setupUi(this);
    // Tab and a click land on the value; the button follows it in the Tab order.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_ui->sbxValue);
    NameButton();
    UpdatePreview(Value());
    SetHex(true);
}

WidgetBytePicker::~WidgetBytePicker() = default;

int WidgetBytePicker::Value() const
{
    return m_ui->sbxValue->value();
}

void WidgetBytePicker::SetValue(int value)
{
    if (m_ui->sbxValue->hasFocus())
        return;
    m_settingValue = true;
    m_ui->sbxValue->setValue(value);
    m_settingValue = false;
}

void WidgetBytePicker::SetHex(bool hex)
{
    m_hex = hex;
    m_ui->sbxValue->SetHex(hex);
}

void WidgetBytePicker::SetMap(const QMap<int, QString> &images)
{
    m_images = images;
}

QString WidgetBytePicker::FieldName() const
{
    return m_ui->sbxValue->accessibleName();
}

void WidgetBytePicker::SetFieldName(const QString &name)
{
    m_ui->sbxValue->setAccessibleName(name);
    m_ui->btnBytePicker->setAccessibleDescription(name);
}

QString WidgetBytePicker::FieldDescription() const
{
    return m_ui->sbxValue->accessibleDescription();
}

void WidgetBytePicker::SetFieldDescription(const QString &description)
{
    m_ui->sbxValue->setAccessibleDescription(description);
}

void WidgetBytePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        NameButton();
    QWidget::changeEvent(event);
}

void WidgetBytePicker::NameButton()
{
    // The button shows only a letter: it is named after the popup that it opens.
    m_ui->btnBytePicker->setAccessibleName(tr("Byte picker"));
}

QSize WidgetBytePicker::sizeHint() const
{
    return QSize(114, 23);
}

QSize WidgetBytePicker::minimumSizeHint() const
{
    return sizeHint();
}

void WidgetBytePicker::UpdatePreview(int value)
{
    QLabel *label = m_ui->lblValueCharacter;
    const auto image = m_images.constFind(value);
    if (image != m_images.constEnd()) {
        // A label that has not been laid out yet still gets a picture of the image's size.
        const QSize size(qMax(label->width() - 2, MinimumPreviewSide),
                         qMax(label->height() - 2, MinimumPreviewSide));
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        WidgetBytePickerTab::DrawImage(painter, pixmap.rect(), image.value(),
                                       label->palette().color(QPalette::Text));
        painter.end();
        label->setPixmap(pixmap);
    } else if (WidgetBytePickerTab::HasCharacter(value)) {
        label->setText(QString(QChar(value)));
    } else {
        label->setText(QStringLiteral(" "));
    }
}

void WidgetBytePicker::on_sbxValue_valueChanged(int value)
{
    UpdatePreview(value);
    emit ValueChanged(value, this);
    if (!m_settingValue)
        emit ValueEdited(value, this);
}

void WidgetBytePicker::on_btnBytePicker_clicked()
{
    delete m_popup;
    m_popup = new MenuPopup(this);

    auto *header = new WidgetHeaderAction(
        tr("Byte picker"), QPixmap(QStringLiteral(":/icons/resources/icons/letter.png")), m_popup);
    connect(header, &WidgetHeaderAction::CloseClicked, this, &WidgetBytePicker::onCloseClicked);
    m_popup->addAction(new CustomAction(header, m_popup));

    auto *page = new WidgetBytePickerAction(m_popup);
    page->SetValue(m_hex, Value());
    page->SetMap(m_images);
    connect(page, &WidgetBytePickerAction::Clicked, this, &WidgetBytePicker::onClicked);
    m_popup->addAction(new CustomAction(page, m_popup));
    page->FocusGrid();

    m_popup->Exec(m_ui->btnBytePicker->mapToGlobal(QPoint(0, 0)));
}

void WidgetBytePicker::onClicked(int index)
{
    if (m_popup)
        m_popup->close();
    m_ui->sbxValue->setValue(index);
}

void WidgetBytePicker::onCloseClicked()
{
    if (m_popup)
        m_popup->close();
}
