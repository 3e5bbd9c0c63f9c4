#pragma once

#include <array>

#include <QVector>

class FieldBindings;
class Protocol;
class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;

// What each configuration page shows of itself, found from the profile: the panels of the kind
// in force, the rows that a count or a choice brings up, the parts that only an own profile or
// a device with traffic lights has, and the bit-field rows of the decimal bytes. One step lays
// out a page as it is loaded and again after every change of the profile, so that no panel
// waits for a widget's signal.
class PageLayout
{
public:
    // A page is laid out as it is loaded, after a change of the profile, or before any profile
    // is loaded, as its widgets show the form's values.
    enum class Occasion { Load, Change, Form };

    // What a layout rule reads: the profile, the page's marker and what the page's widgets show
    // of the profile (FieldBindings::Shown), or show now before any profile is loaded.
    struct View
    {
        const Protocol &profile;
        int m;
        Occasion occasion;
        const FieldBindings &bindings;

        int Shown(int field) const;
        int Stored(int field) const;
    };

    // Finds the laid-out widgets among the form's children.
    PageLayout(const QWidget *form, const FieldBindings &bindings);

    // Lays out the page of m as the profile holds it; any value without a page lays out
    // nothing.
    void LayOut(const Protocol &profile, int m, Occasion occasion) const;
    // Lays out the pages that hide a part for some values as the form's widgets show them.
    void LayOutForm(const Protocol &profile) const;
    // Lays out the pages after a change of the field made on m: the page shown (of the marker
    // shown) and every other page that shows the field; a page that several markers share (the
    // byte markers, the reactions) only while one of them is shown on it.
    void LayOutChange(const Protocol &profile, int field, int m, int shown) const;
    // The bit-field rows and labels of the decimal bytes for a bit length of 2 or 3, and the
    // bit position's maximum, which keeps the bit field inside its byte.
    void ShowBitFieldLength(int bitLength) const;

private:
    const FieldBindings &m_bindings;
    // The widget of each rule, in the rules' order.
    QVector<QWidget *> m_widgets;
    QWidget *m_olderBitFields;
    QSpinBox *m_bitPosition;
    std::array<QLabel *, 4> m_bitLabels;
    std::array<QComboBox *, 4> m_bitFields;
};
