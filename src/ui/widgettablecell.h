#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
class WidgetTableCell;
}

// One row of the editor's data list: a bold title, an optional subtitle and an optional
// action button; or, as the list's add row, only a large add button.
class WidgetTableCell : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetTableCell(int type, QWidget *parent = nullptr);
    ~WidgetTableCell() override;

    void SetText(const QString &text, const QString &subtext);
    QString Text() const;
    // What a screen reader says of the row: its texts, or the add button's name.
    QString AccessibleText() const;
    void SetAction(const QString &icon, const QString &toolTip);
    void SetAddButton(const QString &icon);
    int Type() const { return m_type; }
    // The row's buttons in their Tab order, shown or not.
    QList<QWidget *> FocusButtons() const;

signals:
    void ButtonClicked(int id);

private slots:
    void on_btnAction_clicked();
    void on_btnAction2_clicked();

private:
    std::unique_ptr<Ui::WidgetTableCell> m_ui;
    int m_type = -1;
};
