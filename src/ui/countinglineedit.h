#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class CountingLineEdit;
}

// Line edit with a live "length/maximum" counter beside it.
class CountingLineEdit : public QWidget
{
    Q_OBJECT
    // What a screen reader says of the text (the field's label).
    Q_PROPERTY(QString fieldName READ FieldName WRITE SetFieldName)

public:
    explicit CountingLineEdit(QWidget *parent = nullptr);
    ~CountingLineEdit() override;

    QString text() const;
    void setText(const QString &text);
    int maxLength() const;
    void setMaxLength(int length);
    int cursorPosition() const;
    void setCursorPosition(int position);

    QString FieldName() const;
    void SetFieldName(const QString &name);

    void UpdateCounter(const QString &text);
    QString CounterText() const;

signals:
    void textChanged(const QString &text);
    void editingFinished();

private slots:
    void on_lineEdit_textChanged(const QString &arg1);
    void on_lineEdit_editingFinished();

private:
    std::unique_ptr<Ui::CountingLineEdit> m_ui;
};
