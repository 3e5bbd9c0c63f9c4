#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QVariant>
#include <QVector>

#include "model/marker.h"

class Protocol;
class QWidget;
class WidgetBytePicker;

// The markers whose pages show a widget: the frame parts 0 to 15 and the general pages.
class MarkerSet
{
public:
    constexpr MarkerSet(std::initializer_list<Marker> markers)
    {
        for (Marker m : markers)
            m_bits |= bit(m);
    }
    constexpr bool contains(int m) const { return (m_bits & bit(m)) != 0; }

private:
    static constexpr quint32 bit(int m)
    {
        if (m >= MarkerStart && m <= MarkerBidirectional)
            return 1u << m;
        if (m >= MarkerProtocolData && m <= MarkerOtherSettings)
            return 1u << (m - MarkerProtocolData + MarkerBidirectional + 1);
        return 0;
    }

    quint32 m_bits = 0;
};

// How a widget shows a stored value; a load and a shown change convert alike.
enum class WidgetKind {
    Spin,              // QSpinBox, the value
    Picker,            // WidgetBytePicker, the value
    Combo,             // QComboBox, the value as the index
    KindCombo,         // QComboBox, the index of the kind (KindIndex)
    BaudCombo,         // QComboBox, BaudRateIndex
    UnitCombo,         // QComboBox, UnitIndex
    StateCombo,        // QComboBox, 1 when the value is true
    InverseStateCombo, // QComboBox, 0 when the value is true
    Check,             // QAbstractButton, checked when true
    Brightness,        // QSpinBox, the step in percent
    Text,              // QLineEdit, the value as text
    ByteText,          // CountingLineEdit, the stored bytes as text (ByteText)
    Address,           // QLineEdit, the stored bytes as a dotted address (AddressText)
    IgnoredCount,      // WidgetIgnoredBytes, the cell count
    IgnoredFlags,      // WidgetIgnoredBytes, the flags
    FrameLength,       // WidgetBidirectionalFrame, the length; a load sets it with the bytes
    FrameBytes,        // WidgetBidirectionalFrame, the bytes
};

// Whether a shown change sets the widget for whichever marker it was made on, or only for the
// markers of the widget's own pages (the copies on "Other settings").
enum class ShownFor { AnyMarker, OwnMarkers };

// One widget that shows one field: a page load sets it from the profile when one of its
// markers' pages is loaded, a shown change when a change of the field is executed, undone or
// redone.
struct FieldBinding
{
    const char *object; // the form object
    int field;          // ProtocolField
    MarkerSet markers;  // the pages that load it, read with that page's marker
    int index;          // the element of the field that a load reads
    WidgetKind kind;
    ShownFor shown = ShownFor::AnyMarker;
    // Null, or whether a page load sets the widget at all.
    bool (*loadedIf)(const Protocol &profile, int m) = nullptr;
};

// The road of a value between the editor's widgets and the profile: the table of which widget
// shows which field, the widgets found by it on the form, and the conversion both ways.
class FieldBindings
{
public:
    // Every widget of the editor that shows a field, in the order in which a page load and a
    // shown change set them.
    static const std::vector<FieldBinding> &Rows();

    // Finds the widget of each row among the form's children.
    explicit FieldBindings(const QWidget *form);

    // Sets the widgets of m's page from the profile; afterRow runs after each row's widget.
    void FillPage(const Protocol &profile, int m,
                  const std::function<void(const FieldBinding &row)> &afterRow) const;
    // Sets the widgets that show the written value of the field for a change made on m, at
    // the element index; a text field keeps its caret.
    void ShowChange(const QVariant &value, int field, int m, int index) const;

    // A field change as an edit of a bound widget makes it.
    struct Change
    {
        int field;
        int index;
        QVariant value;
        bool typed; // a text field's, inside the macro of its keystrokes
    };
    // The change of the widget's field from what its edit signal carries: the number, the
    // check state or the text. None for a widget whose handler converts by itself: where it
    // does more than forward (a layout step, a mirrored widget), where its widget has two rows
    // (the ignored bytes, the bidirectional frames), where not every value is stored (a partly
    // typed address; the net state, which only mirrors the gross one) and for the status
    // messages of the other settings, which are not bound.
    std::optional<Change> ChangeOf(const QWidget *widget, const QVariant &shown) const;

    // The byte pickers among the bound widgets.
    QList<WidgetBytePicker *> BytePickers() const;

private:
    // Sets one bound widget from a stored value.
    static void ShowValue(const FieldBinding &row, QWidget *widget, const QVariant &value,
                          bool keepCaret);

    // The widget of each row of Rows(), in its order.
    QVector<QWidget *> m_widgets;
    // The first row of each bound widget, by widget.
    QHash<const QWidget *, int> m_rows;
};
