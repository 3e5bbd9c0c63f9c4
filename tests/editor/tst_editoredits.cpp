/*
 * Drives the pages of the marker editor through their real widgets and checks what lands in the
 * edited Protocol and on the undo stack. A test builds a starting profile, shows it in a fresh
 * EditorFixture with one marker selected, operates a child widget found by its object name, and
 * then reads back the protocol, the newest command or the visible panels. The largest test is
 * driven by a table that ties a widget to a field, marker and index; the others look at what a
 * single row cannot show, such as panels, mirrored widgets, typing grouped into one step, focus
 * and signals. Starting values matter throughout: a widget set to the value it already shows emits
 * no change, so a profile has to differ from what the test writes.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "editor/datachangecommand.h"
#include "editor/editorfixture.h"
#include "platform/localcodec.h"
#include "ui/adtextedit.h"
#include "ui/countinglineedit.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetignoredbytes.h"

namespace {

// Carries a Protocol through the QVariant columns of the test tables. A metatype must be
// default-constructible, and the member initializer provides that by starting from a Protocol with
// two fixed arguments. It is an aggregate, so rows can wrap a finished profile as
// Profile{editableProfile()}.
struct Profile
{
    Protocol value{0, false};
};

// Selects the widget class that editWritesField casts to and the setter it calls. The two text
// actions also emit editingFinished, because setting a text from code does not do so by itself.
enum class Action { Spin, Combo, Check, Picker, Slider, Text, CountingText };

// A profile in which the row and the widget under test are there and hold something else.
Protocol editableProfile(int deviceClass = 0, bool trafficLights = false, bool own = true)
{
    // The device class and the traffic-light flag are fixed at construction; the fields set below
    // come on top of that. Tests that need another start value override it on the returned copy.
    Protocol profile(deviceClass, trafficLights);
    profile.ownProtocol = own;
    // These values are chosen against the rows of editWritesField_data, which must write something
    // else. The baud rate rows store 11, 13, 0, 9 and 10, so 2 collides with none of them;
    // likewise the unit rows store 0, 2, 6 and 1, but not 4. Check this before adding a row or
    // changing a value here.
    profile.SetValue(2, FieldBaudrate);
    profile.SetValue(4, FieldUnits);
    profile.SetValue(false, FieldBrightnessAuto);
    // Starts as true because the rows for showing all characters write false; with false here they
    // would change nothing.
    profile.SetValue(true, FieldShowAllCharacters);
    // The kinds decide which entry a type box starts on: the stored kind is the entry's index plus
    // one, so 3 shows as entry 2. undoKeepsFocusInStandingPanel steps one entry up from here, so
    // the motion and overload kinds must not be 1.
    profile.SetValue(3, FieldMarkerType, MarkerNegative);
    profile.SetValue(3, FieldMarkerType, MarkerMotion);
    profile.SetValue(2, FieldMarkerType, MarkerOverload);
    profile.SetValue(1, FieldMarkerType, MarkerError);
    profile.SetValue(5, FieldFontType);
    // Two required bytes, so that the row writing a count of 1 and the first step of
    // secondBytesFollowCounts are real changes.
    profile.SetValue(2, FieldRequiredByteLength);
    profile.SetValue(1, FieldBidirectionalType);
    profile.SetValue(0, FieldReactionType, MarkerResultZero);
    // The gross/net marker gets a kind only for device class 1, the class that the gross/net tests
    // ask for. Kind 1 leaves the row that writes kind 2 something to change.
    if (deviceClass == 1)
        profile.SetValue(1, FieldMarkerType, MarkerGrossNet);
    return profile;
}

Protocol decimalProfile()
{
    Protocol profile = editableProfile();
    // Result format 2 is the one that brings the decimal marker into the marker list, as
    // resultFormatAddsDecimalMarker checks. Without it MarkerDecimal could not be selected as a
    // row.
    profile.SetValue(2, FieldResultFormat);
    return profile;
}

Protocol unitProfile()
{
    Protocol profile = editableProfile();
    // Unit value 1 is what the "scale units" entry stores. The tests that open the MarkerUnits
    // page start from it instead of the 4 in editableProfile.
    profile.SetValue(1, FieldUnits);
    return profile;
}

// Looks one level into a macro: when the top entry has children, the last child is the newest
// change, otherwise the entry itself is. Works while a macro is still open, too. Returns null on
// an empty stack, where index -1 yields no command, and for a command of another type. The stack
// keeps ownership of the result.
const DataChangeCommand *lastCommand(const WidgetMarkerEdit &editor)
{
    const QUndoStack &stack = editor.UndoStack();
    const QUndoCommand *entry = stack.command(stack.count() - 1);
    if (entry && entry->childCount() > 0)
        entry = entry->child(entry->childCount() - 1);
    return dynamic_cast<const DataChangeCommand *>(entry);
}

// Gives the form in which marker and reaction texts are stored: eight bytes, filled up with zeros.
// "Over" becomes its four letters and four zero bytes. The text must not be longer than eight
// bytes, or the fill length turns negative.
QByteArray textBytes(const char *text)
{
    QByteArray bytes(text);
    return bytes + QByteArray(8 - bytes.size(), '\0');
}

} // namespace

// Needed before addColumn and QFETCH can use these types. The macro specializes a template of Qt's
// global namespace, so it has to stand outside the anonymous namespace that holds the types.
Q_DECLARE_METATYPE(Profile)
Q_DECLARE_METATYPE(Action)

// Every kind of page widget writes its field through the undo stack.
class TestEditorEdits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as test functions and feeds a slot from the one of the same
    // name with "_data" added. Renaming one of a pair without the other leaves the test without
    // its rows.
    void editWritesField_data();
    void editWritesField();
    void byteMarkerPanels_data();
    void byteMarkerPanels();
    void grossNetActiveStatesStayOpposite();
    void frameEditors();
    void choicePanels();
    void resultFormatAddsDecimalMarker();
    void fontFromFrameMarker_data();
    void fontFromFrameMarker();
    void mirrors();
    void brightnessTypedValue();
    void separatorBitLayout();
    void longerBitFieldClampsPosition();
    void secondBytesFollowCounts();
    void undoneCountShowsAsItsSpinBox();
    void undoKeepsFocusInStandingPanel_data();
    void undoKeepsFocusInStandingPanel();
    void trafficLightPosition();
    void greenDryContactKeepsFirstByte();
    void frameLengthSignal();
    void ignoredBytesGesture();
    void terminalAddress_data();
    void terminalAddress();
    void typedAddressIsOneStep();
    void addressOfOtherSettings();
    void statusTextKeepsItsMarker();
    void typedNameIsOneStep();
    void typedByteTextIsOneStep_data();
    void typedByteTextIsOneStep();
    void emptyEditingRecordsNothing();
    void insertButton();
    void fullAdTextIgnoresInsert();
    void jumpButtons_data();
    void jumpButtons();
    void sendButton();
};

// The row column is the marker whose page is opened, while marker is the one the recorded command
// must carry. They are usually equal, but the message widgets of the other settings write to a
// different marker. Fields are given as plain numbers, so a renumbered field constant shows up as
// a failure here.
void TestEditorEdits::editWritesField_data()
{
    QTest::addColumn<Profile>("profile");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("stored");

    const Profile own{editableProfile()};
    // The stream order below has to match the order of the addColumn calls, since values are
    // assigned to columns by position. newRow and fromLatin1 both copy their text, so callers may
    // pass the data of a temporary QByteArray.
    auto add = [&](const char *name, const Profile &profile, int row, const char *widget,
                   Action action, const QVariant &input, int field, int marker, int index,
                   const QVariant &stored) {
        QTest::newRow(name) << profile << row << QString::fromLatin1(widget) << action << input
                            << field << marker << index << stored;
    };
    const int data = MarkerProtocolData;
    const int display = MarkerDisplaySettings;

    // Choices
    add("300 baud writes 11", own, data, "cbxSerialSpeed", Action::Combo, 0, 2, data, 0, 11);
    // The position in the list is not the stored code. In these rows entries 0 and 2 store 11 and
    // 13, index plus 11, while entries 3, 12 and 13 store 0, 9 and 10, index minus 3. The cases
    // sit on both sides of that jump.
    add("1200 baud writes 13", own, data, "cbxSerialSpeed", Action::Combo, 2, 2, data, 0, 13);
    add("2400 baud writes 0", own, data, "cbxSerialSpeed", Action::Combo, 3, 2, data, 0, 0);
    add("115200 baud writes 9", own, data, "cbxSerialSpeed", Action::Combo, 12, 2, data, 0, 9);
    add("230400 baud writes 10", own, data, "cbxSerialSpeed", Action::Combo, 13, 2, data, 0, 10);
    add("parity", own, data, "cbxSerialParity", Action::Combo, 2, 3, data, 0, 2);
    // The unit codes are shifted as well: entry 0 stores 0, entries 1 and 5 store 2 and 6, and the
    // last case, entry 6, stores the 1 that the others leave free.
    add("no unit writes 0", own, display, "cbxTypeUnit", Action::Combo, 0, 77, display, 0, 0);
    add("kg writes 2", own, display, "cbxTypeUnit", Action::Combo, 1, 77, display, 0, 2);
    add("g writes 6", own, display, "cbxTypeUnit", Action::Combo, 5, 77, display, 0, 6);
    add("scale units write 1", own, display, "cbxTypeUnit", Action::Combo, 6, 77, display, 0, 1);
    add("brightness automatic", own, display, "cbxBrightness", Action::Combo, 1, 78, display, 0, 1);
    // Only a full check counts as true. The profile starts with true, so a partial check must be
    // recorded as a change to false.
    add("partially checked writes false", own, MarkerResult, "cbxResultShowEveryCharacter",
        Action::Check, int(Qt::PartiallyChecked), 51, MarkerResult, 0, false);
    // Entry 0 stores kind 1, because kinds are counted from one. The profile starts this marker at
    // kind 3, so the choice is a real change.
    add("negative in result area", own, MarkerNegative, "cbxType", Action::Combo, 0, 7,
        MarkerNegative, 0, 1);
    add("motion active state", own, MarkerMotion, "cbxBitActiveState", Action::Combo, 1, 12,
        MarkerMotion, 0, true);
    add("special command copy", own, MarkerError, "cbxSpecialCommand", Action::Combo, 2, 15,
        MarkerError, 0, 2);
    add("reaction of result zero", own, MarkerResultZero, "cbxReactionType", Action::Combo, 2, 70,
        MarkerResultZero, 0, 2);
    add("keep zeros", own, MarkerResultZero, "cbxReactionKeepZero", Action::Check, int(Qt::Checked),
        72, MarkerResultZero, 0, true);
    add("advertising text normal", own, MarkerAdvertisingText, "cbxAdTextBold", Action::Check,
        int(Qt::Unchecked), 89, MarkerAdvertisingText, 0, false);
    // Stored as index plus one, like the marker kinds: entry 2 gives 3. The query frequency in the
    // next row is stored as its plain index.
    add("query and receipt", own, MarkerBidirectional, "cbxBidirType", Action::Combo, 2, 81,
        MarkerBidirectional, 0, 3);
    add("query frequency", own, MarkerBidirectional, "cbxBidirQueryFreq", Action::Combo, 3, 84,
        MarkerBidirectional, 0, 3);
    add("bit field 3", Profile{decimalProfile()}, MarkerDecimal, "cbxBitField3", Action::Combo, 5,
        59, MarkerDecimal, 0, 5);
    add("dry contact reaction", Profile{editableProfile(2, true)}, MarkerTrafficLights,
        "cbxReactionTypeTl", Action::Combo, 1, 92, MarkerTrafficLights, 0, 1);
    // A profile that is not the user's own, with traffic lights, opens its traffic-light fields on
    // the other settings page. The timeout starts at 0 so that entry 4 is a change.
    Protocol builtInLights = editableProfile(0, true, false);
    builtInLights.SetValue(0, FieldDryContactTimeout);
    add("dry contact timeout of other settings", Profile{builtInLights}, MarkerOtherSettings,
        "cbxReactionTimeoutTlCustom", Action::Combo, 4, 93, MarkerOtherSettings, 0, 4);
    add("leading zeros of other settings", Profile{builtInLights}, MarkerOtherSettings,
        "cbxResultLeadingZeros2", Action::Check, int(Qt::Checked), 52, MarkerOtherSettings, 0,
        true);

    // Numbers
    add("network port", own, data, "sbxLanPort", Action::Spin, 3000, 6, data, 0, 3000);
    add("overload position", own, MarkerOverload, "sbxPosition", Action::Spin, 5, 8, MarkerOverload,
        0, 5);
    add("motion bit position", own, MarkerMotion, "sbxBitPosition", Action::Spin, 4, 11,
        MarkerMotion, 0, 4);
    add("copy from", own, MarkerError, "sbxSpecialCommandFrom", Action::Spin, 9, 16, MarkerError, 0,
        9);
    add("font byte position", own, MarkerFont, "sbxFontBytePosition", Action::Spin, 7, 21,
        MarkerFont, 0, 7);
    add("unit position", Profile{unitProfile()}, MarkerUnits, "sbxUnitBytePosition", Action::Spin,
        8, 27, MarkerUnits, 0, 8);
    add("gross/net position", Profile{editableProfile(1)}, MarkerGrossNet, "sbxPositionGrossNet",
        Action::Spin, 6, 39, MarkerGrossNet, 0, 6);
    add("result start", own, MarkerResult, "sbxResultByteStart", Action::Spin, 3, 46, MarkerResult,
        0, 3);
    add("result length", own, MarkerResult, "sbxResultByteLength", Action::Spin, 5, 47,
        MarkerResult, 0, 5);
    add("decimal position", Profile{decimalProfile()}, MarkerDecimal, "sbxResultSeparatorPosition",
        Action::Spin, 4, 54, MarkerDecimal, 0, 4);
    add("required position", own, MarkerRequired, "sbxRequiredBytePosition", Action::Spin, 9, 68,
        MarkerRequired, 0, 9);
    add("character gap", own, display, "sbxFontCharGap", Action::Spin, 2, 76, display, 0, 2);
    // The box works in percent-like tens, the field in single steps: 45 is cut down to 4, not
    // rounded up to 5. The slider in the next row already counts in steps and writes its 4
    // unchanged.
    add("typed brightness 45 writes 4", own, display, "sbxBrightnessManual", Action::Spin, 45, 79,
        display, 0, 4);
    add("brightness slider 4", own, display, "sliBrightnessManual", Action::Slider, 4, 79, display,
        0, 4);
    add("font speed slider 7", own, display, "sliFontSpeed", Action::Slider, 7, 75, display, 0, 7);
    add("advertising speed slider 9", own, MarkerAdvertisingText, "sliAdSpeed", Action::Slider, 9,
        90, MarkerAdvertisingText, 0, 9);

    // Byte pickers
    add("dual-byte first writes byte 0", own, MarkerOverload, "wbpGeneralCharacterSentFirst",
        Action::Picker, 0x41, 9, MarkerOverload, 0, 0x41);
    // The first byte goes to field 9 whether it comes from the dual-byte or the alternative
    // picker, and the second byte goes to field 10. A picker wired to its neighbour's field would
    // fail on the field number.
    add("alternative first writes byte 0", own, MarkerOverload, "wbpGeneralCharacterSentAlt1",
        Action::Picker, 0x42, 9, MarkerOverload, 0, 0x42);
    add("alternative second writes byte 1", own, MarkerOverload, "wbpGeneralCharacterSentAlt2",
        Action::Picker, 0x43, 10, MarkerOverload, 0, 0x43);
    add("displayed character", own, MarkerMotion, "wbpGeneralCharDisplayed", Action::Picker, 0x2D,
        13, MarkerMotion, 0, 0x2D);
    add("second start byte", own, MarkerStart, "wbpStartByte2", Action::Picker, 0xFF, 20,
        MarkerStart, 0, 0xFF);
    add("font bold 3", own, MarkerFont, "wbpFontByteBold3", Action::Picker, 0x33, 26, MarkerFont, 0,
        0x33);
    add("second oz byte", Profile{unitProfile()}, MarkerUnits, "wbpUnitByteOz2", Action::Picker,
        0x5A, 36, MarkerUnits, 0, 0x5A);
    add("net alternative", Profile{editableProfile(1)}, MarkerGrossNet, "wbpNetCharacterSentAlt1",
        Action::Picker, 0x4D, 42, MarkerGrossNet, 0, 0x4D);
    add("separator sent", own, MarkerResult, "wbpResultSeparatorSent", Action::Picker, 0x2C, 49,
        MarkerResult, 0, 0x2C);
    // Field 50 is edited from two pages. The value is the same field, but the command has to carry
    // the marker of the page it was edited on, here MarkerResult and in the next row
    // MarkerDecimal.
    add("separator displayed on the result page", own, MarkerResult, "wbpResultSeparatorDisplayed",
        Action::Picker, 0x3B, 50, MarkerResult, 0, 0x3B);
    add("separator displayed on the decimal page", Profile{decimalProfile()}, MarkerDecimal,
        "wbpResultSeparatorDisplayed2", Action::Picker, 0x3A, 50, MarkerDecimal, 0, 0x3A);
    add("second required byte", own, MarkerRequired, "wbpRequiredCharacterSent2", Action::Picker,
        0x52, 67, MarkerRequired, 0, 0x52);
    // Device class 2 with traffic lights, for the rows that open the MarkerTrafficLights page.
    const Profile lights{editableProfile(2, true)};
    // The symbols of field 101 are stored in red and green pairs: full 0 and 1, arrow down 2 and
    // 3, up 4 and 5, left 6 and 7, right 8 and 9. Green arrow up is the third pair, so 2 * 2 + 1 =
    // 5.
    add("green arrow up is symbol 5", lights, MarkerTrafficLights, "wbpTlGreenArrowUp",
        Action::Picker, 0x0C, 101, MarkerTrafficLights, 5, 0x0C);
    add("red arrow left is symbol 6", lights, MarkerTrafficLights, "wbpTlRedArrowLeft",
        Action::Picker, 0x0D, 101, MarkerTrafficLights, 6, 0x0D);
    // The two dry contacts differ in field and in index: green is field 96 at index 1, red is
    // field 95 at index 0. greenDryContactKeepsFirstByte checks that the byte next to the green
    // one stays as it was.
    add("green dry contact is its second byte", lights, MarkerTrafficLights, "wbpTlDryContactGreen",
        Action::Picker, 0x31, 96, MarkerTrafficLights, 1, 0x31);
    add("red dry contact is its first byte", lights, MarkerTrafficLights, "wbpTlDryContactRed",
        Action::Picker, 0x32, 95, MarkerTrafficLights, 0, 0x32);
    add("green timeout character", lights, MarkerTrafficLights, "wbpTlReactionDisplayed2",
        Action::Picker, 0x34, 94, MarkerTrafficLights, 1, 0x34);
    add("red timeout character of other settings", Profile{builtInLights}, MarkerOtherSettings,
        "wbpTlReactionDisplayed1Custom", Action::Picker, 0x35, 94, MarkerOtherSettings, 0, 0x35);

    // Texts
    add("profile name", own, data, "ledName", Action::Text, QStringLiteral("Scale 7"), 1, data, 0,
        QStringLiteral("Scale 7"));
    // The profile name and the advertising text are stored as strings, so they are compared
    // without padding; status and reaction texts are stored as eight bytes and need textBytes.
    add("advertising text", own, MarkerAdvertisingText, "ledAdText", Action::Text,
        QStringLiteral("Hello"), 91, MarkerAdvertisingText, 0, QStringLiteral("Hello"));
    add("status text", own, MarkerOverload, "ledGeneralCustomText", Action::CountingText,
        QStringLiteral("Over"), 14, MarkerOverload, 0, textBytes("Over"));
    add("reaction text", own, MarkerNoCommunication, "ledReactionText", Action::CountingText,
        QStringLiteral("Lost"), 73, MarkerNoCommunication, 0, textBytes("Lost"));

    // Each remaining handler once, so that a widget wired to the wrong field, marker or index
    // shows up; pickers sharing a body with a row above are left out.
    const Profile builtIn{editableProfile(0, false, false)};
    const Profile grossNet{editableProfile(1)};
    add("7 data bits write 0", own, data, "cbxSerialDataBits", Action::Combo, 0, 4, data, 0, 0);
    add("UDP link writes 1", own, data, "cbxLanProtocol", Action::Combo, 1, 5, data, 0, 1);
    add("frame length", own, data, "sbxProtocolLength", Action::Spin, 25, 0, data, 0, 25);
    add("gross/net dual byte writes kind 2", grossNet, MarkerGrossNet, "cbxTypeGrossNet",
        Action::Combo, 1, 7, MarkerGrossNet, 0, 2);
    add("gross active state", grossNet, MarkerGrossNet, "cbxBitActiveStateGross", Action::Combo, 1,
        45, MarkerGrossNet, 0, true);
    add("gross/net bit position", grossNet, MarkerGrossNet, "sbxBitPositionGrossNet", Action::Spin,
        5, 44, MarkerGrossNet, 0, 5);
    add("leading zeros of the result page", own, MarkerResult, "cbxResultLeadingZeros",
        Action::Check, int(Qt::Checked), 52, MarkerResult, 0, true);
    // The eight bit fields lie next to each other, field 57 for the first box up to field 64 for
    // the eighth, so the field number is 56 plus the number in the widget name.
    add("bit field 1 is multiplier 0", Profile{decimalProfile()}, MarkerDecimal, "cbxBitField1",
        Action::Combo, 3, 57, MarkerDecimal, 0, 3);
    add("bit field 8 is multiplier 7", Profile{decimalProfile()}, MarkerDecimal, "cbxBitField8",
        Action::Combo, 6, 64, MarkerDecimal, 0, 6);
    // Boxes 1, 3 and 8 have rows of their own above, and the loop adds the rest. Box 2, for
    // example, must write field 56 + 2 = 58.
    for (int bit : {2, 4, 5, 6, 7}) {
        const QByteArray name = "bit field " + QByteArray::number(bit);
        const QByteArray widget = "cbxBitField" + QByteArray::number(bit);
        add(name.constData(), Profile{decimalProfile()}, MarkerDecimal, widget.constData(),
            Action::Combo, 4, 56 + bit, MarkerDecimal, 0, 4);
    }
    add("decimal bit length", Profile{decimalProfile()}, MarkerDecimal,
        "sbxResultSeparatorBitLength", Action::Spin, 3, 55, MarkerDecimal, 0, 3);
    add("decimal bit position", Profile{decimalProfile()}, MarkerDecimal,
        "sbxResultSeparatorBitPosition", Action::Spin, 4, 56, MarkerDecimal, 0, 4);
    add("font Bold 2 writes 3", own, display, "cbxTypeFont", Action::Combo, 3, 74, display, 0, 3);
    add("brightness profile", own, display, "cbxBrightnessProfile", Action::Combo, 3, 80, display,
        0, 3);
    add("font speed box", own, display, "sbxFontSpeed", Action::Spin, 13, 75, display, 0, 13);
    add("advertising speed box", own, MarkerAdvertisingText, "sbxAdSpeed", Action::Spin, 14, 90,
        MarkerAdvertisingText, 0, 14);
    add("timeout of no communication", own, MarkerNoCommunication, "cbxReactionTimeout",
        Action::Combo, 4, 71, MarkerNoCommunication, 0, 4);
    add("reaction text of result zero", own, MarkerResultZero, "ledReactionText",
        Action::CountingText, QStringLiteral("Zero"), 73, MarkerResultZero, 0, textBytes("Zero"));
    add("RS-485 interface", own, MarkerBidirectional, "cbxBidirConnectionType", Action::Combo, 2,
        82, MarkerBidirectional, 0, 2);
    // The address is stored as four raw bytes in reading order: 10, 20, 30, 40 become 0a, 14, 1e,
    // 28 in hexadecimal.
    add("typed terminal address", own, MarkerBidirectional, "ledBidirTerminalIP", Action::Text,
        QStringLiteral("10.20.30.40"), 83, MarkerBidirectional, 0,
        QByteArray("\x0a\x14\x1e\x28", 4));
    add("dry contact timeout", lights, MarkerTrafficLights, "cbxReactionTimeoutTl", Action::Combo,
        7, 93, MarkerTrafficLights, 0, 7);
    add("traffic-light position", lights, MarkerTrafficLights, "sbxPositionTL", Action::Spin, 12, 8,
        MarkerTrafficLights, 0, 12);
    add("dry contact reaction of other settings", Profile{builtInLights}, MarkerOtherSettings,
        "cbxReactionTypeTlCustom", Action::Combo, 1, 92, MarkerOtherSettings, 0, 1);
    add("every character of other settings", Profile{builtInLights}, MarkerOtherSettings,
        "cbxResultShowEveryCharacter2", Action::Check, int(Qt::Unchecked), 51, MarkerOtherSettings,
        0, false);
    add("green timeout character of other settings", Profile{builtInLights}, MarkerOtherSettings,
        "wbpTlReactionDisplayed2Custom", Action::Picker, 0x36, 94, MarkerOtherSettings, 1, 0x36);
    add("copy to", own, MarkerError, "sbxSpecialCommandTo", Action::Spin, 11, 17, MarkerError, 0,
        11);
    // The starting count must not be 2 here, or the spin box would emit nothing; the check for a
    // differing value in editWritesField reports such a clash by name.
    add("start byte count", own, MarkerStart, "sbxStartByteLength", Action::Spin, 2, 18,
        MarkerStart, 0, 2);
    add("unit character count", Profile{unitProfile()}, MarkerUnits, "sbxUnitByteLength",
        Action::Spin, 1, 28, MarkerUnits, 0, 1);
    add("required byte count", own, MarkerRequired, "sbxRequiredByteCount", Action::Spin, 1, 65,
        MarkerRequired, 0, 1);
    add("second required position", own, MarkerRequired, "sbxRequiredBytePosition2", Action::Spin,
        12, 69, MarkerRequired, 0, 12);

    // The user messages write their own marker, whatever row is selected.
    const struct
    {
        // The texts on the other settings page belong to markers that have pages elsewhere. Here
        // the marker column names the owner of the text, while the opened row stays
        // MarkerOtherSettings.
        const char *name;
        const char *widget;
        int marker;
    } messages[] = {
        {"overload message", "ledCustomTextMaxWeight", MarkerOverload},
        {"underload message", "ledCustomTextMinWeight", MarkerUnderload},
        {"fault message", "ledCustomTextFault", MarkerFault},
        {"not-ready message", "ledCustomTextNotReady", MarkerNotReady},
    };
    for (const auto &message : messages)
        add(message.name, builtIn, MarkerOtherSettings, message.widget, Action::CountingText,
            QStringLiteral("Msg"), 14, message.marker, 0, textBytes("Msg"));

    // Status texts go to the profile's single-byte code page: one byte a letter, so eight
    // Polish letters fill the eight bytes instead of being cut in the middle of one.
    const QString polish = QStringLiteral("Błąd");
    // In UTF-8 each of these letters takes two bytes, 16 in all, and a cut at eight bytes would
    // lose half of the text. In the single-byte code page they fill the eight bytes exactly.
    const QString eightPolish = QStringLiteral("żółćżółć");
    // Four letters give four bytes, so four zeros complete the field. The expected value comes
    // from encodeLocal, because textBytes takes the bytes of its literal as they are.
    add("Polish message in the code page", builtIn, MarkerOtherSettings, "ledCustomTextError",
        Action::CountingText, polish, 14, MarkerError, 0,
        Platform::encodeLocal(polish) + QByteArray(4, '\0'));
    // No padding is added: eight letters already make eight bytes, and not a single zero may
    // follow or replace one.
    add("eight Polish letters fill the text", own, MarkerOverload, "ledGeneralCustomText",
        Action::CountingText, eightPolish, 14, MarkerOverload, 0,
        Platform::encodeLocal(eightPolish));

    // Pickers by field and index.
    const struct
    {
        // The profile is held by value, so an entry may be built from a temporary as the unit
        // entries do.
        const char *widget;
        Profile profile;
        int marker;
        int field;
        int index;
    } pickers[] = {
        {"wbpGeneralCharacterSent", own, MarkerOverload, 9, 0},
        {"wbpGeneralCharacterSentSecond", own, MarkerOverload, 10, 0},
        {"wbpStartByte", own, MarkerStart, 19, 0},
        {"wbpFontByteNormal1", own, MarkerFont, 22, 0},
        {"wbpFontByteNormal2", own, MarkerFont, 23, 0},
        {"wbpFontByteBold1", own, MarkerFont, 24, 0},
        {"wbpFontByteBold2", own, MarkerFont, 25, 0},
        {"wbpUnitByteKg1", Profile{unitProfile()}, MarkerUnits, 29, 0},
        {"wbpUnitByteKg2", Profile{unitProfile()}, MarkerUnits, 30, 0},
        {"wbpUnitByteT1", Profile{unitProfile()}, MarkerUnits, 31, 0},
        {"wbpUnitByteT2", Profile{unitProfile()}, MarkerUnits, 32, 0},
        {"wbpUnitByteLb1", Profile{unitProfile()}, MarkerUnits, 33, 0},
        {"wbpUnitByteLb2", Profile{unitProfile()}, MarkerUnits, 34, 0},
        {"wbpUnitByteOz1", Profile{unitProfile()}, MarkerUnits, 35, 0},
        {"wbpUnitByteG1", Profile{unitProfile()}, MarkerUnits, 37, 0},
        {"wbpUnitByteG2", Profile{unitProfile()}, MarkerUnits, 38, 0},
        {"wbpGrossCharacterSent", grossNet, MarkerGrossNet, 40, 0},
        {"wbpGrossCharacterSentFirst", grossNet, MarkerGrossNet, 40, 0},
        {"wbpGrossCharacterSentAlt1", grossNet, MarkerGrossNet, 40, 0},
        {"wbpGrossCharacterSentSecond", grossNet, MarkerGrossNet, 41, 0},
        {"wbpGrossCharacterSentAlt2", grossNet, MarkerGrossNet, 41, 0},
        {"wbpNetCharacterSent", grossNet, MarkerGrossNet, 42, 0},
        {"wbpNetCharacterSentFirst", grossNet, MarkerGrossNet, 42, 0},
        {"wbpNetCharacterSentSecond", grossNet, MarkerGrossNet, 43, 0},
        {"wbpNetCharacterSentAlt2", grossNet, MarkerGrossNet, 43, 0},
        {"wbpRequiredCharacterSent", own, MarkerRequired, 66, 0},
        {"wbpTlReactionDisplayed1", lights, MarkerTrafficLights, 94, 0},
        {"wbpTlRedFull", lights, MarkerTrafficLights, 101, 0},
        {"wbpTlGreenFull", lights, MarkerTrafficLights, 101, 1},
        {"wbpTlRedArrowDown", lights, MarkerTrafficLights, 101, 2},
        {"wbpTlGreenArrowDown", lights, MarkerTrafficLights, 101, 3},
        {"wbpTlRedArrowUp", lights, MarkerTrafficLights, 101, 4},
        {"wbpTlGreenArrowLeft", lights, MarkerTrafficLights, 101, 7},
        {"wbpTlRedArrowRight", lights, MarkerTrafficLights, 101, 8},
        {"wbpTlGreenArrowRight", lights, MarkerTrafficLights, 101, 9},
    };
    // The opened row and the expected marker are the same for these pickers. The tag spells out
    // widget, field and index, which keeps it unique and tells in a failure report which wiring
    // broke.
    for (const auto &picker : pickers) {
        const QByteArray name = QByteArray(picker.widget) + " writes field "
                                + QByteArray::number(picker.field) + " index "
                                + QByteArray::number(picker.index);
        // One value serves them all, since field and index tell the pickers apart. It only has to
        // differ from what the profile holds at that place, which editWritesField checks first.
        add(name.constData(), picker.profile, picker.marker, picker.widget, Action::Picker, 0x7E,
            picker.field, picker.marker, picker.index, 0x7E);
    }
}

// Runs one row: open the page, operate the widget, then expect exactly one undo step with the
// right field, marker and index, and a value that undo and redo move back and forth.
void TestEditorEdits::editWritesField()
{
    QFETCH(Profile, profile);
    QFETCH(int, row);
    QFETCH(QString, widget);
    QFETCH(Action, action);
    QFETCH(QVariant, input);
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, index);
    QFETCH(QVariant, stored);

    EditorFixture f;
    f.Show(profile.value, row);
    // A marker that is not in the profile's list cannot be selected. This check reports a row with
    // the wrong starting profile here, before the widget is touched.
    QCOMPARE(f.editor.CurrentMarker(), row);
    // Filling the page from the profile also sets the widgets. None of that may be taken for a
    // user's change.
    QVERIFY(!f.editor.CanUndo());
    const QVariant before = f.editor.protocol.GetValue(field, marker, index);
    // If the field already held the expected value, the setter would emit nothing or the result
    // would prove nothing. This stops the row with a clear reason.
    QVERIFY(before != stored);

    // Looked up as a plain QWidget because the real class depends on the action; each case below
    // casts to its own.
    QWidget *target = f.editor.findChild<QWidget *>(widget);
    QVERIFY(target);
    switch (action) {
    case Action::Spin:
        qobject_cast<QSpinBox *>(target)->setValue(input.toInt());
        break;
    case Action::Combo:
        qobject_cast<QComboBox *>(target)->setCurrentIndex(input.toInt());
        break;
    // The input travels as an int and is turned back into a Qt::CheckState, so that a row can also
    // ask for the partial state, which setChecked could not express.
    case Action::Check:
        qobject_cast<QCheckBox *>(target)->setCheckState(Qt::CheckState(input.toInt()));
        break;
    case Action::Picker:
        qobject_cast<WidgetBytePicker *>(target)->SetValue(input.toInt());
        break;
    case Action::Slider:
        qobject_cast<QSlider *>(target)->setValue(input.toInt());
        break;
    // The braces keep the local pointer inside this case, since a later case label may not jump
    // over its initialization. editingFinished is emitted by hand to close the group that text
    // editing opens; with the group open, the undo stack would refuse the Undo below.
    case Action::Text: {
        auto *edit = qobject_cast<QLineEdit *>(target);
        edit->setText(input.toString());
        emit edit->editingFinished();
        break;
    }
    case Action::CountingText: {
        auto *edit = qobject_cast<CountingLineEdit *>(target);
        edit->setText(input.toString());
        emit edit->editingFinished();
        break;
    }
    }

    QCOMPARE(f.editor.UndoStack().count(), 1);
    // A step is labelled with its field number, also when the step is a group, so the label and
    // the command inside it have to agree.
    QCOMPARE(f.editor.UndoStack().text(0), QString::number(field));
    // Text edits arrive here as a group and the others as a plain command; lastCommand returns the
    // change itself in both cases.
    const DataChangeCommand *command = lastCommand(f.editor);
    QVERIFY(command);
    QCOMPARE(command->Field(), field);
    QCOMPARE(command->Marker(), marker);
    QCOMPARE(command->Index(), index);
    QCOMPARE(f.editor.protocol.GetValue(field, marker, index), stored);

    // Undo must bring back the exact earlier value, and nothing may be left on the stack before
    // it. Redo then has to reach the same place in the protocol again.
    f.editor.Undo();
    QCOMPARE(f.editor.protocol.GetValue(field, marker, index), before);
    QVERIFY(!f.editor.CanUndo());
    f.editor.Redo();
    QCOMPARE(f.editor.protocol.GetValue(field, marker, index), stored);
}

// The kind is the chosen index plus one. The last column lists the panels that must be visible;
// the test takes the remaining ones as hidden, so a list here has to be complete.
void TestEditorEdits::byteMarkerPanels_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("negative in result area")
        << int(MarkerNegative) << 0 << 1 << QStringList{"wdtDisplayedCharacter"};
    QTest::newRow("negative bit marker")
        << int(MarkerNegative) << 2 << 3
        << QStringList{"wdtPosition", "wdtTypeBitMarker", "wdtDisplayedCharacter"};
    QTest::newRow("motion alternative")
        << int(MarkerMotion) << 3 << 4
        << QStringList{"wdtPosition", "wdtTypeAlternative", "wdtDisplayedCharacter"};
    // The overload marker shows a text and a special command where the negative and motion markers
    // show a single displayed character.
    QTest::newRow("overload dual byte")
        << int(MarkerOverload) << 1 << 2
        << QStringList{"wdtPosition", "wdtTypeDualByte", "wdtDisplayedText", "wdtSpecialCommand"};
}

void TestEditorEdits::byteMarkerPanels()
{
    QFETCH(int, marker);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(QStringList, shown);

    Protocol profile = editableProfile();
    // The start has to differ from the kind about to be chosen, or the combo box would emit no
    // change. Index 0 leads to kind 1 and so starts from 2; the other indexes lead to kinds 2 to 4
    // and start from 1.
    profile.SetValue(index == 0 ? 2 : 1, FieldMarkerType, marker);
    EditorFixture f;
    f.Show(profile, marker);
    f.Child<QComboBox>("cbxType")->setCurrentIndex(index);
    QCOMPARE(f.editor.protocol.GetValue(FieldMarkerType, marker).toInt(), kind);
    const char *const panels[] = {"wdtPosition",      "wdtTypeByte",        "wdtTypeDualByte",
                                  "wdtTypeBitMarker", "wdtTypeAlternative", "wdtDisplayedCharacter",
                                  "wdtDisplayedText", "wdtSpecialCommand"};
    // Walks through the whole set of panels, so that a panel left standing from the previous kind
    // fails just like a missing one.
    for (const char *panel : panels)
        QCOMPARE(f.Shown(panel), shown.contains(QLatin1String(panel)));
}

// Both boxes show one stored flag: gross shows it directly, net shows its opposite. With false
// stored, gross stands at 0 and net at 1.
void TestEditorEdits::grossNetActiveStatesStayOpposite()
{
    Protocol profile = editableProfile(1);
    profile.SetValue(3, FieldMarkerType, MarkerGrossNet);
    profile.SetValue(false, FieldGrossNetActiveState);
    EditorFixture f;
    f.Show(profile, MarkerGrossNet);
    auto *gross = f.Child<QComboBox>("cbxBitActiveStateGross");
    auto *net = f.Child<QComboBox>("cbxBitActiveStateNet");
    QCOMPARE(gross->currentIndex(), 0);
    QCOMPARE(net->currentIndex(), 1);

    // Setting net to 0 means that gross becomes 1, so the flag must read true. The count of one
    // shows that moving the partner box does not record a second change.
    net->setCurrentIndex(0);
    QCOMPARE(gross->currentIndex(), 1);
    QCOMPARE(f.editor.UndoStack().count(), 1);
    QCOMPARE(lastCommand(f.editor)->Field(), int(FieldGrossNetActiveState));
    QCOMPARE(f.editor.protocol.GetValue(FieldGrossNetActiveState).toBool(), true);

    // The same link in the other direction: gross back to 0 stores false, moves net to 1 and adds
    // one step.
    gross->setCurrentIndex(0);
    QCOMPARE(net->currentIndex(), 1);
    QCOMPARE(f.editor.UndoStack().count(), 2);
    QCOMPARE(f.editor.protocol.GetValue(FieldGrossNetActiveState).toBool(), false);
}

void TestEditorEdits::frameEditors()
{
    Protocol profile = editableProfile();
    profile.SetValue(1, FieldBidirectionalType);
    // The reply size sets how many bytes the query frame shows, hence the length of 4 checked
    // below.
    profile.SetValue(4, FieldReplySize);
    EditorFixture f;
    f.Show(profile, MarkerBidirectional);
    auto *query = f.Child<WidgetBidirectionalFrame>("wdtBidirectFrameQuery");
    QCOMPARE(query->Length(), 4);

    // Editing one byte records the whole array: the command holds all four bytes, not only the one
    // at index 2.
    query->SetValue(2, char(0xAB));
    QCOMPARE(f.editor.UndoStack().count(), 1);
    QCOMPARE(lastCommand(f.editor)->Field(), int(FieldReplyBytes));
    QCOMPARE(lastCommand(f.editor)->NewValue().toByteArray().size(), 4);
    // Compared as unsigned char, because char may be signed, and 0xAB would then turn into a
    // negative number.
    QCOMPARE(uchar(f.editor.protocol.GetValue(FieldReplyBytes).toByteArray().at(2)), uchar(0xAB));

    // A new length is recorded in the size field as a step of its own, apart from the bytes.
    query->SetLength(6);
    QCOMPARE(f.editor.UndoStack().count(), 2);
    QCOMPARE(lastCommand(f.editor)->Field(), int(FieldReplySize));
    QCOMPARE(f.editor.protocol.GetValue(FieldReplySize).toInt(), 6);
}

// Checks that the panels follow a choice at once, without the page being opened again. It moves
// through three pages with one fixture, so each part starts from what the profile holds for that
// page.
void TestEditorEdits::choicePanels()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerBidirectional);
    auto *connection = f.Child<QComboBox>("cbxBidirConnectionType");
    // Entry 2 is the RS-485 interface, which needs no network address; entries 1 and 0 both do.
    // Starting with 2 makes each of the following choices a real change.
    connection->setCurrentIndex(2);
    QVERIFY(!f.Shown("wdtBidirTerminalIP"));
    connection->setCurrentIndex(1);
    QVERIFY(f.Shown("wdtBidirTerminalIP"));
    connection->setCurrentIndex(0);
    QVERIFY(f.Shown("wdtBidirTerminalIP"));

    auto *type = f.Child<QComboBox>("cbxBidirType");
    type->setCurrentIndex(2);
    QVERIFY(f.Shown("gbxBidirQuery") && f.Shown("gbxBidirReceipt"));
    // Entry 1 stores type 2, the receipt alone, so the query box has to disappear while the
    // receipt box stays.
    type->setCurrentIndex(1);
    QCOMPARE(f.editor.protocol.GetValue(FieldBidirectionalType).toInt(), 2);
    QVERIFY(!f.Shown("gbxBidirQuery") && f.Shown("gbxBidirReceipt"));

    f.editor.SelectMarker(MarkerResultZero);
    auto *reaction = f.Child<QComboBox>("cbxReactionType");
    // Entry 3 needs a timeout and the way to the advertising text, while entry 0 needs neither.
    // The text panel is checked both times, because it must not show up for one of them by
    // mistake.
    reaction->setCurrentIndex(3);
    QVERIFY(f.Shown("wdtReactionTimeout") && f.Shown("wdtAdvertisingButton"));
    QVERIFY(!f.Shown("wdtReactionText"));
    reaction->setCurrentIndex(0);
    QVERIFY(!f.Shown("wdtReactionTimeout") && !f.Shown("wdtAdvertisingButton"));
    QVERIFY(!f.Shown("wdtReactionText"));

    f.editor.SelectMarker(MarkerDisplaySettings);
    f.Child<QComboBox>("cbxBrightness")->setCurrentIndex(1);
    QVERIFY(!f.Shown("wdtBrightnessManual") && f.Shown("wdtBrightnessAuto"));
}

void TestEditorEdits::resultFormatAddsDecimalMarker()
{
    Protocol profile = editableProfile();
    // editableProfile turns this flag on. It is switched off here for a page on which the result
    // format panel is visible, as the check after Show confirms.
    profile.SetValue(false, FieldShowAllCharacters);
    EditorFixture f;
    f.Show(profile, MarkerResult);
    QVERIFY(f.Shown("wdtResultType"));
    // Choosing format 2 does three things at once: it stores the value, adds the decimal marker to
    // the list and selects it.
    f.Child<QComboBox>("cbxTypeResultFormat")->setCurrentIndex(2);
    QCOMPARE(f.editor.protocol.GetValue(FieldResultFormat).toInt(), 2);
    QVERIFY(f.Shown("wdtResultMultiplier"));
    QVERIFY(!f.Shown("wdtResultDecimal"));
    QVERIFY(f.editor.Markers().contains(MarkerDecimal));
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerDecimal));

    // The selection has moved to the decimal marker, so the result page must be opened again
    // before the format can be taken back.
    f.editor.SelectMarker(MarkerResult);
    // Format 0 removes the marker again. If it stayed in the list, the user could open settings
    // that no longer apply to the profile.
    f.Child<QComboBox>("cbxTypeResultFormat")->setCurrentIndex(0);
    QVERIFY(!f.editor.Markers().contains(MarkerDecimal));
    QVERIFY(!f.Shown("wdtResultMultiplier") && !f.Shown("wdtResultDecimal"));
}

void TestEditorEdits::fontFromFrameMarker_data()
{
    // The same choice with two outcomes: an own profile gets the font marker and moves to it, a
    // built-in one only stores the value and stays on its page.
    QTest::addColumn<bool>("own");
    QTest::newRow("own profile gains the font marker") << true;
    QTest::newRow("built-in profile only writes") << false;
}

void TestEditorEdits::fontFromFrameMarker()
{
    QFETCH(bool, own);

    Protocol profile = editableProfile(0, false, own);
    profile.fontFromFrame = true;
    // editableProfile already stores font type 5, the value chosen below, so the start is moved to
    // 0 to make the choice a change.
    profile.SetValue(0, FieldFontType);
    EditorFixture f;
    f.Show(profile, MarkerDisplaySettings);
    f.Child<QComboBox>("cbxTypeFont")->setCurrentIndex(5);
    QCOMPARE(f.editor.protocol.GetValue(FieldFontType).toInt(), 5);
    // The list, the selection and the font panel are expected to follow the own flag together; a
    // marker that is added without being selected would fail on the next check.
    QCOMPARE(f.editor.Markers().contains(MarkerFont), own);
    QCOMPARE(f.editor.CurrentMarker(), own ? int(MarkerFont) : int(MarkerDisplaySettings));
    QCOMPARE(f.Shown("wdtFontByteSettings"), own);
}

// The slider and the spin box edit the same field, and each has to follow the other without
// recording anything itself. Two user edits therefore make two steps, not four.
void TestEditorEdits::mirrors()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerDisplaySettings);
    f.Child<QSlider>("sliFontSpeed")->setValue(7);
    QCOMPARE(f.Child<QSpinBox>("sbxFontSpeed")->value(), 7);
    f.Child<QSpinBox>("sbxFontSpeed")->setValue(11);
    QCOMPARE(f.Child<QSlider>("sliFontSpeed")->value(), 11);
    QCOMPARE(f.editor.UndoStack().count(), 2);

    // The brightness pair works in different scales: slider step 4 has to show as 40 in the box.
    f.Child<QSlider>("sliBrightnessManual")->setValue(4);
    QCOMPARE(f.Child<QSpinBox>("sbxBrightnessManual")->value(), 40);
    QCOMPARE(f.editor.UndoStack().count(), 3);
}

void TestEditorEdits::brightnessTypedValue()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerDisplaySettings);
    auto *box = f.Child<QSpinBox>("sbxBrightnessManual");
    // 45 is stored as step 4, and the box is filled again from the stored step, so it must read 40
    // and not keep the typed number.
    box->setValue(45);
    // The applied change shows the stored step again.
    QCOMPARE(box->value(), 40);
    QCOMPARE(f.Child<QSlider>("sliBrightnessManual")->value(), 4);
    QCOMPARE(f.editor.protocol.GetValue(FieldBrightness).toInt(), 4);

    // A value that reached the spin box unrecorded snaps down to its step at the end of editing.
    box->blockSignals(true);
    // With signals blocked the box takes 75 but tells nobody, which leaves the protocol at 4 while
    // the box shows another value.
    box->setValue(75);
    box->blockSignals(false);
    // The end of editing has to settle the difference: 75 is cut to step 7, the box shows 70, and
    // this makes the second step of the history.
    emit box->editingFinished();
    QCOMPARE(box->value(), 70);
    QCOMPARE(f.editor.protocol.GetValue(FieldBrightness).toInt(), 7);
    QCOMPARE(f.editor.UndoStack().count(), 2);
}

// The bit length limits the position, since the field must fit into one byte: three bits can start
// at 8 - 3 = 5 at most, two bits at 6.
void TestEditorEdits::separatorBitLayout()
{
    EditorFixture f;
    f.Show(decimalProfile(), MarkerDecimal);
    auto *length = f.Child<QSpinBox>("sbxResultSeparatorBitLength");
    auto *position = f.Child<QSpinBox>("sbxResultSeparatorBitPosition");
    length->setValue(3);
    QVERIFY(f.Shown("wdtSeparatorBitfieldsOlder"));
    QCOMPARE(position->maximum(), 5);
    // The label of the second box shows the value 1 in binary with as many digits as the field has
    // bits. Two bits make only four combinations, so the upper four boxes are hidden then.
    QCOMPARE(f.Child<QLabel>("lblBitfield2")->text(), QStringLiteral("0 0 1"));
    length->setValue(2);
    QVERIFY(!f.Shown("wdtSeparatorBitfieldsOlder"));
    QCOMPARE(position->maximum(), 6);
    QCOMPARE(f.Child<QLabel>("lblBitfield2")->text(), QStringLiteral("0 1"));
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierLength).toInt(), 2);
}

void TestEditorEdits::longerBitFieldClampsPosition()
{
    Protocol profile = decimalProfile();
    profile.SetValue(2, FieldMultiplierLength);
    // With two bits, 6 is the highest position that fits. A third bit would need bits 6 to 8 of a
    // byte that ends at 7, so the position has to move down to 5.
    profile.SetValue(6, FieldMultiplierBitPosition);
    EditorFixture f;
    f.Show(profile, MarkerDecimal);
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->value(), 6);

    f.Child<QSpinBox>("sbxResultSeparatorBitLength")->setValue(3);
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->value(), 5);
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierBitPosition).toInt(), 5);
    // The clamp belongs to the change that narrowed the range: one step of the history.
    QCOMPARE(f.editor.UndoStack().count(), 1);

    // One Undo has to take back the length and the clamped position together. If they were two
    // steps, the first Undo would leave a position that the user never chose.
    f.editor.Undo();
    QVERIFY(!f.editor.CanUndo());
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierBitPosition).toInt(), 6);
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierLength).toInt(), 2);
    // The box can show 6 only after its maximum has gone back up from 5. Filling in the value
    // before the range would cut it down to 5 again.
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->value(), 6);
    f.editor.Redo();
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierLength).toInt(), 3);
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierBitPosition).toInt(), 5);
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->value(), 5);
}

void TestEditorEdits::secondBytesFollowCounts()
{
    EditorFixture f;
    // Uses unitProfile because the test goes on to the units page, which a profile without that
    // marker could not open.
    f.Show(unitProfile(), MarkerStart);
    auto *start = f.Child<QSpinBox>("sbxStartByteLength");
    start->setValue(2);
    QVERIFY(f.Shown("wdtStartByteSecond"));
    start->setValue(1);
    QVERIFY(!f.Shown("wdtStartByteSecond"));

    f.editor.SelectMarker(MarkerUnits);
    auto *unitLength = f.Child<QSpinBox>("sbxUnitByteLength");
    unitLength->setValue(2);
    QVERIFY(f.Shown("wbpUnitByteKg2") && f.Shown("wbpUnitByteG2"));
    unitLength->setValue(1);
    QVERIFY(!f.Shown("wbpUnitByteKg2") && !f.Shown("wbpUnitByteG2"));

    f.editor.SelectMarker(MarkerRequired);
    auto *required = f.Child<QSpinBox>("sbxRequiredByteCount");
    // The profile starts with two required bytes, so 1 comes first here, while the start and unit
    // counts above go up to 2 first.
    required->setValue(1);
    QVERIFY(!f.Shown("gbxRequiredByte2"));
    required->setValue(2);
    QVERIFY(f.Shown("gbxRequiredByte2"));
}

void TestEditorEdits::undoneCountShowsAsItsSpinBox()
{
    // A file may hold three start bytes; the page shows two, and so the second start byte.
    Protocol profile = editableProfile();
    // One more than the spin box can show, so the stored 3 and the displayed 2 differ from the
    // beginning.
    profile.SetValue(3, FieldStartByteLength);
    EditorFixture f;
    f.Show(profile, MarkerStart);
    auto *count = f.Child<QSpinBox>("sbxStartByteLength");
    QCOMPARE(count->value(), 2);
    QVERIFY(f.Shown("wdtStartByteSecond"));

    count->setFocus();
    // One step down from the displayed 2 gives 1. The key press goes through the spin box as a
    // user's would, starting from what it shows and not from the stored 3.
    QTest::keyClick(count, Qt::Key_Down);
    QCOMPARE(f.editor.protocol.GetValue(FieldStartByteLength).toInt(), 1);
    QVERIFY(!f.Shown("wdtStartByteSecond"));

    f.editor.Undo();
    // Undo must bring back the 3 of the file, not the 2 that was on display. The box shows 2
    // again, and the second start byte, which depends on the displayed count, returns with it.
    QCOMPARE(f.editor.protocol.GetValue(FieldStartByteLength).toInt(), 3);
    QCOMPARE(count->value(), 2);
    QVERIFY(f.Shown("wdtStartByteSecond"));
}

void TestEditorEdits::undoKeepsFocusInStandingPanel_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("focused");

    // The focus column names a widget that stays visible for the kinds before and after the undo.
    // Two rows lie in the displayed character or position panels, two in the text and command
    // panels of the overload marker.
    QTest::newRow("motion position") << int(MarkerMotion) << "sbxPosition";
    QTest::newRow("motion displayed character") << int(MarkerMotion) << "wbpGeneralCharDisplayed";
    QTest::newRow("overload text") << int(MarkerOverload) << "ledGeneralCustomText";
    QTest::newRow("overload special command") << int(MarkerOverload) << "cbxSpecialCommand";
}

void TestEditorEdits::undoKeepsFocusInStandingPanel()
{
    QFETCH(int, marker);
    QFETCH(QString, focused);

    EditorFixture f;
    f.Show(editableProfile(), marker);
    // Keyboard focus works only in a visible, active window, so the test waits for activation
    // before it sends a key.
    f.editor.show();
    QApplication::setActiveWindow(&f.editor);
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));

    // Another kind, chosen with the keyboard; then the focus goes to a widget of the page that
    // every kind of the marker shows.
    auto *kind = f.Child<QComboBox>("cbxType");
    const int before = kind->currentIndex();
    kind->setFocus();
    // Up moves to the entry above: motion goes from kind 3 to 2, overload from kind 2 to 1. On the
    // first entry the key would do nothing, which the next check would report.
    QTest::keyClick(kind, Qt::Key_Up);
    QVERIFY(kind->currentIndex() != before);
    auto *widget = f.Child<QWidget>(focused.toLatin1().constData());
    // A composite field may contain a spin box that really takes the focus; the named widget
    // itself is used when there is none inside.
    QWidget *target = widget->findChild<QSpinBox *>() ? widget->findChild<QSpinBox *>() : widget;
    // A composite field hands its focus on to the editor inside it.
    while (target->focusProxy())
        target = target->focusProxy();
    target->setFocus();
    // Confirms the starting point. Otherwise the last check could fail because the focus had never
    // arrived.
    QCOMPARE(QApplication::focusWidget(), target);

    // Going back to the earlier kind rearranges the panels. Qt moves the focus away from a widget
    // that is hidden, even for a moment, so panels that both kinds show must simply stay up during
    // the switch.
    f.editor.Undo();
    QCOMPARE(kind->currentIndex(), before);
    QCOMPARE(QApplication::focusWidget(), target);
}

// There is one position box for the whole traffic light: a single edit has to reach the position
// of each symbol, while the recorded command still names only the traffic-light marker.
void TestEditorEdits::trafficLightPosition()
{
    EditorFixture f;
    f.Show(editableProfile(2, true), MarkerTrafficLights);
    f.Child<QSpinBox>("sbxPositionTL")->setValue(12);
    QCOMPARE(lastCommand(f.editor)->Marker(), int(MarkerTrafficLights));
    for (const TLSymbol &symbol : f.editor.protocol.trafficLightData.TLSymbols)
        QCOMPARE(int(symbol.Position), 12);
}

void TestEditorEdits::greenDryContactKeepsFirstByte()
{
    EditorFixture f;
    f.Show(editableProfile(2, true), MarkerTrafficLights);
    // A copy of the data before the edit, to compare the neighbouring bytes with.
    const TrafficLightData before = f.editor.protocol.trafficLightData;
    f.Child<WidgetBytePicker>("wbpTlDryContactGreen")->SetValue(0x44);
    QCOMPARE(int(f.editor.protocol.trafficLightData.DryContactGreen2), 0x44);
    // The first green byte and the second red byte must keep their values. An index that is off by
    // one, or a field mixed up between the colours, would change one of them.
    QCOMPARE(f.editor.protocol.trafficLightData.DryContactGreen1, before.DryContactGreen1);
    QCOMPARE(f.editor.protocol.trafficLightData.DryContactRed2, before.DryContactRed2);
}

void TestEditorEdits::frameLengthSignal()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerProtocolData);
    // The spies are set up after Show, so signals sent while the page is filled are not counted.
    QSignalSpy length(&f.editor, &WidgetMarkerEdit::protocolLengthChanged);
    QSignalSpy nodes(&f.editor, &WidgetMarkerEdit::updateProtocolFrame);
    f.Child<QSpinBox>("sbxProtocolLength")->setValue(33);
    QCOMPARE(length.count(), 1);
    QCOMPARE(length.at(0).at(0).toInt(), 33);
    // A new length is announced by its own signal with the value as argument; the general update
    // signal must stay silent.
    QCOMPARE(nodes.count(), 0);
}

// Plays a drag across the strip: five flags flip, from 3 to 7, and the strip reports its complete
// list once. That has to become one step, not five.
void TestEditorEdits::ignoredBytesGesture()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerResult);
    auto *strip = f.Child<WidgetIgnoredBytes>("wbpIgnoredBytes");
    QList<bool> flags = strip->GetData();
    for (int i = 3; i <= 7; ++i)
        flags[i] = !flags[i];
    emit strip->DataChanged(flags);

    QCOMPARE(f.editor.UndoStack().count(), 1);
    const QVariantList stored = f.editor.protocol.GetValue(FieldIgnoredBytes).toList();
    // The field holds one flag for each of 50 byte positions, and the loop compares them all, so
    // flags outside the drag are checked for being untouched as well.
    QCOMPARE(stored.size(), 50);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(stored.at(i).toBool(), flags.at(i));
    f.editor.Undo();
    // Position 5 lies inside the flipped range. It reads false after Undo, so the drag had turned
    // it on.
    QVERIFY(!f.editor.protocol.GetValue(FieldIgnoredBytes).toList().at(5).toBool());
}

void TestEditorEdits::terminalAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");

    // The address that terminalAddress starts from, and the expected result of each row whose text
    // must be refused.
    const QByteArray kept("\x01\x02\x03\x04", 4);
    // The length is passed along because the third byte is zero; without it the array would end
    // after two bytes.
    QTest::newRow("complete address") << "192.168.0.11" << QByteArray("\xc0\xa8\x00\x0b", 4);
    QTest::newRow("three parts keep the address") << "192.168.0" << kept;
    QTest::newRow("trailing dot keeps the address") << "192.168.0." << kept;
    QTest::newRow("leading dot keeps the address") << ".168.0.1" << kept;
    QTest::newRow("empty part ends the bytes") << "192..0.1" << kept;
    QTest::newRow("fifth part keeps the address") << "1.2.3.4.5" << kept;
    QTest::newRow("part above 255 keeps the address") << "300.1.2.3" << kept;
    QTest::newRow("no number keeps the address") << "x.1.2.3" << kept;
    QTest::newRow("dot after four parts keeps the address") << "10.2.3.4." << kept;
    // A part may have three digits at most, so 0010 is refused although its value would be 10.
    QTest::newRow("four digits keep the address") << "0010.2.3.4" << kept;
    // A leading zero does not mean octal: 010 is stored as ten, 0a in hexadecimal, and not as
    // eight.
    QTest::newRow("leading zero is decimal") << "010.2.3.4" << QByteArray("\x0a\x02\x03\x04", 4);
}

void TestEditorEdits::terminalAddress()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);

    Protocol profile = editableProfile();
    profile.SetValue(QByteArray("\x01\x02\x03\x04", 4), FieldTerminalIp);
    EditorFixture f;
    f.Show(profile, MarkerBidirectional);
    // Set past the input rule, as a paste of the rule's own beginnings could not be.
    f.Child<QLineEdit>("ledBidirTerminalIP")->setText(text);
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(), stored);
    // An accepted address opens a group that waits for the end of editing, which is never
    // signalled here. A refused text must leave no group open, and the same comparison covers both
    // outcomes.
    QCOMPARE(f.editor.InMacro(), stored != profile.GetValue(FieldTerminalIp).toByteArray());
}

void TestEditorEdits::typedAddressIsOneStep()
{
    Protocol profile = editableProfile();
    const QByteArray before("\x0a\x00\x00\x01", 4);
    profile.SetValue(before, FieldTerminalIp);
    EditorFixture f;
    f.Show(profile, MarkerBidirectional);
    auto *edit = f.Child<QLineEdit>("ledBidirTerminalIP");
    // An empty field is not an address, so clearing it changes nothing and starts no group.
    edit->clear();
    QVERIFY(!f.editor.InMacro());
    QTest::keyClicks(edit, QStringLiteral("192.168.0."));
    QVERIFY(!f.editor.InMacro());
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(), before);
    QTest::keyClicks(edit, QStringLiteral("1"));
    QVERIFY(f.editor.InMacro());
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(),
             QByteArray("\xc0\xa8\x00\x01", 4));
    // The address now ends in 11, so the last byte goes from 01 to 0b within the same group.
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(),
             QByteArray("\xc0\xa8\x00\x0b", 4));
    // Deleting the last part keeps the last complete address.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The first Backspace turns 11 back into 1 and stores it. The second one leaves an incomplete
    // text, which is ignored, so the stored address still ends in 1.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("192.168.0."));
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(),
             QByteArray("\xc0\xa8\x00\x01", 4));
    // The end of editing closes the group. All changes since the first complete address count as
    // one step, labelled with the address field's number.
    emit edit->editingFinished();
    QVERIFY(!f.editor.InMacro());
    QCOMPARE(f.editor.UndoStack().count(), 1);
    QCOMPARE(f.editor.UndoStack().text(0), QStringLiteral("83"));
    // One Undo skips all the addresses in between and returns to 10.0.0.1.
    f.editor.Undo();
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(), before);
}

void TestEditorEdits::addressOfOtherSettings()
{
    Protocol profile = editableProfile(0, false, false);
    EditorFixture f;
    f.Show(profile, MarkerOtherSettings);
    f.Child<QLineEdit>("ledBidirTerminalIP2")->setText(QStringLiteral("10.1.2.3"));
    // editingFinished is not emitted here, so the change sits in a group that is still open;
    // lastCommand finds it as the last child. The command carries the page's own marker, since the
    // address belongs to no other one.
    QCOMPARE(lastCommand(f.editor)->Field(), int(FieldTerminalIp));
    QCOMPARE(lastCommand(f.editor)->Marker(), int(MarkerOtherSettings));
    QCOMPARE(f.editor.protocol.GetValue(FieldTerminalIp).toByteArray(),
             QByteArray("\x0a\x01\x02\x03", 4));
}

void TestEditorEdits::statusTextKeepsItsMarker()
{
    Protocol profile = editableProfile(0, false, false);
    EditorFixture f;
    f.Show(profile, MarkerOtherSettings);
    auto *error = f.Child<CountingLineEdit>("ledCustomTextError");
    // Setting the text does not signal the end of editing, so the next line does it to close the
    // group.
    error->setText(QStringLiteral("Err"));
    emit error->editingFinished();
    QCOMPARE(lastCommand(f.editor)->Marker(), int(MarkerError));
    QCOMPARE(f.editor.protocol.GetValue(FieldMarkerText, MarkerError).toByteArray(),
             textBytes("Err"));
    // Writing into another marker's text must not move the selection there, or the user would be
    // thrown off the page while editing.
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerOtherSettings));
}

void TestEditorEdits::typedNameIsOneStep()
{
    Protocol profile = editableProfile();
    // Three letters, so cursor position 3 below is the end of the text and the typed keys are
    // appended.
    profile.SetValue(QStringLiteral("Old"), FieldName);
    EditorFixture f;
    f.Show(profile, MarkerProtocolData);
    auto *name = f.Child<QLineEdit>("ledName");
    name->setCursorPosition(3);
    QTest::keyClicks(name, QStringLiteral("abc"));
    emit name->editingFinished();
    QCOMPARE(f.editor.UndoStack().count(), 1);
    // Each key is recorded as a change of its own, and the group holds the three of them. One Undo
    // therefore removes the whole word, not a single letter.
    QCOMPARE(f.editor.UndoStack().command(0)->childCount(), 3);
    QCOMPARE(f.editor.protocol.GetValue(FieldName).toString(), QStringLiteral("Oldabc"));
    f.editor.Undo();
    QCOMPARE(f.editor.protocol.GetValue(FieldName).toString(), QStringLiteral("Old"));
    // The line edit has to follow undo and redo as well, not only the stored name.
    QCOMPARE(name->text(), QStringLiteral("Old"));
    f.editor.Redo();
    QCOMPARE(name->text(), QStringLiteral("Oldabc"));
}

void TestEditorEdits::typedByteTextIsOneStep_data()
{
    QTest::addColumn<Profile>("profile");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");

    const Profile own{editableProfile()};
    const Profile builtIn{editableProfile(0, false, false)};
    QTest::newRow("status text of a marker page")
        << own << int(MarkerOverload) << "ledGeneralCustomText" << int(FieldMarkerText)
        << int(MarkerOverload);
    // The text of the error marker, edited on the other settings page: row and marker differ here
    // as well.
    QTest::newRow("status text of the other settings")
        << builtIn << int(MarkerOtherSettings) << "ledCustomTextError" << int(FieldMarkerText)
        << int(MarkerError);
    QTest::newRow("no-communication text") << own << int(MarkerNoCommunication) << "ledReactionText"
                                           << int(FieldReactionText) << int(MarkerNoCommunication);
}

void TestEditorEdits::typedByteTextIsOneStep()
{
    QFETCH(Profile, profile);
    QFETCH(int, row);
    QFETCH(QString, widget);
    QFETCH(int, field);
    QFETCH(int, marker);

    // Stores "Old" under the row's own field and marker, so that one test body serves marker texts
    // and reaction texts.
    profile.value.SetValue(textBytes("Old"), field, marker);
    EditorFixture f;
    f.Show(profile.value, row);
    // The Tab key below moves the focus only in an active window, so the editor has to be really
    // shown.
    f.editor.show();
    QApplication::setActiveWindow(&f.editor);
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    // The counting field is a composite. Keys have to go to the QLineEdit inside it, which is also
    // the widget that holds the focus.
    auto *edit = f.editor.findChild<CountingLineEdit *>(widget)->findChild<QLineEdit *>();
    QVERIFY(edit->isVisible());
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    edit->setCursorPosition(3);

    // Three keys, then Tab leaves the field: one step of the history.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    // No signal is emitted by hand here. Leaving the field has to close the group on its own, so
    // this also checks that the inner edit's end of editing reaches the editor.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != edit);
    // "Oldabc" has six letters and is followed by two zero bytes in the stored field.
    QCOMPARE(f.editor.protocol.GetValue(field, marker).toByteArray(), textBytes("Oldabc"));
    QCOMPARE(f.editor.UndoStack().count(), 1);
    QCOMPARE(f.editor.UndoStack().command(0)->childCount(), 3);
    f.editor.Undo();
    QCOMPARE(f.editor.protocol.GetValue(field, marker).toByteArray(), textBytes("Old"));
    QCOMPARE(edit->text(), QStringLiteral("Old"));
    QVERIFY(!f.editor.CanUndo());
}

// A field can be entered and left without a change. The end of editing then finds no open group
// and must neither leave one behind nor record an empty step.
void TestEditorEdits::emptyEditingRecordsNothing()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerProtocolData);
    emit f.Child<QLineEdit>("ledName")->editingFinished();
    QVERIFY(!f.editor.InMacro());
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorEdits::insertButton()
{
    Protocol profile = editableProfile();
    profile.SetValue(QStringLiteral("abcd"), FieldUserText);
    EditorFixture f;
    f.Show(profile, MarkerAdvertisingText);
    auto *text = f.Child<AdTextEdit>("ledAdText");
    // Between "c" and "d", so the test can tell an insertion at the cursor from one at the end.
    text->setCursorPosition(3);
    f.Child<QAbstractButton>("btnInsertEuro")->click();
    // The button inserts one character, code 0x85, and the cursor must land behind it at 4, so
    // that typing goes on after the inserted sign.
    const QString expected = QStringLiteral("abc") + QChar(0x85) + QStringLiteral("d");
    QCOMPARE(text->text(), expected);
    QCOMPARE(text->cursorPosition(), 4);
    // A click is complete by itself: the group must be closed without waiting for the field to be
    // left, and the insertion can be undone at once.
    QVERIFY(!f.editor.InMacro());
    QCOMPARE(f.editor.UndoStack().count(), 1);
    QCOMPARE(f.editor.protocol.GetValue(FieldUserText).toString(), expected);
    f.editor.Undo();
    QCOMPARE(f.editor.protocol.GetValue(FieldUserText).toString(), QStringLiteral("abcd"));
}

void TestEditorEdits::fullAdTextIgnoresInsert()
{
    Protocol profile = editableProfile();
    // A text of 100 characters leaves no room for the character that the button would add. The
    // click must then change neither the text nor the history, and must not push out a letter.
    const QString full(100, QLatin1Char('x'));
    profile.SetValue(full, FieldUserText);
    EditorFixture f;
    f.Show(profile, MarkerAdvertisingText);
    f.Child<QAbstractButton>("btnInsertPause")->click();
    QCOMPARE(f.Child<AdTextEdit>("ledAdText")->text(), full);
    QVERIFY(!f.editor.CanUndo());
}

// Each row presses a button on one page and names the marker that has to be selected afterwards.
void TestEditorEdits::jumpButtons_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");

    QTest::newRow("font byte settings")
        << int(MarkerDisplaySettings) << "btnFontSettings" << int(MarkerFont);
    QTest::newRow("unit byte settings")
        << int(MarkerDisplaySettings) << "btnUnitSettings" << int(MarkerUnits);
    QTest::newRow("decimal settings")
        << int(MarkerResult) << "btnOpenResultSeparatorMarker" << int(MarkerDecimal);
    QTest::newRow("advertising text")
        << int(MarkerNoCommunication) << "btnOpenAdvertisingText" << int(MarkerAdvertisingText);
    QTest::newRow("no communication")
        << int(MarkerAdvertisingText) << "btnOpenNoCommunication" << int(MarkerNoCommunication);
    QTest::newRow("result zero") << int(MarkerAdvertisingText) << "btnOpenResultZero"
                                 << int(MarkerResultZero);
}

void TestEditorEdits::jumpButtons()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);

    // The target markers have to be in the list before a button can select them: the decimal
    // marker comes from result format 2, the units marker from unit value 1 on the next line.
    Protocol profile = decimalProfile();
    profile.SetValue(1, FieldUnits);
    EditorFixture f;
    f.Show(profile, from);
    f.editor.findChild<QAbstractButton *>(button)->click();
    QCOMPARE(f.editor.CurrentMarker(), to);
    // Moving to another marker is not an edit and must not become an undo step.
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorEdits::sendButton()
{
    EditorFixture f;
    f.Show(editableProfile(), MarkerProtocolData);
    // The editor only passes the click on as a signal; whoever uses the editor does the sending,
    // so one emission is all there is to check.
    QSignalSpy send(&f.editor, &WidgetMarkerEdit::SendClicked);
    f.Child<QAbstractButton>("btnSend")->click();
    QCOMPARE(send.count(), 1);
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestEditorEdits)
#include "tst_editoredits.moc"
