#include "fieldbindings.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "editor/editorvalues.h"
#include "model/ipv4text.h"
#include "model/protocol.h"
#include "model/statustext.h"
#include "platform/localcodec.h"
#include "ui/countinglineedit.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetignoredbytes.h"

namespace {

using K = WidgetKind;
using namespace Pages;

// A profile based on a built-in one keeps the frame length of that profile.
bool isOwnProfile(const Protocol &profile, int)
{
    return profile.ownProtocol;
}

bool hasBidirectional(const Protocol &profile, int m)
{
    return profile.GetValue(FieldBidirectionalType, m).toInt() != 0;
}

bool hasTrafficLights(const Protocol &profile, int)
{
    return profile.commonData.trafficLights;
}

// The marker whose field the row's widget shows on m's page.
int ReadMarker(const FieldBinding &row, int m)
{
    return row.marker == MarkerNone ? m : row.marker;
}

// The page of other settings shows the message of a status marker that the profile has.
bool hasMessage(const Protocol &profile, int m)
{
    return profile.IsMarkerEnabled(m);
}

constexpr auto own = ShownFor::OwnMarkers;

} // namespace

const std::vector<FieldBinding> &FieldBindings::Rows()
{
    static const std::vector<FieldBinding> bindings{
        // Protocol data
        {"sbxProtocolLength", FieldLength, protocolData, 0, K::Spin, ShownFor::AnyMarker,
         isOwnProfile},
        {"ledName", FieldName, protocolData, 0, K::Text},
        {"cbxSerialSpeed", FieldBaudrate, protocolData, 0, K::BaudCombo},
        {"cbxSerialParity", FieldParity, protocolData, 0, K::Combo},
        {"cbxSerialDataBits", FieldBits, protocolData, 0, K::Combo},
        {"cbxLanProtocol", FieldCommunicationType, protocolData, 0, K::Combo},
        {"sbxLanPort", FieldPort, protocolData, 0, K::Spin},

        // Byte markers
        {"cbxType", FieldMarkerType, byteMarkers, 0, K::KindCombo},
        {"sbxPosition", FieldMarkerPosition, byteMarkers, 0, K::Spin},
        {"wbpGeneralCharacterSent", FieldMarkerByte0, byteMarkers, 0, K::Picker},
        {"wbpGeneralCharacterSentFirst", FieldMarkerByte0, byteMarkers, 0, K::Picker},
        {"wbpGeneralCharacterSentAlt1", FieldMarkerByte0, byteMarkers, 0, K::Picker},
        {"wbpGeneralCharacterSentSecond", FieldMarkerByte1, byteMarkers, 0, K::Picker},
        {"wbpGeneralCharacterSentAlt2", FieldMarkerByte1, byteMarkers, 0, K::Picker},
        {"sbxBitPosition", FieldMarkerBitPosition, byteMarkers, 0, K::Spin},
        {"cbxBitActiveState", FieldMarkerActiveState, byteMarkers, 0, K::Combo},
        {"wbpGeneralCharDisplayed", FieldMarkerDisplayedCharacter, byteMarkers, 0, K::Picker},
        {"ledGeneralCustomText", FieldMarkerText, byteMarkers, 0, K::ByteText},
        {"cbxSpecialCommand", FieldSpecId, byteMarkers, 0, K::Combo},
        {"sbxSpecialCommandFrom", FieldSpecX, byteMarkers, 0, K::Spin},
        {"sbxSpecialCommandTo", FieldSpecY, byteMarkers, 0, K::Spin},

        // Start bytes
        {"sbxStartByteLength", FieldStartByteLength, startBytes, 0, K::Spin},
        {"wbpStartByte", FieldStartByte0, startBytes, 0, K::Picker},
        {"wbpStartByte2", FieldStartByte1, startBytes, 0, K::Picker},

        // Font bytes
        {"sbxFontBytePosition", FieldFontBytePosition, fontBytes, 0, K::Spin},
        {"wbpFontByteNormal1", FieldFontCharNormal, fontBytes, 0, K::Picker},
        {"wbpFontByteNormal2", FieldFontCharNormal2, fontBytes, 0, K::Picker},
        {"wbpFontByteBold1", FieldFontCharBold, fontBytes, 0, K::Picker},
        {"wbpFontByteBold2", FieldFontCharBold2, fontBytes, 0, K::Picker},
        {"wbpFontByteBold3", FieldFontCharBold3, fontBytes, 0, K::Picker},

        // Units bytes: the first and the second byte of each unit
        {"sbxUnitBytePosition", FieldUnitPosition, unitBytes, 0, K::Spin},
        {"sbxUnitByteLength", FieldUnitCharLength, unitBytes, 0, K::Spin},
        {"wbpUnitByteKg1", FieldUnitKg0, unitBytes, 0, K::Picker},
        {"wbpUnitByteKg2", FieldUnitKg1, unitBytes, 0, K::Picker},
        {"wbpUnitByteT1", FieldUnitT0, unitBytes, 0, K::Picker},
        {"wbpUnitByteT2", FieldUnitT1, unitBytes, 0, K::Picker},
        {"wbpUnitByteLb1", FieldUnitLb0, unitBytes, 0, K::Picker},
        {"wbpUnitByteLb2", FieldUnitLb1, unitBytes, 0, K::Picker},
        {"wbpUnitByteOz1", FieldUnitOz0, unitBytes, 0, K::Picker},
        {"wbpUnitByteOz2", FieldUnitOz1, unitBytes, 0, K::Picker},
        {"wbpUnitByteG1", FieldUnitG0, unitBytes, 0, K::Picker},
        {"wbpUnitByteG2", FieldUnitG1, unitBytes, 0, K::Picker},

        // Gross/Net; the net state is the opposite of the stored gross one
        {"cbxTypeGrossNet", FieldMarkerType, grossNet, 0, K::KindCombo},
        {"sbxPositionGrossNet", FieldGrossNetPosition, grossNet, 0, K::Spin},
        {"sbxBitPositionGrossNet", FieldGrossNetBitPosition, grossNet, 0, K::Spin},
        {"wbpGrossCharacterSent", FieldGrossByte0, grossNet, 0, K::Picker},
        {"wbpGrossCharacterSentFirst", FieldGrossByte0, grossNet, 0, K::Picker},
        {"wbpGrossCharacterSentAlt1", FieldGrossByte0, grossNet, 0, K::Picker},
        {"wbpGrossCharacterSentSecond", FieldGrossByte1, grossNet, 0, K::Picker},
        {"wbpGrossCharacterSentAlt2", FieldGrossByte1, grossNet, 0, K::Picker},
        {"wbpNetCharacterSent", FieldNetByte0, grossNet, 0, K::Picker},
        {"wbpNetCharacterSentFirst", FieldNetByte0, grossNet, 0, K::Picker},
        {"wbpNetCharacterSentAlt1", FieldNetByte0, grossNet, 0, K::Picker},
        {"wbpNetCharacterSentSecond", FieldNetByte1, grossNet, 0, K::Picker},
        {"wbpNetCharacterSentAlt2", FieldNetByte1, grossNet, 0, K::Picker},
        {"cbxBitActiveStateGross", FieldGrossNetActiveState, grossNet, 0, K::StateCombo},
        {"cbxBitActiveStateNet", FieldGrossNetActiveState, grossNet, 0, K::InverseStateCombo},

        // Result bytes
        {"sbxResultByteStart", FieldResultStart, resultBytes, 0, K::Spin},
        {"sbxResultByteLength", FieldResultLength, resultBytes, 0, K::Spin},
        {"wbpIgnoredBytes", FieldResultLength, resultBytes, 0, K::IgnoredCount},
        {"cbxTypeResultFormat", FieldResultFormat, resultBytes, 0, K::Combo},
        {"wbpResultSeparatorSent", FieldSeparator, resultBytes, 0, K::Picker},
        {"wbpResultSeparatorDisplayed", FieldSeparatorDisplayed, resultBytes, 0, K::Picker},

        // Decimal bytes; the displayed separator is on the result page too
        {"sbxResultSeparatorPosition", FieldMultiplierPosition, decimalBytes, 0, K::Spin},
        {"sbxResultSeparatorBitLength", FieldMultiplierLength, decimalBytes, 0, K::Spin},
        {"sbxResultSeparatorBitPosition", FieldMultiplierBitPosition, decimalBytes, 0, K::Spin},
        {"cbxBitField1", FieldMultiplier0, decimalBytes, 0, K::Combo},
        {"cbxBitField2", FieldMultiplier0 + 1, decimalBytes, 0, K::Combo},
        {"cbxBitField3", FieldMultiplier0 + 2, decimalBytes, 0, K::Combo},
        {"cbxBitField4", FieldMultiplier0 + 3, decimalBytes, 0, K::Combo},
        {"cbxBitField5", FieldMultiplier0 + 4, decimalBytes, 0, K::Combo},
        {"cbxBitField6", FieldMultiplier0 + 5, decimalBytes, 0, K::Combo},
        {"cbxBitField7", FieldMultiplier0 + 6, decimalBytes, 0, K::Combo},
        {"cbxBitField8", FieldMultiplier7, decimalBytes, 0, K::Combo},
        {"wbpResultSeparatorDisplayed2", FieldSeparatorDisplayed, resultAndDecimal, 0, K::Picker},

        // Result bytes, continued
        {"cbxResultShowEveryCharacter", FieldShowAllCharacters, resultBytes, 0, K::Check},
        {"cbxResultLeadingZeros", FieldShowLeadingZeroes, resultBytes, 0, K::Check},
        {"wbpIgnoredBytes", FieldIgnoredBytes, resultBytes, 0, K::IgnoredFlags},

        // Required bytes
        {"sbxRequiredByteCount", FieldRequiredByteLength, requiredBytes, 0, K::Spin},
        {"sbxRequiredBytePosition", FieldRequiredBytePosition0, requiredBytes, 0, K::Spin},
        {"sbxRequiredBytePosition2", FieldRequiredBytePosition1, requiredBytes, 0, K::Spin},
        {"wbpRequiredCharacterSent", FieldRequiredByte0, requiredBytes, 0, K::Picker},
        {"wbpRequiredCharacterSent2", FieldRequiredByte1, requiredBytes, 0, K::Picker},

        // No communication and result zero
        {"cbxReactionKeepZero", FieldZeroKeepZeros, resultZero, 0, K::Check},
        {"cbxReactionType", FieldReactionType, reactions, 0, K::Combo},
        {"cbxReactionTimeout", FieldReactionTimeout, reactions, 0, K::Combo},
        {"ledReactionText", FieldReactionText, reactions, 0, K::ByteText},

        // Display settings
        {"cbxTypeFont", FieldFontType, displaySettings, 0, K::Combo},
        {"sbxFontSpeed", FieldFontScrollSpeed, displaySettings, 0, K::Spin},
        {"sliFontSpeed", FieldFontScrollSpeed, displaySettings, 0, K::Slider},
        {"sbxFontCharGap", FieldFontCharGap, displaySettings, 0, K::Spin},
        {"cbxTypeUnit", FieldUnits, displaySettings, 0, K::UnitCombo},
        {"cbxBrightness", FieldBrightnessAuto, displaySettings, 0, K::Combo},
        {"sbxBrightnessManual", FieldBrightness, displaySettings, 0, K::Brightness},
        {"sliBrightnessManual", FieldBrightness, displaySettings, 0, K::Slider},
        {"cbxBrightnessProfile", FieldBrightnessProfile, displaySettings, 0, K::Combo},

        // Advertising text
        {"cbxAdTextBold", FieldUserTextFont, advertisingText, 0, K::Check},
        {"sbxAdSpeed", FieldUserTextSpeed, advertisingText, 0, K::Spin},
        {"sliAdSpeed", FieldUserTextSpeed, advertisingText, 0, K::Slider},
        {"ledAdText", FieldUserText, advertisingText, 0, K::Text},

        // Bidirectional protocol; a frame's length is loaded with its bytes
        {"cbxBidirType", FieldBidirectionalType, bidirectional, 0, K::KindCombo},
        {"cbxBidirConnectionType", FieldBidirectionalInterface, bidirectional, 0, K::Combo},
        {"ledBidirTerminalIP", FieldTerminalIp, bidirectional, 0, K::Address},
        {"cbxBidirQueryFreq", FieldBidirectionalFrequency, bidirectional, 0, K::Combo},
        {"wdtBidirectFrameReceipt", FieldRequestSize, bidirectional, 0, K::FrameLength},
        {"wdtBidirectFrameQuery", FieldReplySize, bidirectional, 0, K::FrameLength},
        {"wdtBidirectFrameReceipt", FieldRequestBytes, bidirectional, 0, K::FrameBytes},
        {"wdtBidirectFrameQuery", FieldReplyBytes, bidirectional, 0, K::FrameBytes},

        // Traffic lights. Each light has two dry-contact characters: the red picker shows the
        // first of red, the green picker the second of green. The ten symbols alternate red
        // and green: full light, arrow down, up, left, right.
        {"sbxPositionTL", FieldMarkerPosition, trafficLights, 0, K::Spin},
        {"cbxReactionTypeTl", FieldDryContactReaction, trafficLights, 0, K::Combo},
        {"cbxReactionTimeoutTl", FieldDryContactTimeout, trafficLights, 0, K::Combo},
        {"wbpTlReactionDisplayed1", FieldTimeoutCharacter, trafficLights, 0, K::Picker},
        {"wbpTlReactionDisplayed2", FieldTimeoutCharacter, trafficLights, 1, K::Picker},
        {"wbpTlDryContactRed", FieldDryContactRed, trafficLights, 0, K::Picker},
        {"wbpTlDryContactGreen", FieldDryContactGreen, trafficLights, 1, K::Picker},
        {"wbpTlRedFull", FieldSymbolByte, trafficLights, 0, K::Picker},
        {"wbpTlGreenFull", FieldSymbolByte, trafficLights, 1, K::Picker},
        {"wbpTlRedArrowDown", FieldSymbolByte, trafficLights, 2, K::Picker},
        {"wbpTlGreenArrowDown", FieldSymbolByte, trafficLights, 3, K::Picker},
        {"wbpTlRedArrowUp", FieldSymbolByte, trafficLights, 4, K::Picker},
        {"wbpTlGreenArrowUp", FieldSymbolByte, trafficLights, 5, K::Picker},
        {"wbpTlRedArrowLeft", FieldSymbolByte, trafficLights, 6, K::Picker},
        {"wbpTlGreenArrowLeft", FieldSymbolByte, trafficLights, 7, K::Picker},
        {"wbpTlRedArrowRight", FieldSymbolByte, trafficLights, 8, K::Picker},
        {"wbpTlGreenArrowRight", FieldSymbolByte, trafficLights, 9, K::Picker},

        // Other settings: the user messages of the status markers that the profile has, each
        // of its own marker, then copies of fields of other pages
        {"ledCustomTextMinWeight", FieldMarkerText, otherSettings, 0, K::MessageText,
         ShownFor::AnyMarker, hasMessage, MarkerUnderload},
        {"ledCustomTextMaxWeight", FieldMarkerText, otherSettings, 0, K::MessageText,
         ShownFor::AnyMarker, hasMessage, MarkerOverload},
        {"ledCustomTextError", FieldMarkerText, otherSettings, 0, K::MessageText,
         ShownFor::AnyMarker, hasMessage, MarkerError},
        {"ledCustomTextFault", FieldMarkerText, otherSettings, 0, K::MessageText,
         ShownFor::AnyMarker, hasMessage, MarkerFault},
        {"ledCustomTextNotReady", FieldMarkerText, otherSettings, 0, K::MessageText,
         ShownFor::AnyMarker, hasMessage, MarkerNotReady},
        {"cbxResultShowEveryCharacter2", FieldShowAllCharacters, otherSettings, 0, K::Check, own},
        {"cbxResultLeadingZeros2", FieldShowLeadingZeroes, otherSettings, 0, K::Check, own},
        {"ledBidirTerminalIP2", FieldTerminalIp, otherSettings, 0, K::Address, own,
         hasBidirectional},
        {"cbxReactionTypeTlCustom", FieldDryContactReaction, otherSettings, 0, K::Combo,
         ShownFor::AnyMarker, hasTrafficLights},
        {"cbxReactionTimeoutTlCustom", FieldDryContactTimeout, otherSettings, 0, K::Combo,
         ShownFor::AnyMarker, hasTrafficLights},
        {"wbpTlReactionDisplayed1Custom", FieldTimeoutCharacter, otherSettings, 0, K::Picker,
         ShownFor::AnyMarker, hasTrafficLights},
        {"wbpTlReactionDisplayed2Custom", FieldTimeoutCharacter, otherSettings, 1, K::Picker,
         ShownFor::AnyMarker, hasTrafficLights},
    };
    return bindings;
}

namespace {

// The class that a widget of the kind is or inherits.
const char *WidgetClassOf(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::Spin:
    case WidgetKind::Brightness:
        return "QSpinBox";
    case WidgetKind::Slider:
        return "QAbstractSlider";
    case WidgetKind::Picker:
        return "WidgetBytePicker";
    case WidgetKind::Check:
        return "QAbstractButton";
    case WidgetKind::Text:
    case WidgetKind::Address:
        return "QLineEdit";
    case WidgetKind::ByteText:
    case WidgetKind::MessageText:
        return "CountingLineEdit";
    case WidgetKind::IgnoredCount:
    case WidgetKind::IgnoredFlags:
        return "WidgetIgnoredBytes";
    case WidgetKind::FrameLength:
    case WidgetKind::FrameBytes:
        return "WidgetBidirectionalFrame";
    default:
        return "QComboBox";
    }
}

// The number that a spin box, byte picker or combo box of the kind shows for a stored value.
int ShownNumber(WidgetKind kind, const QVariant &value)
{
    switch (kind) {
    case WidgetKind::Brightness:
        return value.toInt() * BrightnessScale;
    case WidgetKind::KindCombo:
        return KindIndex(value.toInt());
    case WidgetKind::BaudCombo:
        return BaudRateIndex(value.toInt());
    case WidgetKind::UnitCombo:
        return UnitIndex(value.toInt());
    case WidgetKind::StateCombo:
    case WidgetKind::Check:
        return value.toBool() ? 1 : 0;
    case WidgetKind::InverseStateCombo:
        return value.toBool() ? 0 : 1;
    default:
        return value.toInt();
    }
}

// The type of what the edit signal of a widget of the kind carries: the number, the check
// state, the text, the strip's flags or the frame's bytes; none for the strip's cell count,
// which no edit changes.
int EditedType(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::Text:
    case WidgetKind::ByteText:
    case WidgetKind::MessageText:
    case WidgetKind::Address:
        return QMetaType::QString;
    case WidgetKind::IgnoredCount:
        return QMetaType::UnknownType;
    case WidgetKind::IgnoredFlags:
        return qMetaTypeId<QList<bool>>();
    case WidgetKind::FrameBytes:
        return QMetaType::QByteArray;
    default:
        return QMetaType::Int;
    }
}

// The stored value of an edit of a widget of the kind, the inverse of the shown one, from what
// the widget's edit signal carries; invalid where it stores nothing (a partly typed address).
QVariant StoredFromShown(WidgetKind kind, const QVariant &shown)
{
    switch (kind) {
    case WidgetKind::Spin:
    case WidgetKind::Slider:
    case WidgetKind::Picker:
    case WidgetKind::Combo:
    case WidgetKind::StateCombo:
    case WidgetKind::FrameLength:
        return shown.toInt();
    case WidgetKind::KindCombo:
        return KindCode(shown.toInt());
    case WidgetKind::BaudCombo:
        return BaudRateCode(shown.toInt());
    case WidgetKind::UnitCombo:
        return UnitCode(shown.toInt());
    case WidgetKind::InverseStateCombo:
        // The gross state, which alone is stored.
        return shown.toInt() == 0 ? 1 : 0;
    case WidgetKind::Check:
        return shown.toInt() == Qt::Checked;
    case WidgetKind::Brightness:
        return shown.toInt() / BrightnessScale;
    case WidgetKind::Text:
        return shown.toString();
    case WidgetKind::ByteText:
    case WidgetKind::MessageText:
        return Platform::encodeLocal(shown.toString());
    case WidgetKind::Address: {
        // The profile keeps its last complete address while one is being typed.
        const auto octets = ParseIpv4(shown.toString());
        if (!octets)
            return QVariant();
        return QByteArray(reinterpret_cast<const char *>(octets->data()), int(octets->size()));
    }
    case WidgetKind::IgnoredFlags:
        return IgnoredValue(shown.value<QList<bool>>());
    case WidgetKind::FrameBytes:
        return shown.toByteArray();
    case WidgetKind::IgnoredCount:
        break;
    }
    return QVariant();
}

// The number that the widget shows when set to it: a spin box and a slider keep to their
// range, a combo box without that item shows none.
int WithinRange(const QWidget *widget, int number)
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
        return qBound(spin->minimum(), number, spin->maximum());
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return qBound(slider->minimum(), number, slider->maximum());
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return number >= 0 && number < combo->count() ? number : -1;
    return number;
}

bool IsSpinBox(WidgetKind kind)
{
    return kind == WidgetKind::Spin || kind == WidgetKind::Brightness;
}

// Whether the spin box's value comes from the keys typed into its text since the spin box last
// wrote the text itself (a step, a value set by the editor).
bool IsTypedNumber(const QWidget *spinBox)
{
    const auto *text = spinBox->findChild<const QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return spinBox->hasFocus() && text && text->isModified();
}

// The number that a spin box, slider, byte picker, combo box or check box shows.
int NumberShown(const QWidget *widget)
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
        return spin->value();
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return slider->value();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentIndex();
    if (const auto *check = qobject_cast<const QAbstractButton *>(widget))
        return check->isChecked() ? 1 : 0;
    if (const auto *picker = qobject_cast<const WidgetBytePicker *>(widget))
        return picker->Value();
    return 0;
}

// Whether a shown change of the field picks its widgets by the element index: the field has
// widgets for more than one element.
bool IsIndexedField(int field)
{
    const std::vector<FieldBinding> &bindings = FieldBindings::Rows();
    const auto first =
        std::find_if(bindings.cbegin(), bindings.cend(),
                     [field](const FieldBinding &row) { return row.field == field; });
    return std::any_of(first, bindings.cend(), [first, field](const FieldBinding &row) {
        return row.field == field && row.index != first->index;
    });
}

// The field that holds the length of a bidirectional frame's bytes.
int FrameLengthField(int bytesField)
{
    return bytesField == FieldRequestBytes ? FieldRequestSize : FieldReplySize;
}

// For a QLineEdit and a CountingLineEdit alike.
template<typename Edit>
void showText(Edit *edit, const QString &text, bool keepCaret)
{
    // A text that stays tells a screen reader nothing: arriving on the field, it would take the
    // news of its caret for the focus.
    if (edit->text() == text)
        return;
    const int caret = edit->cursorPosition();
    edit->setText(text);
    if (keepCaret)
        edit->setCursorPosition(caret);
}

} // namespace

FieldBindings::FieldBindings(const QWidget *form)
{
    for (const FieldBinding &row : Rows()) {
        QWidget *widget = form->findChild<QWidget *>(QLatin1String(row.object));
        // The kind's setter is called on the widget as that class.
        Q_ASSERT_X(widget && widget->inherits(WidgetClassOf(row.kind)), "FieldBindings",
                   row.object);
        m_rows.insert(widget, m_widgets.size());
        m_widgets.append(widget);
    }
}

void FieldBindings::FillPage(const Protocol &profile, int m) const
{
    const std::vector<FieldBinding> &rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const FieldBinding &row = rows[i];
        const int read = ReadMarker(row, m);
        if (!row.markers.contains(m) || (row.loadedIf && !row.loadedIf(profile, read)))
            continue;
        QWidget *widget = m_widgets.at(int(i));
        switch (row.kind) {
        case WidgetKind::FrameLength:
            // Set with the frame's bytes.
            break;
        case WidgetKind::FrameBytes: {
            // Every byte, shown or not, and the length the spin box can hold.
            const QByteArray bytes = profile.GetValue(row.field, read).toByteArray();
            static_cast<WidgetBidirectionalFrame *>(widget)->SetData(
                profile.GetValue(FrameLengthField(row.field), read).toInt(),
                QVector<char>(bytes.cbegin(), bytes.cend()));
            break;
        }
        default:
            ShowValue(row, widget, profile.GetValue(row.field, read, row.index), Showing::Load);
            break;
        }
    }
}

void FieldBindings::ShowChange(const QVariant &value, int field, int m, int index) const
{
    const bool indexed = IsIndexedField(field);
    const std::vector<FieldBinding> &rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const FieldBinding &row = rows[i];
        if (ShowsChange(row, field, m) && (!indexed || row.index == index))
            ShowValue(row, m_widgets.at(int(i)), value, Showing::Change);
    }
}

bool FieldBindings::ShowsChangeOn(int page, int field, int m) const
{
    const std::vector<FieldBinding> &rows = Rows();
    return std::any_of(rows.cbegin(), rows.cend(), [=](const FieldBinding &row) {
        return row.markers.contains(page) && ShowsChange(row, field, m);
    });
}

bool FieldBindings::ShowsChange(const FieldBinding &row, int field, int m)
{
    return row.field == field && (row.shown == ShownFor::AnyMarker || row.markers.contains(m))
           && (row.marker == MarkerNone || row.marker == m);
}

QWidget *FieldBindings::WidgetOf(int field, int m) const
{
    const std::vector<FieldBinding> &rows = Rows();
    QWidget *hidden = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const FieldBinding &row = rows[i];
        if (!row.markers.contains(m) || !ShowsChange(row, field, m))
            continue;
        QWidget *widget = m_widgets.at(int(i));
        if (widget->isVisibleTo(widget->window()))
            return widget;
        if (!hidden)
            hidden = widget;
    }
    return hidden;
}

int FieldBindings::Shown(const Protocol &profile, int field, int m) const
{
    const std::vector<FieldBinding> &rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const FieldBinding &row = rows[i];
        if (row.field != field || !row.markers.contains(m))
            continue;
        const int read = ReadMarker(row, m);
        const int number = ShownNumber(row.kind, profile.GetValue(field, read, row.index));
        return WithinRange(m_widgets.at(int(i)), number);
    }
    Q_ASSERT_X(false, "Shown", "the page has no widget of the field");
    return 0;
}

int FieldBindings::ShownNow(int field, int m) const
{
    const std::vector<FieldBinding> &rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].field == field && rows[i].markers.contains(m))
            return NumberShown(m_widgets.at(int(i)));
    }
    Q_ASSERT_X(false, "ShownNow", "the page has no widget of the field");
    return 0;
}

std::optional<FieldBindings::Change> FieldBindings::ChangeOf(const QWidget *widget,
                                                             const QVariant &shown) const
{
    const std::vector<FieldBinding> &rows = Rows();
    const FieldBinding *edited = nullptr;
    for (auto found = m_rows.constFind(widget); found != m_rows.cend() && found.key() == widget;
         ++found) {
        const FieldBinding &row = rows[size_t(*found)];
        if (EditedType(row.kind) == shown.userType())
            edited = &row;
    }
    Q_ASSERT_X(edited, "ChangeOf", "the widget has no binding that this edit changes");
    if (!edited)
        return std::nullopt;
    const QVariant value = StoredFromShown(edited->kind, shown);
    if (!value.isValid())
        return std::nullopt;
    // A number typed into a spin box counts as one step, as a text does; a step of its arrows,
    // keys or wheel rewrites the text, which leaves it unedited, and is a step of its own.
    const bool typed = EditedType(edited->kind) == QMetaType::QString
                       || (IsSpinBox(edited->kind) && IsTypedNumber(widget));
    return Change{edited->field, edited->marker, edited->index, value, typed};
}

QList<WidgetBytePicker *> FieldBindings::BytePickers() const
{
    QList<WidgetBytePicker *> pickers;
    const std::vector<FieldBinding> &rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind == WidgetKind::Picker)
            pickers.append(static_cast<WidgetBytePicker *>(m_widgets.at(int(i))));
    }
    return pickers;
}

void FieldBindings::ShowValue(const FieldBinding &row, QWidget *widget, const QVariant &value,
                              Showing showing)
{
    const int number = ShownNumber(row.kind, value);
    const bool keepCaret = showing == Showing::Change;
    switch (row.kind) {
    case WidgetKind::Spin:
    case WidgetKind::Brightness:
        static_cast<QSpinBox *>(widget)->setValue(number);
        break;
    case WidgetKind::Slider:
        static_cast<QAbstractSlider *>(widget)->setValue(number);
        break;
    case WidgetKind::Picker:
        // An undone or redone byte shows also where the keyboard is.
        if (showing == Showing::Change)
            static_cast<WidgetBytePicker *>(widget)->ShowChangedValue(number);
        else
            static_cast<WidgetBytePicker *>(widget)->SetValue(number);
        break;
    case WidgetKind::Combo:
    case WidgetKind::KindCombo:
    case WidgetKind::BaudCombo:
    case WidgetKind::UnitCombo:
    case WidgetKind::StateCombo:
    case WidgetKind::InverseStateCombo:
        static_cast<QComboBox *>(widget)->setCurrentIndex(number);
        break;
    case WidgetKind::Check:
        static_cast<QAbstractButton *>(widget)->setChecked(value.toBool());
        break;
    case WidgetKind::Text:
        showText(static_cast<QLineEdit *>(widget), value.toString(), keepCaret);
        break;
    case WidgetKind::ByteText:
        showText(static_cast<CountingLineEdit *>(widget), ByteText(value.toByteArray()), keepCaret);
        break;
    case WidgetKind::MessageText: {
        // Loaded up to the first zero byte, in the code page the texts are written in.
        const QByteArray bytes = value.toByteArray();
        const QString text = showing == Showing::Load ? StatusText(bytes).toText()
                                                      : ByteText(bytes);
        showText(static_cast<CountingLineEdit *>(widget), text, keepCaret);
        break;
    }
    case WidgetKind::Address:
        showText(static_cast<QLineEdit *>(widget), AddressText(value.toByteArray()), keepCaret);
        break;
    case WidgetKind::IgnoredCount:
        static_cast<WidgetIgnoredBytes *>(widget)->SetCount(number);
        break;
    case WidgetKind::IgnoredFlags:
        static_cast<WidgetIgnoredBytes *>(widget)->SetData(IgnoredFlags(value));
        break;
    case WidgetKind::FrameLength:
        static_cast<WidgetBidirectionalFrame *>(widget)->SetLength(number);
        break;
    case WidgetKind::FrameBytes: {
        auto *frame = static_cast<WidgetBidirectionalFrame *>(widget);
        const QByteArray bytes = value.toByteArray();
        for (int i = 0; i < bytes.size(); ++i)
            frame->SetValue(i, bytes.at(i));
        break;
    }
    }
}
