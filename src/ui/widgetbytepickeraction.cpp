#include "widgetbytepickeraction.h"

#include <QApplication>

#include "ui/accessible/accessiblechoicebutton.h"
#include "ui_widgetbytepickeraction.h"

WidgetBytePickerAction::WidgetBytePickerAction(QWidget *parent)
    : WidgetCustomAction(parent)
    , m_ui(std::make_unique<Ui::WidgetBytePickerAction>())
{
    m_ui->setupUi(this);
    // Only the look tells the chosen mode and range: two choices, each of two, named.
    m_ui->widget_2->setAccessibleName(tr("Number format"));
    m_ui->widget_4->setAccessibleName(tr("Range"));
    for (ToolButtonMenu *choice :
         {m_ui->btnDec, m_ui->btnHex, m_ui->btnQuarter0, m_ui->btnQuarter1})
        AccessibleChoiceButton::Mark(choice);
    SetHex(false);
    m_ui->btnQuarter0->Select();
    connect(m_ui->wdtBytePicker, &WidgetBytePickerTab::Clicked, this,
            &WidgetBytePickerAction::onClick);
    connect(m_ui->wdtBytePicker, &WidgetBytePickerTab::OffsetMoved, this,
            [this](int offset) { SetPage(offset / m_pageSize); });
}

WidgetBytePickerAction::~WidgetBytePickerAction() = default;

void WidgetBytePickerAction::SetValue(bool hex, int value)
{
    const int page = value / m_pageSize;
    m_ui->wdtBytePicker->SetCurrent(value % m_pageSize);
    if (hex == m_hex && page == m_page)
        return;
    SetHex(hex);
    SetPage(page);
}

void WidgetBytePickerAction::FocusGrid()
{
    m_ui->wdtBytePicker->setFocus(Qt::PopupFocusReason);
}

bool WidgetBytePickerAction::focusNextPrevChild(bool next)
{
    const QWidgetList stops = {m_ui->wdtBytePicker, m_ui->btnDec, m_ui->btnHex, m_ui->btnQuarter0,
                               m_ui->btnQuarter1};
    const int at = stops.indexOf(QApplication::focusWidget());
    const int count = stops.size();
    const int to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void WidgetBytePickerAction::SetMap(const QMap<int, QString> &images)
{
    m_ui->wdtBytePicker->SetMap(images);
}

void WidgetBytePickerAction::SetHex(bool hex)
{
    m_hex = hex;
    if (hex) {
        m_ui->btnDec->Deselect();
        m_ui->btnHex->Select();
        m_ui->btnQuarter0->setText(tr("0-7F"));
        m_ui->btnQuarter1->setText(tr("80-FF"));
    } else {
        m_ui->btnDec->Select();
        m_ui->btnHex->Deselect();
        m_ui->btnQuarter0->setText(tr("0-127"));
        m_ui->btnQuarter1->setText(tr("128-255"));
    }
    m_ui->wdtBytePicker->SetHex(hex);
}

void WidgetBytePickerAction::SetPage(int page)
{
    m_page = page;
    m_ui->btnQuarter0->Deselect();
    m_ui->btnQuarter1->Deselect();
    if (page == 0)
        m_ui->btnQuarter0->Select();
    else if (page == 1)
        m_ui->btnQuarter1->Select();
    m_ui->wdtBytePicker->SetOffset(m_pageSize * page);
}

void WidgetBytePickerAction::onClick(int index)
{
    emit Clicked(index);
}

void WidgetBytePickerAction::on_btnDec_clicked()
{
    SetHex(false);
}

void WidgetBytePickerAction::on_btnHex_clicked()
{
    SetHex(true);
}

void WidgetBytePickerAction::on_btnQuarter0_clicked()
{
    SetPage(0);
}

void WidgetBytePickerAction::on_btnQuarter1_clicked()
{
    SetPage(1);
}
