#pragma once

#include <array>
#include <memory>

#include <QVector>
#include <QWidget>

class WidgetBytePicker;

namespace Ui {
class WidgetBidirectionalFrame;
}

// Editor of one query or receipt frame of the bidirectional mode: a length of 1 to 10 and
// one byte picker per byte, of which only the first length are shown.
class WidgetBidirectionalFrame : public QWidget
{
    Q_OBJECT
    // What a screen reader says of the frame (its group's title), after each field's own name.
    Q_PROPERTY(QString fieldName READ FieldName WRITE SetFieldName)

public:
    static constexpr int MaxLength = 10;

    explicit WidgetBidirectionalFrame(QWidget *parent = nullptr);
    ~WidgetBidirectionalFrame() override;

    QVector<char> GetData() const;
    int Length() const;
    WidgetBytePicker *Picker(int index) const;
    void SetValue(int index, char value);
    void SetData(int length, const QVector<char> &data);
    void SetLength(int length);

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);

signals:
    void DataChanged(int index, char data);
    void LengthChanged(int length);

private slots:
    void onValueChanged(char value, WidgetBytePicker *widget);
    void on_sbxLength_valueChanged(int arg1);

protected:
    void changeEvent(QEvent *event) override;

private:
    void NamePickers();

    std::unique_ptr<Ui::WidgetBidirectionalFrame> m_ui;
    QString m_fieldName;
    std::array<WidgetBytePicker *, MaxLength> m_pickers{};
};
