#pragma once

#include <initializer_list>
#include <vector>

#include <QtGlobal>

#include "model/marker.h"

class Protocol;
class QVariant;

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

// One widget that shows one field: LoadPage sets it from the profile when one of its markers'
// pages is loaded, UpdateField when a change of the field is executed, undone or redone.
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

// Every widget of the editor that shows a field, in the order in which a page load and a shown
// change set them.
const std::vector<FieldBinding> &FieldBindings();

// The class that a widget of the kind is or inherits.
const char *WidgetClassOf(WidgetKind kind);

// The number that a spin box, byte picker or combo box of the kind shows for a stored value.
int ShownNumber(WidgetKind kind, const QVariant &value);

// The stored value of an edit of a widget of the kind, from what the widget's edit signal carries:
// the number, the check state or the text. Invalid for the kinds whose handlers convert by
// themselves. A handler names its field itself where it does more than forward (a layout step,
// a mirrored widget), where its widget has two rows (the ignored bytes, the bidirectional
// frames), where not every value is stored (a partly typed address; the net state, which only
// mirrors the gross one) and for the status messages of the other settings, which are not bound.
QVariant StoredValue(WidgetKind kind, const QVariant &shown);

// Whether a shown change of the field picks its widgets by the element index: the field has
// widgets for more than one element.
bool IsIndexedField(int field);

// The field that holds the length of a bidirectional frame's bytes.
int FrameLengthField(int bytesField);
