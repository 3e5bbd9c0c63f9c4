#pragma once

#include <memory>

#include <QMap>
#include <QString>

#include "ui/widgetcustomaction.h"

namespace Ui {
class WidgetBytePickerAction;
}

// The page of the byte picker's popup: the value grid with its DEC/HEX and page buttons.
class WidgetBytePickerAction : public WidgetCustomAction
{
    Q_OBJECT

public:
    explicit WidgetBytePickerAction(QWidget *parent = nullptr);
    ~WidgetBytePickerAction() override;

    void SetValue(bool hex, int value);
    void SetMap(const QMap<int, QString> &images);
    void SetHex(bool hex);
    void SetPage(int page);
    // Gives the keyboard to the grid, on the cell of the value shown.
    void FocusGrid();

    bool IsHex() const { return m_hex; }
    int Page() const { return m_page; }

signals:
    void Clicked(int index);

protected:
    // Tab and Shift+Tab go round the grid and the buttons; the menu would take them away.
    bool focusNextPrevChild(bool next) override;

private slots:
    void onClick(int index);
    void on_btnDec_clicked();
    void on_btnHex_clicked();
    void on_btnQuarter0_clicked();
    void on_btnQuarter1_clicked();

private:
    std::unique_ptr<Ui::WidgetBytePickerAction> m_ui;
    bool m_hex = false;
    int m_page = 0;
    int m_pageSize = 128;
};
