#include "widgetbidirectionalframe.h"

#include <QEvent>

#include "ui/uiutils.h"
#include "ui/widgetbytepicker.h"
#include "ui_widgetbidirectionalframe.h"

namespace {
bool IsValidLength(int length)
{
    return length >= 1 && length <= WidgetBidirectionalFrame::MaxLength;
}

// The byte's eight bits as 0 to 255, whatever the signedness of char.
int ByteValue(char value)
{
    return static_cast<unsigned char>(value);
}
} // namespace

WidgetBidirectionalFrame::WidgetBidirectionalFrame(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WidgetBidirectionalFrame>())
{
    m_ui->setupUi(this);
    for (auto &picker : m_pickers) {
        picker = new WidgetBytePicker(this);
        connect(picker, &WidgetBytePicker::ValueChanged, this,
                &WidgetBidirectionalFrame::onValueChanged);
        m_ui->wdtBytes->addWidget(picker);
    }
    // Tab lands on the length; the pickers follow it in the Tab order.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_ui->sbxLength);
    NamePickers();
}

WidgetBidirectionalFrame::~WidgetBidirectionalFrame() = default;

QVector<char> WidgetBidirectionalFrame::GetData() const
{
    QVector<char> data;
    const int length = Length();
    data.reserve(length);
    for (int i = 0; i < length; ++i)
        data.append(static_cast<char>(m_pickers[i]->Value()));
    return data;
}

int WidgetBidirectionalFrame::Length() const
{
    return m_ui->sbxLength->value();
}

WidgetBytePicker *WidgetBidirectionalFrame::Picker(int index) const
{
    if (index < 0 || index >= MaxLength)
        return nullptr;
    return m_pickers[index];
}

void WidgetBidirectionalFrame::SetValue(int index, char value)
{
    if (index < 0 || index >= MaxLength)
        return;
    m_pickers[index]->SetValue(ByteValue(value));
}

void WidgetBidirectionalFrame::SetData(int length, const QVector<char> &data)
{
    // Every picker takes its stored byte, hidden ones too, whatever the stored length: no
    // byte of the profile shown before may stay. Bytes missing from the data read as 0.
    for (int i = 0; i < MaxLength; ++i)
        m_pickers[i]->SetValue(i < data.size() ? ByteValue(data.at(i)) : 0);
    // A length the spin box cannot hold is shown clamped.
    m_ui->sbxLength->setValue(qBound(1, length, MaxLength));
}

void WidgetBidirectionalFrame::SetLength(int length)
{
    if (IsValidLength(length))
        m_ui->sbxLength->setValue(length);
}

void WidgetBidirectionalFrame::SetFieldName(const QString &name)
{
    m_fieldName = name;
    SetAccessibleDescription(m_ui->sbxLength, name);
    for (WidgetBytePicker *picker : m_pickers)
        picker->SetFieldDescription(name);
}

void WidgetBidirectionalFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        NamePickers();
    }
    QWidget::changeEvent(event);
}

void WidgetBidirectionalFrame::NamePickers()
{
    for (int i = 0; i < MaxLength; ++i)
        m_pickers[i]->SetFieldName(tr("Byte %1").arg(i + 1));
}

void WidgetBidirectionalFrame::onValueChanged(char value, WidgetBytePicker *widget)
{
    for (int i = 0; i < MaxLength; ++i) {
        if (m_pickers[i] == widget) {
            emit DataChanged(i, value);
            return;
        }
    }
}

void WidgetBidirectionalFrame::on_sbxLength_valueChanged(int arg1)
{
    for (int i = 0; i < MaxLength; ++i)
        m_pickers[i]->setVisible(i < arg1);
    emit LengthChanged(arg1);
}
