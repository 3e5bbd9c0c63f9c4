#pragma once

#include <memory>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class MenuPopup;

namespace Ui {
class WidgetBytePicker;
}

// Editor of one byte value: a spin box, a preview of the value's character or image and a
// button that opens a grid of values to pick from.
class WidgetBytePicker : public QWidget
{
    Q_OBJECT
    // What a screen reader says of the value (the field's label) and of its column.
    Q_PROPERTY(QString fieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString fieldDescription READ FieldDescription WRITE SetFieldDescription)

public:
    explicit WidgetBytePicker(QWidget *parent = nullptr);
    ~WidgetBytePicker() override;

    int Value() const;
    // Ignored while the user is typing in the spin box.
    void SetValue(int value);
    // Also while the keyboard is on the value (an undo from there), unless it shows the value
    // already: what the user is typing stays as typed.
    void ShowChangedValue(int value);
    void SetHex(bool hex);
    bool IsHex() const { return m_hex; }
    void SetMap(const QMap<int, QString> &images);

    // True while a change made by SetValue is being reported, so that a slot connected to
    // ValueChanged can tell it from an edit by the user.
    bool IsSettingValue() const { return m_settingValue; }

    QString FieldName() const;
    void SetFieldName(const QString &name);
    // Pairs the pickers of the two bytes of one field (a unit): while the second is shown, each
    // value is named after the field and its place in it.
    static void PairBytes(WidgetBytePicker *first, WidgetBytePicker *second);
    // Lets the value's description say the character that the preview shows.
    void SetPreviewDescribes(bool describes);
    QString FieldDescription() const;
    void SetFieldDescription(const QString &description);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every change of the value, whoever made it.
    void ValueChanged(int value, WidgetBytePicker *widget);
    // Only the changes made by the user (typing, arrows, wheel, a pick in the popup).
    void ValueEdited(int value, WidgetBytePicker *widget);

private slots:
    void on_sbxValue_valueChanged(int value);
    void on_btnBytePicker_clicked();
    void onClicked(int index);
    void onCloseClicked();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Place of the picker in a pair of bytes.
    enum class Place { Alone, First, Second };

    void UpdatePreview(int value);
    void NameButton();
    void NameValue();
    void DescribeValue();
    // The button tells a reader the value just picked, once the keyboard is back on it.
    void AnnouncePick();

    std::unique_ptr<Ui::WidgetBytePicker> m_ui;
    bool m_hex = true;
    QPointer<MenuPopup> m_popup;
    QMap<int, QString> m_images;
    bool m_settingValue = false;
    QString m_fieldName;
    QString m_fieldDescription;
    Place m_place = Place::Alone;
    QPointer<WidgetBytePicker> m_partner;
    bool m_previewDescribes = false;
    bool m_picked = false;
};
