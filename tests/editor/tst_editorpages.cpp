#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "editor/editorfixture.h"
#include "model/fontdata.h"
#include "model/resultdata.h"
#include "model/statustext.h"
#include "platform/localcodec.h"
#include "support/codepage.h"
#include "ui/countinglineedit.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetignoredbytes.h"

namespace {

// Test data need a default-constructible type.
struct Profile
{
    Protocol value{0, false};
};

Protocol ownProfile(int deviceClass = 0, bool trafficLights = false)
{
    return Protocol(deviceClass, trafficLights);
}

Protocol builtInProfile(int deviceClass = 0)
{
    Protocol profile(deviceClass, false);
    profile.ownProtocol = false;
    profile.fontFromFrame = false;
    profile.unitsFromFrame = false;
    return profile;
}

QByteArray statusBytes(const char *bytes, int size)
{
    return QByteArray(bytes, size);
}

} // namespace

Q_DECLARE_METATYPE(Profile)

// Every page is filled from the profile; filling neither records nor writes anything.
class TestEditorPages : public QObject
{
    Q_OBJECT

private slots:
    void byteSettingsButtons_data();
    void byteSettingsButtons();
    void loadingRecordsNothing_data();
    void loadingRecordsNothing();
    void startBytes_data();
    void startBytes();
    void negativeInResultArea();
    void markerTextSkipsZeroBytes();
    void markerTextShowsLocalLetters();
    void motionHasNoSpecialCommand();
    void copyRangeFollowsCommand_data();
    void copyRangeFollowsCommand();
    void grossNetUnknownKind_data();
    void grossNetUnknownKind();
    void grossNetActiveStates();
    void separatorThreeBits();
    void decimalPageShowsSeparator();
    void resultEndBeforeStart();
    void resultShowsIgnoredBytes();
    void terminalAddressAndFrames();
    void trafficLightSymbols();
    void unitsAndRequiredLayout();
    void pickerWithFocusKeepsValue();

    void baudRate_data();
    void baudRate();
    void fromFrameItems_data();
    void fromFrameItems();
    void clampedValuesKeepProfile();
    void builtInHidesOwnWidgets_data();
    void builtInHidesOwnWidgets();
    void userMessages_data();
    void userMessages();
    void userMessagesFollowKindsOnly();
    void reactionTextKeepsAllBytes();
    void otherSettingsAddress();
    void dryContactUnknownReaction();
    void timeoutLists_data();
    void timeoutLists();
    void dryContactPanelsOnEveryLoad_data();
    void dryContactPanelsOnEveryLoad();
    void noTrafficLightsLeavesWidgets();
    void separatorLayoutOnEveryLoad_data();
    void separatorLayoutOnEveryLoad();
};

void TestEditorPages::loadingRecordsNothing_data()
{
    QTest::addColumn<Profile>("data");
    QTest::addColumn<int>("marker");

    Protocol clamped = ownProfile();
    clamped.SetValue(3, FieldStartByteLength);
    clamped.SetValue(0, FieldFontCharGap);
    clamped.SetValue(0, FieldBrightness);
    clamped.SetValue(1, FieldMarkerType, MarkerNegative);
    QTest::newRow("clamped start bytes") << Profile{clamped} << int(MarkerStart);
    QTest::newRow("clamped display settings") << Profile{clamped} << int(MarkerDisplaySettings);
    QTest::newRow("negative in result area") << Profile{clamped} << int(MarkerNegative);
    QTest::newRow("protocol data") << Profile{ownProfile()} << int(MarkerProtocolData);
    QTest::newRow("no communication") << Profile{ownProfile()} << int(MarkerNoCommunication);
    QTest::newRow("result zero") << Profile{ownProfile()} << int(MarkerResultZero);
    QTest::newRow("advertising text") << Profile{ownProfile()} << int(MarkerAdvertisingText);
    QTest::newRow("result bytes") << Profile{ownProfile()} << int(MarkerResult);
    QTest::newRow("other settings") << Profile{builtInProfile()} << int(MarkerOtherSettings);
    QTest::newRow("traffic lights") << Profile{ownProfile(2, true)} << int(MarkerTrafficLights);
    // A stored record's values below the editor's ranges, as a file may hold them.
    Protocol stored = ownProfile();
    stored.SetValue(2, FieldResultFormat);
    stored.SetValue(1, FieldMarkerType, MarkerOverload);
    stored.SetValue(2, FieldSpecId, MarkerOverload);
    QTest::newRow("clamped decimal bit length") << Profile{stored} << int(MarkerDecimal);
    QTest::newRow("clamped copy range") << Profile{stored} << int(MarkerOverload);
}

void TestEditorPages::loadingRecordsNothing()
{
    QFETCH(Profile, data);
    const Protocol &profile = data.value;
    QFETCH(int, marker);

    EditorFixture f;
    f.Show(profile, marker);
    QCOMPARE(f.editor.CurrentMarker(), marker);
    QVERIFY(!f.editor.CanUndo());
    QVERIFY(f.editor.protocol == profile);
    QCOMPARE(f.editor.Updating(), 0);

    f.Reload();
    QVERIFY(!f.editor.CanUndo());
    QVERIFY(f.editor.protocol == profile);
    QCOMPARE(f.editor.Updating(), 0);
}

void TestEditorPages::byteSettingsButtons_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("own profile, font") << true << "btnFontSettings" << int(MarkerFont);
    QTest::newRow("own profile, units") << true << "btnUnitSettings" << int(MarkerUnits);
    QTest::newRow("built-in based, font") << false << "btnFontSettings" << int(MarkerFont);
    QTest::newRow("built-in based, units") << false << "btnUnitSettings" << int(MarkerUnits);
}

// While the scale sends the font or the units, the display settings offer a way to their bytes:
// a click goes to their page where the profile has one, and a profile based on a built-in one,
// which has no such page, offers none.
void TestEditorPages::byteSettingsButtons()
{
    QFETCH(bool, own);
    QFETCH(QString, button);
    QFETCH(int, page);

    Protocol profile(0, false);
    profile.ownProtocol = own;
    profile.SetValue(FontData::FromFrame, FieldFontType);
    profile.SetValue(ResultData::UnitsFromFrame, FieldUnits);
    profile.fontFromFrame = true;
    profile.unitsFromFrame = true;
    EditorFixture f;
    f.Show(profile, MarkerDisplaySettings);
    f.editor.resize(1000, 700);
    f.editor.show();
    QApplication::setActiveWindow(&f.editor);
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    auto *go = f.Child<QPushButton>(qPrintable(button));

    if (own) {
        QVERIFY(go->isVisible());
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(f.editor.CurrentMarker(), page);
        return;
    }
    QVERIFY(!go->isVisible());
    // Nor does the Tab key stop on it, round the whole editor.
    f.editor.FocusFirstField();
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != go);
        if (QApplication::focusWidget() == first)
            break;
    }
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerDisplaySettings));
}

void TestEditorPages::startBytes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("second");

    QTest::newRow("count 1 hides a second byte left shown") << 1 << 1 << false;
    QTest::newRow("count 2 shows the second byte") << 2 << 2 << true;
    QTest::newRow("count 3 clamps to 2") << 3 << 2 << true;
}

void TestEditorPages::startBytes()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(bool, second);

    Protocol profile = ownProfile();
    profile.SetValue(stored, FieldStartByteLength);
    profile.SetValue(0x02, FieldStartByte0);
    profile.SetValue(0xFE, FieldStartByte1);

    EditorFixture f;
    // The spin box already shows 1, so loading count 1 changes nothing it would signal.
    f.Child<QWidget>("wdtStartByteSecond")->setVisible(!second);
    f.Show(profile, MarkerStart);

    QCOMPARE(f.Child<QSpinBox>("sbxStartByteLength")->value(), shown);
    QCOMPARE(f.Shown("wdtStartByteSecond"), second);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpStartByte")->Value(), 0x02);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpStartByte2")->Value(), 0xFE);
    QCOMPARE(f.editor.protocol.GetValue(FieldStartByteLength).toInt(), stored);
}

void TestEditorPages::negativeInResultArea()
{
    Protocol profile = ownProfile();
    profile.SetValue(1, FieldMarkerType, MarkerNegative);

    EditorFixture f;
    f.Show(profile, MarkerNegative);
    auto *type = f.Child<QComboBox>("cbxType");
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->currentIndex(), 0);
    QCOMPARE(type->currentText(), QStringLiteral("In result area"));
    QCOMPARE(f.Child<QSpinBox>("sbxPosition")->value(), 0);
    QVERIFY(!f.Shown("wdtPosition"));
    QVERIFY(f.Shown("wdtDisplayedCharacter"));
}

void TestEditorPages::markerTextShowsLocalLetters()
{
    // Stored in the single-byte code page: a Polish letter must come back as itself.
    Protocol profile = ownProfile();
    profile.SetValue(1, FieldMarkerType, MarkerOverload);
    profile.maxWeight.Text = StatusText(Platform::encodeLocal(QStringLiteral("Błąd")));

    EditorFixture f;
    f.Show(profile, MarkerOverload);
    QCOMPARE(f.Child<CountingLineEdit>("ledGeneralCustomText")->text(),
             LocalRoundTrip(QStringLiteral("Błąd")));
}

void TestEditorPages::markerTextSkipsZeroBytes()
{
    Protocol profile = ownProfile();
    profile.SetValue(1, FieldMarkerType, MarkerOverload);
    profile.maxWeight.Text = StatusText(statusBytes("A\0B\0\0\0\0\0", 8));

    EditorFixture f;
    f.Show(profile, MarkerOverload);
    QCOMPARE(f.Child<CountingLineEdit>("ledGeneralCustomText")->text(), QStringLiteral("AB"));
    QVERIFY(f.Shown("wdtDisplayedText"));
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::motionHasNoSpecialCommand()
{
    Protocol profile = ownProfile();
    profile.SetValue(2, FieldMarkerType, MarkerMotion);

    EditorFixture f;
    f.Show(profile, MarkerMotion);
    QCOMPARE(f.Child<QComboBox>("cbxType")->count(), 4);
    QCOMPARE(f.Child<QComboBox>("cbxType")->currentIndex(), 1);
    QCOMPARE(f.Child<QComboBox>("cbxSpecialCommand")->currentText(), QStringLiteral("None"));
    QCOMPARE(f.Child<QSpinBox>("sbxSpecialCommandFrom")->value(), 1);
    QCOMPARE(f.Child<QSpinBox>("sbxSpecialCommandTo")->value(), 1);
    QVERIFY(!f.Shown("wdtSpecialCommand"));
    QVERIFY(f.Shown("wdtTypeDualByte"));
}

void TestEditorPages::copyRangeFollowsCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("copyRange");

    QTest::newRow("none hides the range") << 0 << false;
    QTest::newRow("paste hides the range") << 1 << false;
    QTest::newRow("copy shows the range") << 2 << true;
}

void TestEditorPages::copyRangeFollowsCommand()
{
    QFETCH(int, command);
    QFETCH(bool, copyRange);

    Protocol profile = ownProfile();
    profile.SetValue(1, FieldMarkerType, MarkerError);
    profile.SetValue(command, FieldSpecId, MarkerError);
    profile.SetValue(3, FieldSpecX, MarkerError);
    profile.SetValue(7, FieldSpecY, MarkerError);

    EditorFixture f;
    f.Show(profile, MarkerError);
    QCOMPARE(f.Shown("wdtSpecialCommandCopy"), copyRange);
    QCOMPARE(f.Child<QSpinBox>("sbxSpecialCommandFrom")->value(), 3);
    QCOMPARE(f.Child<QSpinBox>("sbxSpecialCommandTo")->value(), 7);

    // Also when the combo box already showed the loaded command and so signalled nothing.
    f.Child<QWidget>("wdtSpecialCommandCopy")->setVisible(!copyRange);
    f.Reload();
    QCOMPARE(f.Shown("wdtSpecialCommandCopy"), copyRange);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::grossNetUnknownKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");

    QTest::newRow("kind 0") << 0 << -1;
    QTest::newRow("kind 5") << 5 << -1;
    QTest::newRow("byte marker") << 1 << 0;
    QTest::newRow("alternative marker") << 4 << 3;
}

void TestEditorPages::grossNetUnknownKind()
{
    QFETCH(int, kind);
    QFETCH(int, index);

    Protocol profile = ownProfile(1);
    profile.SetValue(3, FieldMarkerType, MarkerGrossNet);
    EditorFixture f;
    f.Show(profile, MarkerGrossNet);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerGrossNet));

    // A kind the list has no item for comes only from a file.
    f.editor.protocol.SetValue(kind, FieldMarkerType, MarkerGrossNet);
    const Protocol stored = f.editor.protocol;
    f.Reload();
    QCOMPARE(f.Child<QComboBox>("cbxTypeGrossNet")->currentIndex(), index);
    const char *const panels[] = {"wdtTypeByteGrossNet", "wdtTypeDualByteGrossNet",
                                  "wdtTypeBitMarkerGrossNet", "wdtTypeAlternativeGrossNet"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.Shown(panels[i]), i == index);
    QVERIFY(f.editor.protocol == stored);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::grossNetActiveStates()
{
    Protocol profile = ownProfile(1);
    profile.SetValue(3, FieldMarkerType, MarkerGrossNet);
    profile.SetValue(true, FieldGrossNetActiveState);
    profile.SetValue('G', FieldGrossByte0);
    profile.SetValue('N', FieldNetByte1);

    EditorFixture f;
    f.Show(profile, MarkerGrossNet);
    QCOMPARE(f.Child<QComboBox>("cbxBitActiveStateGross")->currentIndex(), 1);
    QCOMPARE(f.Child<QComboBox>("cbxBitActiveStateNet")->currentIndex(), 0);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpGrossCharacterSentAlt1")->Value(), int('G'));
    QCOMPARE(f.Child<WidgetBytePicker>("wbpNetCharacterSentAlt2")->Value(), int('N'));
    QVERIFY(f.Shown("wdtTypeBitMarkerGrossNet"));
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::separatorThreeBits()
{
    Protocol profile = ownProfile();
    profile.SetValue(2, FieldResultFormat);
    profile.SetValue(3, FieldMultiplierLength);
    profile.SetValue(6, FieldMultiplierBitPosition);
    profile.SetValue(4, FieldMultiplier0 + 7);

    EditorFixture f;
    f.Show(profile, MarkerDecimal);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerDecimal));
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitLength")->value(), 3);
    QVERIFY(f.Shown("wdtSeparatorBitfieldsOlder"));
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->value(), 5);
    QCOMPARE(f.Child<QLabel>("lblBitfield1")->text(), QStringLiteral("0 0 0"));
    QCOMPARE(f.Child<QLabel>("lblBitfield4")->text(), QStringLiteral("0 1 1"));
    QCOMPARE(f.Child<QComboBox>("cbxBitField8")->currentIndex(), 4);
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierBitPosition).toInt(), 6);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::decimalPageShowsSeparator()
{
    Protocol profile = ownProfile();
    profile.SetValue(2, FieldResultFormat);
    profile.SetValue(',', FieldSeparatorDisplayed);

    EditorFixture f;
    f.Show(profile, MarkerDecimal);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpResultSeparatorDisplayed2")->Value(), int(','));
}

void TestEditorPages::resultEndBeforeStart()
{
    Protocol profile = ownProfile();
    profile.resultData.startPosition = 9;
    profile.resultData.endPosition = 4;

    EditorFixture f;
    f.Show(profile, MarkerResult);
    QCOMPARE(f.Child<QSpinBox>("sbxResultByteStart")->value(), 9);
    QCOMPARE(f.Child<QSpinBox>("sbxResultByteLength")->value(), 1);
    QCOMPARE(f.Child<WidgetIgnoredBytes>("wbpIgnoredBytes")->Count(), 1);
    QCOMPARE(int(f.editor.protocol.resultData.endPosition), 4);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::resultShowsIgnoredBytes()
{
    Protocol profile = ownProfile();
    QVariantList ignored;
    for (int i = 0; i < 50; ++i)
        ignored.append(i == 2 || i == 49);
    profile.SetValue(ignored, FieldIgnoredBytes);
    profile.SetValue(true, FieldShowAllCharacters);
    profile.SetValue(1, FieldResultFormat);

    EditorFixture f;
    f.Show(profile, MarkerResult);
    const QList<bool> flags = f.Child<WidgetIgnoredBytes>("wbpIgnoredBytes")->GetData();
    QCOMPARE(flags.size(), 50);
    QVERIFY(flags.at(2) && flags.at(49) && !flags.at(3));
    QVERIFY(f.Child<QCheckBox>("cbxResultShowEveryCharacter")->isChecked());
    QVERIFY(!f.Shown("wdtResultType"));
    QVERIFY(f.Shown("wdtResultDecimal"));
    QVERIFY(!f.Shown("wdtIgnoredBytes"));
}

void TestEditorPages::terminalAddressAndFrames()
{
    Protocol profile = ownProfile();
    profile.SetValue(3, FieldBidirectionalType);
    profile.SetValue(2, FieldBidirectionalInterface);
    profile.SetValue(QByteArray("\x0a\x00\x00\xff", 4), FieldTerminalIp);
    profile.SetValue(10, FieldRequestSize);
    profile.SetValue(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\xff", 10), FieldRequestBytes);
    profile.SetValue(2, FieldReplySize);

    EditorFixture f;
    f.Show(profile, MarkerBidirectional);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerBidirectional));
    QCOMPARE(f.Child<QLineEdit>("ledBidirTerminalIP")->text(), QStringLiteral("10.0.0.255"));
    QVERIFY(!f.Shown("wdtBidirTerminalIP"));
    QVERIFY(f.Shown("gbxBidirQuery"));
    QVERIFY(f.Shown("gbxBidirReceipt"));
    auto *receipt = f.Child<WidgetBidirectionalFrame>("wdtBidirectFrameReceipt");
    QCOMPARE(receipt->Length(), 10);
    QCOMPARE(receipt->Picker(9)->Value(), 255);
    QCOMPARE(receipt->Picker(0)->Value(), 1);
    QCOMPARE(f.Child<WidgetBidirectionalFrame>("wdtBidirectFrameQuery")->Length(), 2);
    QVERIFY(!f.editor.CanUndo());
    QVERIFY(!f.editor.InMacro());
}

void TestEditorPages::trafficLightSymbols()
{
    Protocol profile = ownProfile(2, true);
    for (int i = 0; i < 10; ++i)
        profile.SetValue(0x40 + i, FieldSymbolByte, MarkerNone, i);
    profile.SetValue(2, FieldDryContactReaction);
    profile.SetValue(0x21, FieldDryContactGreen, MarkerNone, 1);
    profile.SetValue(0x22, FieldTimeoutCharacter, MarkerNone, 1);

    EditorFixture f;
    f.Show(profile, MarkerTrafficLights);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpTlRedFull")->Value(), 0x40);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpTlGreenArrowUp")->Value(), 0x45);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpTlGreenArrowRight")->Value(), 0x49);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpTlDryContactGreen")->Value(), 0x21);
    QCOMPARE(f.Child<WidgetBytePicker>("wbpTlReactionDisplayed2")->Value(), 0x22);
    QVERIFY(f.Shown("wdtTlReactionTimeout"));
    QVERIFY(f.Shown("wdtTLTimeoutBytes"));
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::unitsAndRequiredLayout()
{
    Protocol profile = ownProfile();
    profile.SetValue(1, FieldUnits);
    profile.SetValue(2, FieldUnitCharLength);
    profile.SetValue('k', FieldUnitKg0);
    profile.SetValue('g', FieldUnitKg1);
    profile.SetValue(2, FieldRequiredByteLength);
    profile.SetValue(7, FieldRequiredBytePosition1);

    EditorFixture f;
    f.Show(profile, MarkerUnits);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerUnits));
    QVERIFY(f.Shown("wbpUnitByteOz2"));
    QCOMPARE(f.Child<WidgetBytePicker>("wbpUnitByteKg2")->Value(), int('g'));

    f.editor.SelectMarker(MarkerRequired);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerRequired));
    QVERIFY(f.Shown("gbxRequiredByte2"));
    QCOMPARE(f.Child<QSpinBox>("sbxRequiredBytePosition2")->value(), 7);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::pickerWithFocusKeepsValue()
{
    Protocol profile = ownProfile();
    profile.SetValue(0x33, FieldStartByte0);

    EditorFixture f;
    f.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.editor));
    f.Show(ownProfile(), MarkerStart);
    auto *picker = f.Child<WidgetBytePicker>("wbpStartByte");
    auto *box = picker->findChild<QAbstractSpinBox *>();
    QVERIFY(box);
    const int before = picker->Value();
    f.editor.activateWindow();
    box->setFocus();
    if (!box->hasFocus())
        QSKIP("no keyboard focus on this platform");
    f.editor.protocol = profile;
    f.Reload();
    QCOMPARE(picker->Value(), before);
}

void TestEditorPages::baudRate_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("item");

    QTest::newRow("code 2 is 9600") << 2 << QStringLiteral("9600");
    QTest::newRow("code 11 is 300") << 11 << QStringLiteral("300");
    QTest::newRow("code 10 is 230400") << 10 << QStringLiteral("230400");
    QTest::newRow("code 13 is 1200") << 13 << QStringLiteral("1200");
    QTest::newRow("code 0 is 2400") << 0 << QStringLiteral("2400");
}

void TestEditorPages::baudRate()
{
    QFETCH(int, code);
    QFETCH(QString, item);

    Protocol profile = ownProfile();
    profile.SetValue(code, FieldBaudrate);
    profile.SetValue(QStringLiteral("Terminal"), FieldName);
    profile.SetValue(1234, FieldPort);

    EditorFixture f;
    f.Show(profile, MarkerProtocolData);
    QCOMPARE(f.Child<QComboBox>("cbxSerialSpeed")->currentText(), item);
    QCOMPARE(f.Child<QLineEdit>("ledName")->text(), QStringLiteral("Terminal"));
    QCOMPARE(f.Child<QSpinBox>("sbxLanPort")->value(), 1234);
    QVERIFY(!f.editor.CanUndo());
    QVERIFY(!f.editor.InMacro());
}

void TestEditorPages::fromFrameItems_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("fromFrame");
    QTest::addColumn<int>("fontItems");
    QTest::addColumn<int>("unitItems");

    QTest::newRow("built-in without frame values") << false << false << 5 << 6;
    QTest::newRow("built-in with frame values") << false << true << 6 << 7;
    QTest::newRow("own without frame flags") << true << false << 6 << 7;
    QTest::newRow("own with frame flags") << true << true << 6 << 7;
}

void TestEditorPages::fromFrameItems()
{
    QFETCH(bool, own);
    QFETCH(bool, fromFrame);
    QFETCH(int, fontItems);
    QFETCH(int, unitItems);

    Protocol profile = builtInProfile();
    profile.ownProtocol = own;
    profile.fontFromFrame = fromFrame;
    profile.unitsFromFrame = fromFrame;
    profile.SetValue(5, FieldFontType);
    profile.SetValue(1, FieldUnits);

    EditorFixture f;
    f.Show(profile, MarkerDisplaySettings);
    auto *font = f.Child<QComboBox>("cbxTypeFont");
    auto *unit = f.Child<QComboBox>("cbxTypeUnit");
    QCOMPARE(font->count(), fontItems);
    QCOMPARE(unit->count(), unitItems);
    // Without the item, the stored "from the frame" shows no current item.
    QCOMPARE(font->currentIndex(), fontItems == 6 ? 5 : -1);
    QCOMPARE(unit->currentIndex(), unitItems == 7 ? 6 : -1);
    // A profile based on a built-in one has no page of those bytes to go to.
    QCOMPARE(f.Shown("wdtFontByteSettings"), own);
    QCOMPARE(f.Shown("wdtUnitByteSettings"), own);
    QVERIFY(f.editor.protocol == profile);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::clampedValuesKeepProfile()
{
    Protocol profile = ownProfile();
    profile.SetValue(0, FieldBrightness);
    profile.SetValue(0, FieldFontCharGap);
    profile.SetValue(4, FieldUnits);

    EditorFixture f;
    f.Show(profile, MarkerDisplaySettings);
    QCOMPARE(f.Child<QSpinBox>("sbxBrightnessManual")->value(), 10);
    QCOMPARE(f.Child<QSpinBox>("sbxFontCharGap")->value(), 1);
    QCOMPARE(f.Child<QComboBox>("cbxTypeUnit")->currentText(), QStringLiteral("Always display lb"));
    QVERIFY(!f.Shown("wdtUnitByteSettings"));
    QCOMPARE(f.editor.protocol.GetValue(FieldBrightness).toInt(), 0);
    QCOMPARE(f.editor.protocol.GetValue(FieldFontCharGap).toInt(), 0);

    f.editor.protocol.SetValue(10, FieldBrightness);
    f.Reload();
    QCOMPARE(f.Child<QSpinBox>("sbxBrightnessManual")->value(), 100);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::builtInHidesOwnWidgets_data()
{
    QTest::addColumn<bool>("own");
    QTest::newRow("own profile shows them") << true;
    QTest::newRow("built-in profile hides them") << false;
}

void TestEditorPages::builtInHidesOwnWidgets()
{
    QFETCH(bool, own);

    Protocol profile = own ? ownProfile() : builtInProfile();
    EditorFixture f;
    f.Show(profile, MarkerProtocolData);
    QCOMPARE(f.Shown("wdtFrameLength"), own);
    f.editor.SelectMarker(MarkerAdvertisingText);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerAdvertisingText));
    QCOMPARE(f.Shown("btnOpenResultZero"), own);
}

void TestEditorPages::userMessages_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("edit");

    QTest::newRow("no status kind hides the group") << -1 << QString() << QString();
    QTest::newRow("not ready alone")
        << int(MarkerNotReady) << QStringLiteral("wdtCustomTextNotReady")
        << QStringLiteral("ledCustomTextNotReady");
    QTest::newRow("underload alone")
        << int(MarkerUnderload) << QStringLiteral("wdtCustomTextMinWeight")
        << QStringLiteral("ledCustomTextMinWeight");
}

void TestEditorPages::userMessages()
{
    QFETCH(int, marker);
    QFETCH(QString, row);
    QFETCH(QString, edit);

    Protocol profile = builtInProfile(0);
    for (int m : {MarkerUnderload, MarkerOverload, MarkerError, MarkerFault, MarkerNotReady})
        profile.SetValue(0, FieldMarkerType, m);
    if (marker >= 0) {
        profile.SetValue(1, FieldMarkerType, marker);
        profile.SetValue(statusBytes("AB\0CD\0\0\0", 8), FieldMarkerText, marker);
    }

    EditorFixture f;
    f.Show(profile, MarkerOtherSettings);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerOtherSettings));
    QCOMPARE(f.Shown("wdtCustomMessages"), marker >= 0);
    const char *const rows[] = {"wdtCustomTextMinWeight", "wdtCustomTextMaxWeight",
                                "wdtCustomTextError", "wdtCustomTextFault",
                                "wdtCustomTextNotReady"};
    for (const char *name : rows)
        QCOMPARE(f.Shown(name), QLatin1String(name) == row);
    if (marker >= 0) {
        // The page of other settings reads a status text up to its first zero byte.
        auto *text = f.editor.findChild<CountingLineEdit *>(edit);
        QCOMPARE(text->text(), QStringLiteral("AB"));
    }
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::userMessagesFollowKindsOnly()
{
    // Class 1 keeps the Gross/Net kind in the fault and not-ready records.
    Protocol profile = builtInProfile(1);
    profile.SetValue(2, FieldMarkerType, MarkerGrossNet);
    profile.fault.Text = StatusText::fromText(QStringLiteral("Błąd"));
    profile.notready.Text = StatusText(statusBytes("ABCDEFGH", 8));

    EditorFixture f;
    f.Show(profile, MarkerOtherSettings);
    QVERIFY(f.Shown("wdtCustomTextFault"));
    QVERIFY(f.Shown("wdtCustomTextNotReady"));
    // Written in the local code page, so read back in it.
    QCOMPARE(f.Child<CountingLineEdit>("ledCustomTextFault")->text(),
             LocalRoundTrip(QStringLiteral("Błąd")));
    QCOMPARE(f.Child<CountingLineEdit>("ledCustomTextNotReady")->text(),
             QStringLiteral("ABCDEFGH"));
}

void TestEditorPages::reactionTextKeepsAllBytes()
{
    Protocol profile = ownProfile();
    profile.SetValue(2, FieldReactionType, MarkerNoCommunication);
    profile.SetValue(statusBytes("AB\0CD\0\0\0", 8), FieldReactionText, MarkerNoCommunication);

    EditorFixture f;
    f.Show(profile, MarkerNoCommunication);
    QCOMPARE(f.Child<CountingLineEdit>("ledReactionText")->text(), QStringLiteral("ABCD"));
    QVERIFY(f.Shown("wdtReactionTimeout"));
    QVERIFY(f.Shown("wdtReactionText"));
    QVERIFY(!f.Shown("wdtAdvertisingButton"));
    QVERIFY(!f.Shown("wdtZeroResultFormat"));
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::otherSettingsAddress()
{
    Protocol profile = builtInProfile();
    profile.SetValue(QByteArray("\xc0\xa8\x00\x0b", 4), FieldTerminalIp);

    EditorFixture f;
    f.Child<QLineEdit>("ledBidirTerminalIP2")->setText(QStringLiteral("1.2.3.4"));
    f.Show(profile, MarkerOtherSettings);
    QVERIFY(!f.Shown("wdtCustomBidirectional"));
    QCOMPARE(f.Child<QLineEdit>("ledBidirTerminalIP2")->text(), QStringLiteral("1.2.3.4"));

    f.editor.protocol.SetValue(1, FieldBidirectionalType);
    f.Reload();
    QVERIFY(f.Shown("wdtCustomBidirectional"));
    QCOMPARE(f.Child<QLineEdit>("ledBidirTerminalIP2")->text(), QStringLiteral("192.168.0.11"));
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::dryContactUnknownReaction()
{
    Protocol profile = builtInProfile();
    profile.commonData.trafficLights = true;
    profile.SetValue(3, FieldDryContactReaction);

    EditorFixture f;
    f.Show(profile, MarkerOtherSettings);
    QVERIFY(f.Shown("wdtCustomTraffixLights"));
    QCOMPARE(f.Child<QComboBox>("cbxReactionTypeTlCustom")->currentIndex(), -1);
    QVERIFY(f.Shown("wdtTlReactionTimeoutCustom"));
    QVERIFY(!f.Shown("wdtTLTimeoutBytesCustom"));
    QCOMPARE(f.editor.protocol.GetValue(FieldDryContactReaction).toInt(), 3);
}

void TestEditorPages::timeoutLists_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("item");

    QTest::newRow("no communication counts seconds")
        << int(MarkerNoCommunication) << 11 << QStringLiteral("3s");
    QTest::newRow("result zero counts powers of two")
        << int(MarkerResultZero) << 7 << QStringLiteral("8s");
}

void TestEditorPages::timeoutLists()
{
    QFETCH(int, marker);
    QFETCH(int, count);
    QFETCH(QString, item);

    Protocol profile = ownProfile();
    profile.SetValue(3, FieldReactionTimeout, marker);
    profile.SetValue(3, FieldReactionType, marker);

    EditorFixture f;
    f.Show(profile, marker);
    auto *timeout = f.Child<QComboBox>("cbxReactionTimeout");
    QCOMPARE(timeout->count(), count);
    QCOMPARE(timeout->currentText(), item);
    QCOMPARE(f.Shown("wdtZeroResultFormat"), marker == MarkerResultZero);
    QVERIFY(f.Shown("wdtAdvertisingButton"));
    QVERIFY(!f.Shown("wdtReactionText"));
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::dryContactPanelsOnEveryLoad_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("reaction");
    QTest::addColumn<bool>("timeout");
    QTest::addColumn<bool>("characters");

    const struct
    {
        const char *page;
        int marker;
    } pages[] = {{"traffic lights", MarkerTrafficLights}, {"other settings", MarkerOtherSettings}};
    for (const auto &page : pages) {
        const QByteArray name(page.page);
        QTest::newRow((name + ": do nothing hides both").constData())
            << page.marker << 0 << false << false;
        QTest::newRow((name + ": display off shows the timeout").constData())
            << page.marker << 1 << true << false;
        QTest::newRow((name + ": characters show both").constData())
            << page.marker << 2 << true << true;
    }
}

void TestEditorPages::dryContactPanelsOnEveryLoad()
{
    QFETCH(int, marker);
    QFETCH(int, reaction);
    QFETCH(bool, timeout);
    QFETCH(bool, characters);

    Protocol profile = marker == MarkerOtherSettings ? builtInProfile() : ownProfile(2, true);
    profile.commonData.trafficLights = true;
    profile.SetValue(reaction, FieldDryContactReaction);
    const bool custom = marker == MarkerOtherSettings;
    const char *timeoutPanel = custom ? "wdtTlReactionTimeoutCustom" : "wdtTlReactionTimeout";
    const char *charactersPanel = custom ? "wdtTLTimeoutBytesCustom" : "wdtTLTimeoutBytes";

    EditorFixture f;
    f.Show(profile, marker);
    QCOMPARE(f.editor.CurrentMarker(), marker);
    QCOMPARE(f.Shown(timeoutPanel), timeout);
    QCOMPARE(f.Shown(charactersPanel), characters);

    // Also when the combo box already showed the stored reaction and so signalled nothing.
    f.Child<QWidget>(timeoutPanel)->setVisible(!timeout);
    f.Child<QWidget>(charactersPanel)->setVisible(!characters);
    f.Reload();
    QCOMPARE(f.Shown(timeoutPanel), timeout);
    QCOMPARE(f.Shown(charactersPanel), characters);
    QVERIFY(!f.editor.CanUndo());
}

void TestEditorPages::noTrafficLightsLeavesWidgets()
{
    Protocol profile = builtInProfile();
    profile.SetValue(2, FieldDryContactReaction);
    profile.SetValue(0x41, FieldTimeoutCharacter, MarkerNone, 0);

    EditorFixture f;
    f.Show(profile, MarkerOtherSettings);
    QVERIFY(!f.Shown("wdtCustomTraffixLights"));
    // The group's widgets keep what they showed before.
    QCOMPARE(f.Child<QComboBox>("cbxReactionTypeTlCustom")->currentIndex(), 0);
    QVERIFY(f.Child<WidgetBytePicker>("wbpTlReactionDisplayed1Custom")->Value() != 0x41);
}

void TestEditorPages::separatorLayoutOnEveryLoad_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("label");

    QTest::newRow("two bits hide the older rows") << 2 << 6 << QStringLiteral("1 1");
    QTest::newRow("three bits show the older rows") << 3 << 5 << QStringLiteral("0 1 1");
}

void TestEditorPages::separatorLayoutOnEveryLoad()
{
    QFETCH(int, bits);
    QFETCH(int, maximum);
    QFETCH(QString, label);

    Protocol profile = ownProfile();
    profile.SetValue(2, FieldResultFormat);
    profile.SetValue(bits, FieldMultiplierLength);

    EditorFixture f;
    f.Show(profile, MarkerDecimal);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerDecimal));
    // The spin box shows the stored length already, so reloading makes it signal nothing.
    f.Child<QWidget>("wdtSeparatorBitfieldsOlder")->setVisible(bits == 2);
    f.Child<QLabel>("lblBitfield4")->clear();
    f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->setMaximum(7);
    // Through the row selection, as retranslating applies the layout on its own.
    f.editor.SelectMarker(MarkerResult);
    f.editor.SelectMarker(MarkerDecimal);
    QCOMPARE(f.Shown("wdtSeparatorBitfieldsOlder"), bits == 3);
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitPosition")->maximum(), maximum);
    QCOMPARE(f.Child<QLabel>("lblBitfield4")->text(), label);
    QVERIFY(!f.editor.CanUndo());
}

QTEST_MAIN(TestEditorPages)
#include "tst_editorpages.moc"
