#pragma once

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
class PageSet
{
public:
    constexpr PageSet(std::initializer_list<Marker> markers)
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

// The pages by their markers, as the binding table and the page layout name them.
namespace Pages {
inline constexpr PageSet byteMarkers{MarkerNegative, MarkerMotion, MarkerOverload, MarkerUnderload,
                                     MarkerError,    MarkerFault,  MarkerNotReady};
inline constexpr PageSet statusMarkers{MarkerOverload, MarkerUnderload, MarkerError, MarkerFault,
                                       MarkerNotReady};
inline constexpr PageSet protocolData{MarkerProtocolData};
inline constexpr PageSet startBytes{MarkerStart};
inline constexpr PageSet fontBytes{MarkerFont};
inline constexpr PageSet unitBytes{MarkerUnits};
inline constexpr PageSet grossNet{MarkerGrossNet};
inline constexpr PageSet resultBytes{MarkerResult};
inline constexpr PageSet decimalBytes{MarkerDecimal};
inline constexpr PageSet resultAndDecimal{MarkerResult, MarkerDecimal};
inline constexpr PageSet requiredBytes{MarkerRequired};
inline constexpr PageSet displaySettings{MarkerDisplaySettings};
inline constexpr PageSet reactions{MarkerNoCommunication, MarkerResultZero};
inline constexpr PageSet resultZero{MarkerResultZero};
inline constexpr PageSet advertisingText{MarkerAdvertisingText};
inline constexpr PageSet bidirectional{MarkerBidirectional};
inline constexpr PageSet trafficLights{MarkerTrafficLights};
inline constexpr PageSet otherSettings{MarkerOtherSettings};
} // namespace Pages

// How a widget shows a stored value, and how its edit becomes one again; a load and a shown
// change convert alike, but for the user messages of the other settings.
enum class WidgetKind {
    Spin,              // QSpinBox, the value
    Slider,            // QAbstractSlider, the value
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
    MessageText,       // CountingLineEdit, loaded up to the first zero byte (StatusText),
                       // shown after a change as ByteText
    Address,           // QLineEdit, the stored bytes as a dotted address (AddressText); a
                       // partly typed address stores nothing
    IgnoredCount,      // WidgetIgnoredBytes, the cell count; not edited
    IgnoredFlags,      // WidgetIgnoredBytes, the flags
    FrameLength,       // WidgetBidirectionalFrame, the length; a load sets it with the bytes
    FrameBytes,        // WidgetBidirectionalFrame, the bytes
};

// Whether a shown change sets the widget for whichever marker it was made on, or only for the
// markers of the widget's own pages (the copies on "Other settings").
enum class ShownFor { AnyMarker, OwnMarkers };

// One widget that shows one field: a page load sets it from the profile when one of its
// markers' pages is loaded, a shown change when a change of the field is executed, undone or
// redone, and its edit writes the field back.
struct FieldBinding
{
    const char *object; // the form object
    int field;          // ProtocolField
    PageSet markers;    // the pages that load it, read with that page's marker
    int index;          // the element of the field that a load reads and an edit writes
    WidgetKind kind;
    ShownFor shown = ShownFor::AnyMarker;
    // Null, or whether a page load sets the widget at all (given the marker it reads).
    bool (*loadedIf)(const Protocol &profile, int m) = nullptr;
    // MarkerNone, or the marker whose field the widget shows and edits on every page (a user
    // message of the other settings); a shown change sets it for that marker only.
    int marker = MarkerNone;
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

    // Sets the widgets of m's page from the profile.
    void FillPage(const Protocol &profile, int m) const;
    // Sets the widgets that show the written value of the field for a change made on m, at
    // the element index; a text field keeps its caret.
    void ShowChange(const QVariant &value, int field, int m, int index) const;
    // Whether ShowChange sets a widget of page's for a change of the field made on m.
    bool ShowsChangeOn(int page, int field, int m) const;
    // The widget of m's page that shows the field (one not hidden by the page's layout before
    // others), null when the page has none.
    QWidget *WidgetOf(int field, int m) const;
    // The number that the widget of the field on m's page shows for the profile: the value,
    // index or check state, kept within the widget's range (a combo box without such an item
    // shows -1). m's page must have a widget of the field.
    int Shown(const Protocol &profile, int field, int m) const;
    // The number that the widget of the field on m's page shows now.
    int ShownNow(int field, int m) const;

    // A field change as an edit of a bound widget makes it.
    struct Change
    {
        int field;
        int marker; // MarkerNone: the selected row's
        int index;
        QVariant value;
        bool typed; // a text field's or a number typed into a spin box, inside the macro of
                    // its keys; any other edit is a step of its own
    };
    // The change of the widget's field from what its edit signal carries: the number, the
    // check state, the text, the flags or the bytes; a widget with two rows (the ignored bytes,
    // a bidirectional frame) edits the one that takes what its signal carries. None while a
    // typed address is not complete.
    std::optional<Change> ChangeOf(const QWidget *widget, const QVariant &shown) const;

    // The byte pickers among the bound widgets.
    QList<WidgetBytePicker *> BytePickers() const;

private:
    // Whether a shown change of the field made on m sets the row's widget (at some index).
    static bool ShowsChange(const FieldBinding &row, int field, int m);
    // Whether a widget is set by a page load or by a shown change.
    enum class Showing { Load, Change };
    // Sets one bound widget from a stored value.
    static void ShowValue(const FieldBinding &row, QWidget *widget, const QVariant &value,
                          Showing showing);

    // The widget of each row of Rows(), in its order.
    QVector<QWidget *> m_widgets;
    // The rows of each bound widget, by widget.
    QMultiHash<const QWidget *, int> m_rows;
};
