#include <QRegularExpression>
#include <QtEndian>

#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "support/storedsettings.h"
#include "ui/countinglineedit.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgettablecell.h"
#include "windowmainfixture.h"

// A profile based on a built-in one, edited in the editor as a user does it, saved with Ctrl+S
// and opened again: every edit that its pages offer comes back, and so does the display image;
// files that older programs wrote read and write as they did.
class TestWindowMainBasedSave : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { OpenSettings()->clear(); }
    void editSurvivesSaveAndReopen_data();
    void editSurvivesSaveAndReopen();
    void olderFileReadsAsBefore();
    void unchangedProfileWritesTheOlderBytes();
    void legacyBasedFileKeepsItsReactions();

private:
    // Brings the window to the editor page with the file, answering the device question.
    void Open(WindowMain &window, const QString &path);
    // Saves with Ctrl+S; a profile without its own file gets the name in the save dialog.
    void SaveByShortcut(WindowMain &window, const QString &name = QString());
};

namespace {

constexpr int Radwag = 36;
constexpr int BTek = 8;      // the built-in profile with a bidirectional mode and its terminal
constexpr int DeviceRow = 5; // "SB-300TL": the pages show the traffic-light settings too

// The file in tests/app/data, written by the program before the built-in-based document got
// its further children: "Radwag" with the changes of OlderFileChanges.
const QString OlderFile = QStringLiteral(DALMIX_TEST_DATA_DIR "/app/data/radwag-edited.zepdx3");

void OlderFileChanges(Protocol &profile)
{
    profile.commonData.name = QStringLiteral("Weighbridge 2");
    profile.commonData.userText = QStringLiteral("Witamy");
    profile.commonData.brightnessAuto = false;
    profile.commonData.brightness = 7;
    profile.connectionData.port = 4321;
    profile.resultData.units = 4;
    profile.error.Text = StatusText::fromText("Err 1");
}

void PickDevice(WindowMain &window)
{
    AnswerNext<DialogDevicePick>(&window, [](DialogDevicePick *pick) {
        Child<QTableWidget>(pick, "twdDevices")->selectRow(DeviceRow);
        pick->Positive();
    });
}

// A built-in profile as the editor holds it after the device question.
Protocol BuiltIn(int row)
{
    Protocol profile(DeviceType::Unset, false);
    profile.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr);
    profile.commonData.deviceType = DeviceTypes::At(DeviceRow).deviceClass;
    profile.commonData.trafficLights = DeviceTypes::At(DeviceRow).trafficLights;
    return profile;
}

bool ClickRow(WidgetMarkerEdit *editor, int marker)
{
    auto *list = Child<QTableWidget>(editor, "twdDataList");
    for (int row = 0; row < list->rowCount(); ++row) {
        auto *cell = qobject_cast<WidgetTableCell *>(list->cellWidget(row, 0));
        if (cell && cell->Type() == marker) {
            QTest::mouseClick(cell, Qt::LeftButton);
            return editor->CurrentMarker() == marker;
        }
    }
    return false;
}

// The widget that takes the keys: a counting edit's line edit, a byte picker's spin box.
QWidget *KeyTarget(QWidget *widget)
{
    if (qobject_cast<CountingLineEdit *>(widget))
        return widget->findChild<QLineEdit *>();
    if (qobject_cast<WidgetBytePicker *>(widget))
        return widget->findChild<QSpinBox *>();
    return widget;
}

// One step "object:key" (up, down, space) or "object=text", which replaces the widget's text.
bool Perform(WidgetMarkerEdit *editor, const QString &step)
{
    const int split = step.indexOf(QRegularExpression(QStringLiteral("[:=]")));
    auto *widget = editor->findChild<QWidget *>(step.left(split));
    QWidget *target = widget ? KeyTarget(widget) : nullptr;
    if (!target || !target->isVisible()) {
        qWarning() << "not shown:" << step;
        return false;
    }
    target->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != target) {
        qWarning() << "no focus:" << step;
        return false;
    }
    const QString action = step.mid(split + 1);
    if (step.at(split) == QLatin1Char('=')) {
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, action);
    } else if (action == QLatin1String("up")) {
        QTest::keyClick(target, Qt::Key_Up);
    } else if (action == QLatin1String("down")) {
        QTest::keyClick(target, Qt::Key_Down);
    } else {
        QTest::keyClick(target, Qt::Key_Space);
    }
    return true;
}

} // namespace

void TestWindowMainBasedSave::initTestCase()
{
    InitFixture();
    // The document's attributes come out in the order of Qt's hashes: fixed here, as when the
    // older file was written, so that a file can be compared byte for byte.
    qSetGlobalQHashSeed(0);
}

void TestWindowMainBasedSave::Open(WindowMain &window, const QString &path)
{
    PickDevice(window);
    QVERIFY(window.HandleLoadResult(window.LoadProfile(path)));
    QCOMPARE(Page(window), 1);
    QVERIFY(!Editor(window)->protocol.ownProtocol);
}

void TestWindowMainBasedSave::SaveByShortcut(WindowMain &window, const QString &name)
{
    if (!name.isEmpty()) {
        AnswerModal<QFileDialog>(&window,
                                 [name](QFileDialog *dialog) { TypeIntoFileDialog(dialog, name); });
    }
    QVERIFY(Activate(window));
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!window.IsBusy(), LongWaitMs);
    QCOMPARE(LastToast(window), QStringLiteral("Profile saved succesfully"));
    QVERIFY(!Editor(window)->CanUndo());
}

void TestWindowMainBasedSave::editSurvivesSaveAndReopen_data()
{
    QTest::addColumn<int>("builtIn");
    QTest::addColumn<int>("row"); // of the data list
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");

    const auto add = [](const char *name, int builtIn, int row, const QStringList &steps, int field,
                        int marker = MarkerNone, int index = 0) {
        QTest::newRow(name) << builtIn << row << steps << field << marker << index;
    };
    const int data = MarkerProtocolData;
    add("profile name", Radwag, data, {"ledName=Weighbridge 2"}, FieldName);
    add("baud rate", Radwag, data, {"cbxSerialSpeed:down"}, FieldBaudrate);
    add("parity", Radwag, data, {"cbxSerialParity:down"}, FieldParity);
    add("data bits", Radwag, data, {"cbxSerialDataBits:up"}, FieldBits);
    add("link type", Radwag, data, {"cbxLanProtocol:down"}, FieldCommunicationType);
    add("port", Radwag, data, {"sbxLanPort:up"}, FieldPort);

    const int display = MarkerDisplaySettings;
    add("font", Radwag, display, {"cbxTypeFont:down"}, FieldFontType);
    add("scroll speed", Radwag, display, {"sbxFontSpeed:down"}, FieldFontScrollSpeed);
    add("character gap", Radwag, display, {"sbxFontCharGap:up"}, FieldFontCharGap);
    add("unit", Radwag, display, {"cbxTypeUnit:down"}, FieldUnits);
    add("brightness mode", Radwag, display, {"cbxBrightness:up"}, FieldBrightnessAuto);
    add("brightness level", Radwag, display, {"cbxBrightness:up", "sbxBrightnessManual:down"},
        FieldBrightness);
    add("brightness profile", Radwag, display, {"cbxBrightnessProfile:down"},
        FieldBrightnessProfile);

    const int ad = MarkerAdvertisingText;
    add("advertising text bold", Radwag, ad, {"cbxAdTextBold:space"}, FieldUserTextFont);
    add("advertising text speed", Radwag, ad, {"sbxAdSpeed:down"}, FieldUserTextSpeed);
    add("advertising text", Radwag, ad, {"ledAdText=Witamy"}, FieldUserText);

    // The reactions: a timeout and a text are offered for the types that use them.
    const int lost = MarkerNoCommunication;
    add("lost connection: reaction", Radwag, lost, {"cbxReactionType:down"}, FieldReactionType,
        lost);
    add("lost connection: timeout", Radwag, lost, {"cbxReactionTimeout:down"}, FieldReactionTimeout,
        lost);
    add("lost connection: message", Radwag, lost, {"ledReactionText=Lost"}, FieldReactionText,
        lost);
    const int zero = MarkerResultZero;
    add("zero result: reaction", Radwag, zero, {"cbxReactionType:down"}, FieldReactionType, zero);
    add("zero result: timeout", Radwag, zero,
        {"cbxReactionType:down", "cbxReactionType:down", "cbxReactionTimeout:down"},
        FieldReactionTimeout, zero);
    add("zero result: message", Radwag, zero,
        {"cbxReactionType:down", "cbxReactionType:down", "ledReactionText=Zero"}, FieldReactionText,
        zero);
    add("zero result: all zeroes", Radwag, zero, {"cbxReactionKeepZero:space"}, FieldZeroKeepZeros,
        zero);

    const int other = MarkerOtherSettings;
    add("underload message", Radwag, other, {"ledCustomTextMinWeight=Low"}, FieldMarkerText,
        MarkerUnderload);
    add("overload message", Radwag, other, {"ledCustomTextMaxWeight=High"}, FieldMarkerText,
        MarkerOverload);
    add("error message", BTek, other, {"ledCustomTextError=Err 1"}, FieldMarkerText, MarkerError);
    add("every character", Radwag, other, {"cbxResultShowEveryCharacter2:space"},
        FieldShowAllCharacters);
    add("leading zeros", Radwag, other, {"cbxResultLeadingZeros2:space"}, FieldShowLeadingZeroes);
    add("terminal address", BTek, other, {"ledBidirTerminalIP2=10.20.30.40"}, FieldTerminalIp);
    // The base shows the characters after a timeout: its reaction is the last one.
    add("dry-contact reaction", Radwag, other, {"cbxReactionTypeTlCustom:up"},
        FieldDryContactReaction);
    add("dry-contact timeout", Radwag, other, {"cbxReactionTimeoutTlCustom:down"},
        FieldDryContactTimeout);
    add("first timeout character", Radwag, other, {"wbpTlReactionDisplayed1Custom:up"},
        FieldTimeoutCharacter, MarkerNone, 0);
    add("second timeout character", Radwag, other, {"wbpTlReactionDisplayed2Custom:up"},
        FieldTimeoutCharacter, MarkerNone, 1);
}

void TestWindowMainBasedSave::editSurvivesSaveAndReopen()
{
    QFETCH(int, builtIn);
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, index);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SettingsStore::Instance().SetLastPath(folder.path());

    WindowMain window;
    window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    PickDevice(window);
    QVERIFY(window.LoadPredefinedProfile(builtIn));
    QVERIFY(Activate(window));
    WidgetMarkerEdit *editor = Editor(window);
    QVERIFY(ClickRow(editor, row));
    for (const QString &step : steps)
        QVERIFY2(Perform(editor, step), qPrintable(step));

    const Protocol edited = editor->protocol;
    const QVariant value = edited.GetValue(field, marker, index);
    QVERIFY(value != BuiltIn(builtIn).GetValue(field, marker, index));
    SaveByShortcut(window, QStringLiteral("edited"));
    const QString path = folder.filePath(QStringLiteral("edited.zepdx3"));
    QCOMPARE(editor->protocol.filePath, path);

    Open(window, path);
    const Protocol loaded = editor->protocol;
    QCOMPARE(loaded.GetValue(field, marker, index), value);
    QCOMPARE(loaded.ToByteArray(), edited.ToByteArray());
    QCOMPARE(loaded.TrafficLightsToByteArray(), edited.TrafficLightsToByteArray());
}

void TestWindowMainBasedSave::olderFileReadsAsBefore()
{
    WindowMain window;
    window.show();
    Open(window, OlderFile);
    Protocol expected = BuiltIn(Radwag);
    OlderFileChanges(expected);
    expected.filePath = OlderFile;
    expected.fontFromFrame = expected.fontData.type == FontData::FromFrame;
    expected.unitsFromFrame = expected.resultData.units == ResultData::UnitsFromFrame;
    const Protocol &loaded = Editor(window)->protocol;
    // What the older file does not hold is the base's, the reactions and the address too.
    QCOMPARE(loaded.commError, expected.commError);
    QCOMPARE(loaded.zero, expected.zero);
    QCOMPARE(loaded.bidirectionalData, expected.bidirectionalData);
    QVERIFY(loaded == expected);
}

void TestWindowMainBasedSave::unchangedProfileWritesTheOlderBytes()
{
    QFile older(OlderFile);
    QVERIFY(older.open(QIODevice::ReadOnly));
    const QByteArray bytes = older.readAll();
    const QString path = ProfilePath(QStringLiteral("unchanged.zepdx3"));
    QFile::remove(path);
    QVERIFY(QFile::copy(OlderFile, path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    WindowMain window;
    window.show();
    Open(window, path);
    SaveByShortcut(window);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);
}

void TestWindowMainBasedSave::legacyBasedFileKeepsItsReactions()
{
    // A ".dx2" file based on "Radwag" with reactions of its own.
    QByteArray legacy(157, '\0');
    const auto put = [&legacy](int offset, const QByteArray &data) {
        legacy.replace(offset, data.size(), data);
    };
    const auto putU32 = [&legacy](int offset, quint32 value) {
        qToLittleEndian(value, legacy.data() + offset);
    };
    put(0, "ZEPT-DX-P");
    putU32(9, 0x20004);
    putU32(13, quint32(legacy.size()));
    putU32(17, 0x01010101);
    put(21, "Radwag");
    put(51, "Lorry scale");
    put(81, QByteArray::fromHex("0200"
                                "0c00")); // font, from the frame, speed, gap - 1
    put(85, "<MIN");
    put(93, ">MAX");
    put(101, "Error");
    put(125, QByteArray::fromHex("01") + "Lost");   // lost connection: off, its message
    put(134, QByteArray::fromHex("0204") + "Zero"); // zero result: message after 16 s
    put(144, QByteArray::fromHex("02"
                                 "0b01"
                                 "00000000")); // unit, ad speed - 1, bold, no text
    put(151, QByteArray::fromHex("0200"
                                 "0800"
                                 "3608")); // link: 9600, none, 8 bits, TCP, 2102
    const QString dx2 = ProfilePath(QStringLiteral("lorry.dx2"));
    QFile file(dx2);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(legacy), qint64(legacy.size()));
    file.close();

    WindowMain window;
    window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    Open(window, dx2);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SettingsStore::Instance().SetLastPath(folder.path());
    const Protocol opened = Editor(window)->protocol;
    QCOMPARE(int(opened.commError.Type), 1);
    QCOMPARE(int(opened.zero.Timeout), 4);
    SaveByShortcut(window, QStringLiteral("lorry"));

    Open(window, folder.filePath(QStringLiteral("lorry.zepdx3")));
    const Protocol loaded = Editor(window)->protocol;
    QCOMPARE(loaded.commError, opened.commError);
    QCOMPARE(loaded.zero, opened.zero);
    QCOMPARE(loaded.ToByteArray(), opened.ToByteArray());
}

QTEST_MAIN(TestWindowMainBasedSave)
#include "tst_windowmainbasedsave.moc"
