#include "widgetbytepicker.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include "ui/customaction.h"
#include "ui/popuppanel.h"
#include "ui/uiutils.h"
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
    // One decoded image for every picker of the editor, not one each.
    m_ui->btnBytePicker->setIcon(SharedIcon(QStringLiteral(":/icons/resources/icons/letter.png")));
    // Tab and a click land on the value; the button follows it in the Tab order.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_ui->sbxValue);
    NameButton();
    m_ui->btnBytePicker->installEventFilter(this);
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

void WidgetBytePicker::ShowChangedValue(int value)
{
    if (value == Value())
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
    DescribeValue();
}

QString WidgetBytePicker::FieldName() const
{
    return m_fieldName;
}

void WidgetBytePicker::SetFieldName(const QString &name)
{
    m_fieldName = name;
    SetAccessibleDescription(m_ui->btnBytePicker, name);
    NameValue();
}

QString WidgetBytePicker::FieldDescription() const
{
    return m_fieldDescription;
}

void WidgetBytePicker::SetFieldDescription(const QString &description)
{
    m_fieldDescription = description;
    DescribeValue();
}

void WidgetBytePicker::PairBytes(WidgetBytePicker *first, WidgetBytePicker *second)
{
    first->m_place = Place::First;
    first->m_partner = second;
    second->m_place = Place::Second;
    second->m_partner = first;
    // The first byte's name follows whether the second is shown.
    second->installEventFilter(first);
    first->NameValue();
    second->NameValue();
}

void WidgetBytePicker::SetPreviewDescribes(bool describes)
{
    m_previewDescribes = describes;
    DescribeValue();
}

void WidgetBytePicker::NameValue()
{
    QString name = m_fieldName;
    if (m_place == Place::Second)
        name = tr("%1 second byte").arg(m_fieldName);
    else if (m_place == Place::First && m_partner && !m_partner->isHidden())
        name = tr("%1 first byte").arg(m_fieldName);
    SetAccessibleName(m_ui->sbxValue, name);
}

void WidgetBytePicker::DescribeValue()
{
    QStringList parts;
    if (!m_fieldDescription.isEmpty())
        parts.append(m_fieldDescription);
    const int value = Value();
    if (m_previewDescribes) {
        const QString character = WidgetBytePickerTab::SpokenShown(value, m_images);
        if (!character.isEmpty())
            parts.append(character);
    }
    SetAccessibleDescription(m_ui->sbxValue, parts.join(QLatin1String(", ")));
}

bool WidgetBytePicker::eventFilter(QObject *watched, QEvent *event)
{
    // The pick has been told: the button is again described by its field alone once the
    // keyboard leaves it for another field (not for the popup, which the button still names).
    if (watched == m_ui->btnBytePicker && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        SetAccessibleDescription(m_ui->btnBytePicker, m_fieldName);
    if (watched == m_partner
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        NameValue();
    return QWidget::eventFilter(watched, event);
}

void WidgetBytePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        NameButton();
        NameValue();
        DescribeValue();
    }
    QWidget::changeEvent(event);
}

void WidgetBytePicker::NameButton()
{
    // The button shows only a letter: it is named after the popup that it opens.
    SetAccessibleName(m_ui->btnBytePicker, tr("Byte picker"));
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
    DescribeValue();
    emit ValueChanged(value, this);
    if (!m_settingValue)
        emit ValueEdited(value, this);
}

void WidgetBytePicker::on_btnBytePicker_clicked()
{
    delete m_popup;
    m_popup = new PopupPanel(this);
    m_popup->setAccessibleName(tr("Byte picker"));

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

    m_picked = false;
    m_popup->Exec(m_ui->btnBytePicker->mapToGlobal(QPoint(0, 0)));
    if (m_picked)
        AnnouncePick();
}

void WidgetBytePicker::AnnouncePick()
{
    // A reader says a changed description of the focused button: the field and its new value.
    if (!m_ui->btnBytePicker->hasFocus())
        return;
    const QString value = WidgetBytePickerTab::ValueName(Value(), m_images);
    m_ui->btnBytePicker->setAccessibleDescription(
        m_fieldName.isEmpty() ? value : tr("%1 %2").arg(m_fieldName, value));
}

void WidgetBytePicker::onClicked(int index)
{
    if (m_popup)
        m_popup->close();
    m_ui->sbxValue->setValue(index);
    m_picked = true;
}

void WidgetBytePicker::onCloseClicked()
{
    if (m_popup)
        m_popup->close();
}
