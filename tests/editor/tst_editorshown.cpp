/*
 * Checks that the marker editor shows what a profile stores, and that the profile, its byte image
 * and the frame view follow an edit. A test builds a Protocol, hands it to its own EditorFixture
 * through Show, and where it edits, sends real key or mouse events to the page's widgets. The
 * outcome is then read from the editor's protocol, from ToByteArray, or from the nodes that a
 * QSignalSpy recorded on updateProtocolFrame. The spy must exist before the edit whose update it
 * is to hold, since lastNodes looks at the newest record. The _data functions feed the tests of
 * the same name, and the helpers keep no state between tests.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "editor/editorfixture.h"
#include "editor/editorvalues.h"
#include "editor/markeradditions.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgettablecell.h"

namespace {

// The rows that newProfileHoldsShownValues tries for each device type. A class need not have them
// all: the test skips a row on which the editor does not land.
const int rowsOfOwnProfile[] = {
    MarkerProtocolData,
    MarkerDisplaySettings,
    MarkerAdvertisingText,
    MarkerNoCommunication,
    MarkerResultZero,
    MarkerStart,
    MarkerResult,
    MarkerTrafficLights,
    MarkerRequired,
    MarkerNegative,
    MarkerFont,
    MarkerMotion,
    MarkerOverload,
    MarkerUnderload,
    MarkerError,
    MarkerGrossNet,
    MarkerFault,
    MarkerNotReady,
    MarkerUnits,
    MarkerDecimal,
    MarkerBidirectional,
};

// The marker addresses at which differences() reads each field. Their order decides which address
// a message names, as the first one that differs is reported. MarkerNone stands last, so a field
// that answers differently at a real marker is reported there.
const int allMarkers[] = {
    MarkerStart,
    MarkerRequired,
    MarkerResult,
    MarkerNegative,
    MarkerFont,
    MarkerMotion,
    MarkerOverload,
    MarkerUnderload,
    MarkerError,
    MarkerGrossNet,
    MarkerFault,
    MarkerNotReady,
    MarkerUnits,
    MarkerDecimal,
    MarkerTrafficLights,
    MarkerBidirectional,
    MarkerNoCommunication,
    MarkerResultZero,
    MarkerNone,
};

// Each field whose value differs between the two profiles, once, at its first address.
QStringList differences(const Protocol &before, const Protocol &after)
{
    QStringList found;
    // Every field is read at each marker with the indexes 0 to 9, whether or not it uses them; a
    // field that ignores an argument gives equal values on both sides and adds nothing.
    for (int field = 0; field < FieldCount; ++field) {
        bool differs = false;
        for (int m : allMarkers) {
            // Once differs is set, this condition ends the index loop at once for the remaining
            // markers too, which is what keeps a field to one message.
            for (int index = 0; index < 10 && !differs; ++index) {
                const QVariant was = before.GetValue(field, m, index);
                const QVariant is = after.GetValue(field, m, index);
                if (was == is)
                    continue;
                differs = true;
                // The two values go in with one arg call, which replaces both places in a single
                // pass; chained calls would take a "%5" inside the first value for a place to
                // fill.
                found.append(QStringLiteral("field %1 (marker %2, index %3): %4 stored, %5 shown")
                                 .arg(field)
                                 .arg(m)
                                 .arg(index)
                                 .arg(was.toString(), is.toString()));
            }
        }
    }
    return found;
}

// A user's round trip on a widget: one step away and back, so that the widget ends on the value
// it showed and the profile holds that value.
void roundTrip(QWidget *widget)
{
    // Widgets of other kinds, such as labels or the line edit inside a spin box, fall through
    // untouched, so a caller may pass any descendant of a page.
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // At the maximum a first step up would do nothing and the step down would then leave the
        // value one lower. A box of 0 to 9 showing 9 therefore goes 8, 9, while one showing 4 goes
        // 5, 4.
        const bool atTop = spin->value() >= spin->maximum();
        QTest::keyClick(spin, atTop ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(spin, atTop ? Qt::Key_Up : Qt::Key_Down);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // The last entry goes up first for the same reason. An empty combo has index -1 and count
        // 0, so it counts as being at its end and neither key moves it.
        const bool atEnd = combo->currentIndex() >= combo->count() - 1;
        QTest::keyClick(combo, atEnd ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(combo, atEnd ? Qt::Key_Down : Qt::Key_Up);
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // Two toggles bring the box back to its state, with a change each time for the editor to
        // store.
        QTest::keyClick(check, Qt::Key_Space);
        QTest::keyClick(check, Qt::Key_Space);
    }
}

// Display image offsets of the query frame: its length in the low nibble, then its bytes.
constexpr int ImageFrameSizes = 412;
constexpr int ImageQueryBytes = 423;

// Reads the query from the image rather than from the profile's fields, so the result is what the
// display would receive.
QByteArray queryOfImage(const Protocol &profile)
{
    const QByteArray image = profile.ToByteArray();
    // The mask drops the high nibble: a size byte of 0x35 gives length 5, and the query is then
    // bytes 423 to 427. A low nibble of 0 gives an empty query.
    const int length = uchar(image.at(ImageFrameSizes)) & 0x0F;
    return image.mid(ImageQueryBytes, length);
}

// Copies the widget's bytes with their explicit size, so a zero byte does not end the array early,
// and the copy outlives the local vector.
QByteArray shownFrame(const WidgetBidirectionalFrame *frame)
{
    const QVector<char> data = frame->GetData();
    return QByteArray(data.constData(), data.size());
}

// Gives a spin box found below the widget, or null when it holds none. For a
// WidgetBidirectionalFrame this has to be the box of its length, because builtInQueryInQueryEditor
// types the length there; the box of a single byte is reached through Picker(i).
QSpinBox *spinOf(QWidget *widget)
{
    return widget->findChild<QSpinBox *>();
}

// Replaces the spin box's text by the typed one, as a user selecting it and typing does; the
// caret goes to the end before each further character, wherever a reformat put it.
void typeInto(QSpinBox *spin, const QString &text)
{
    spin->setFocus();
    spin->selectAll();
    for (const QChar c : text) {
        QTest::keyClicks(spin, QString(c));
        QTest::keyClick(spin, Qt::Key_End);
    }
}

// The nodes of the last frame-view update.
QVector<FrameNode> lastNodes(const QSignalSpy &spy)
{
    // An empty spy gives an empty vector instead of reading past its records. The nodes are the
    // signal's first argument.
    return spy.isEmpty() ? QVector<FrameNode>() : spy.last().at(0).value<QVector<FrameNode>>();
}

// Finds the first node of kind m, or null when the frame has none, so callers verify the pointer
// before using it. It points into the vector's data, which QVector shares with the spy's record:
// it can be used after the temporary vector is gone, but not after the spy is cleared.
const FrameNode *nodeOf(const QVector<FrameNode> &nodes, int m)
{
    for (const FrameNode &node : nodes) {
        if (node.type == m)
            return &node;
    }
    return nullptr;
}

// A profile with every node of its class on, each holding values its edits can move.
Protocol nodeProfile(int deviceClass)
{
    // The numbers set below are the starting point of nodeFieldsRebuildFrame_data: its expected
    // values are these with one key press applied. Changing one here means changing the rows
    // there. The nodes get positions of their own, such as 6 for the negative marker, 7 for the
    // font and 8 for motion, so a shift by one is plain to see.
    Protocol profile = NewOwnProfile(deviceClass, deviceClass == 2);
    const auto set = [&profile](int value, int field, int m = MarkerNone) {
        profile.SetValue(value, field, m);
    };
    set(2, FieldStartByteLength);
    set(2, FieldStartByte0);
    set(3, FieldStartByte1);
    set(2, FieldRequiredByteLength);
    set(10, FieldRequiredByte0);
    set(20, FieldRequiredByte1);
    set(3, FieldRequiredBytePosition0);
    set(4, FieldRequiredBytePosition1);
    // Class 2 stops after the start and required bytes; its one row in the data table moves the
    // traffic-light position, which keeps the value that NewOwnProfile gave it.
    if (deviceClass == 2)
        return profile;
    set(3, FieldMarkerType, MarkerNegative);
    set(6, FieldMarkerPosition, MarkerNegative);
    set(2, FieldMarkerBitPosition, MarkerNegative);
    set(FontData::FromFrame, FieldFontType);
    set(7, FieldFontBytePosition);
    set(30, FieldFontCharNormal);
    set(31, FieldFontCharNormal2);
    set(32, FieldFontCharBold);
    set(33, FieldFontCharBold2);
    set(34, FieldFontCharBold3);
    set(1, FieldMarkerType, MarkerMotion);
    set(8, FieldMarkerPosition, MarkerMotion);
    set(2, FieldMarkerType, MarkerOverload);
    set(9, FieldMarkerPosition, MarkerOverload);
    set(80, FieldMarkerByte1, MarkerOverload);
    set(1, FieldUnits);
    set(13, FieldUnitPosition);
    set(ResultData::FormatWithMultiplier, FieldResultFormat);
    set(15, FieldMultiplierPosition);
    // Gross/Net is set for class 1 alone. Kind 4 makes it a byte marker with texts for both
    // states; the test changes the kind to 3 where it needs the bit marker.
    if (deviceClass == 1) {
        set(4, FieldMarkerType, MarkerGrossNet);
        set(5, FieldGrossNetPosition);
    }
    return profile;
}

// The nth node of kind m, or a node starting at -1 when there is none.
FrameNode nthNode(const QVector<FrameNode> &nodes, int m, int nth)
{
    // The count goes down only on nodes of kind m, as && leaves nth-- out for the others. With nth
    // 1 the first match lowers it to 0 and the second one is returned.
    for (const FrameNode &node : nodes) {
        if (node.type == m && nth-- == 0)
            return node;
    }
    // A start of -1 is how the data table says that a node must be absent, so an absent node
    // compares equal to such a row.
    FrameNode none;
    none.start = -1;
    return none;
}

// Joins a node's texts with the same separator that the data table uses between them, so the two
// can be compared as one string and a failure prints both.
QString nodeText(const FrameNode &node)
{
    return node.texts.toList().join(QLatin1Char('|'));
}

// The spin box a key goes to: the widget's own, or the one inside a byte picker.
QWidget *keyTarget(QWidget *widget)
{
    // QTest hands a key to exactly the widget it is given, and a key sent to the picker itself
    // would not go down to the spin box inside it.
    if (qobject_cast<WidgetBytePicker *>(widget))
        return spinOf(widget);
    return widget;
}

} // namespace

// A profile nobody edited holds what its pages show, so the display receives what the user sees.
class TestEditorShown : public QObject
{
    Q_OBJECT

private slots:
    // Registers the built-in profiles' resource before the first test. The explicit call is needed
    // where the resource sits in a static library, since the linker may otherwise leave out its
    // initializer. The macro does not work inside a namespace, so the class stays outside the
    // unnamed one.
    void initTestCase() { Q_INIT_RESOURCE(model_protocols); }
    void newProfileHoldsShownValues_data();
    void newProfileHoldsShownValues();
    void newProfileSendsShownValues();
    void builtInQueryInQueryEditor_data();
    void builtInQueryInQueryEditor();
    void negativeKindSwitchShowsPosition();
    void frameWithoutLengthShowsOwnBytes();
    void nodeFieldsRebuildFrame_data();
    void nodeFieldsRebuildFrame();
    void refillKeepsUnchangedRows();
};

void TestEditorShown::newProfileHoldsShownValues_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<int>("row");
    // Crosses each device type with each row and leaves it to the test to skip the rows that a
    // class lacks, since the editor itself is asked which rows it has.
    for (const DeviceType &type : DeviceTypes::Instance()) {
        for (int row : rowsOfOwnProfile) {
            const QByteArray name = type.name.toUtf8() + ' ' + Protocol::ItemName(row).toUtf8();
            QTest::newRow(name.constData()) << type.deviceClass << type.trafficLights << row;
        }
    }
}

// Finds values that a page shows but the profile does not hold. If a spin box shows 5 over a
// stored 3, the keys take it to 6 and back to 5, the editor stores 5, and differences() reports 3
// stored and 5 shown. Where both agreed from the start, the round trips leave no trace.
void TestEditorShown::newProfileHoldsShownValues()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(int, row);

    Protocol profile = NewOwnProfile(deviceClass, trafficLights);
    // Every optional part added as the add row adds it.
    for (const Addition &addition : additions) {
        // Parts that the class does not allow are left out, so the profile stays one that the
        // editor could have made.
        if (profile.IsMarkerAllowed(addition.marker))
            profile.SetValue(addition.value, addition.field, addition.marker);
    }
    EditorFixture f;
    f.Show(profile, row);
    if (f.editor.CurrentMarker() != row)
        QSKIP("no such row for this device class");
    // Opening a page is not an edit: filling the widgets must leave no undo step behind.
    QVERIFY(!f.editor.CanUndo());
    // This copy has to be taken before the first key, as it is the stored side of the comparison.
    const Protocol shown = f.editor.protocol;

    auto *stack = f.Child<QStackedWidget>("swdData");
    QWidget *page = stack->currentWidget();
    // The search covers all descendants of the current page, hidden ones included, and the list is
    // made once, before the keys change what is visible.
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // A step may select another row, as choosing a result format with a multiplier does in
        // newProfileSendsShownValues. Selecting the row again puts the next widget's edit back on
        // the marker under test.
        f.editor.SelectMarker(row);
        roundTrip(widget);
    }
    const QStringList changed = differences(shown, f.editor.protocol);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
}

// Follows default values from the widget through the profile to the image: first one untouched
// since the profile was made, then those that appear when a choice in a combo adds a part.
void TestEditorShown::newProfileSendsShownValues()
{
    EditorFixture f;
    QSignalSpy frames(&f.editor, &WidgetMarkerEdit::updateProtocolFrame);
    f.Show(NewOwnProfile(0, false), MarkerDisplaySettings);
    QCOMPARE(f.Child<QSpinBox>("sbxFontCharGap")->value(), 1);
    QCOMPARE(f.editor.protocol.GetValue(FieldFontCharGap).toInt(), 1);
    // The image is expected to hold one less than the profile here: a stored gap of 1 is byte 0.
    // The multiplier length further down does the same, with 2 stored and 1 sent.
    QCOMPARE(uchar(f.editor.protocol.ToByteArray().at(455)), uchar(0));

    // The decimal bytes, added by choosing the result format with a multiplier.
    f.editor.SelectMarker(MarkerResult);
    auto *format = f.Child<QComboBox>("cbxTypeResultFormat");
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QCOMPARE(f.editor.protocol.GetValue(FieldResultFormat).toInt(), 2);
    // The choice alone selects the decimal row; the test makes no SelectMarker call for it.
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerDecimal));
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitLength")->value(), 2);
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierLength).toInt(), 2);
    QCOMPARE(uchar(f.editor.protocol.ToByteArray().at(448)), uchar(1));
    const FrameNode *decimal = nodeOf(lastNodes(frames), MarkerDecimal);
    QVERIFY(decimal);
    // The text is the bit position, a colon and the length, so "0:2" shows that the length of 2
    // has reached the frame view as well.
    QCOMPARE(decimal->texts, QVector<QString>{QStringLiteral("0:2")});

    // A special command switched to copying starts with the range the page shows.
    Protocol overload = NewOwnProfile(0, false);
    overload.SetValue(1, FieldMarkerType, MarkerOverload);
    f.Show(overload, MarkerOverload);
    auto *command = f.Child<QComboBox>("cbxSpecialCommand");
    command->setFocus();
    QTest::keyClick(command, Qt::Key_Down);
    QTest::keyClick(command, Qt::Key_Down);
    QCOMPARE(command->currentIndex(), int(SpecialCommandCopy));
    // No key goes to either range box, so the 1 that each shows must have been stored by the
    // choice of the command. Otherwise the image would carry a range that the user never saw.
    QCOMPARE(f.Child<QSpinBox>("sbxSpecialCommandFrom")->value(), 1);
    QCOMPARE(f.Child<QSpinBox>("sbxSpecialCommandTo")->value(), 1);
    QCOMPARE(f.editor.protocol.GetValue(FieldSpecX, MarkerOverload).toInt(), 1);
    QCOMPARE(f.editor.protocol.GetValue(FieldSpecY, MarkerOverload).toInt(), 1);
    QCOMPARE(f.editor.protocol.ToByteArray().mid(498, 3), QByteArray("\x02\x01\x01", 3));
}

void TestEditorShown::builtInQueryInQueryEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("B-tek") << QStringLiteral("B-tek Serial String") << QByteArray("\x0AW\x0D");
    // The literal is split after \x05 because a hex escape takes in every hex digit that follows
    // and would swallow the 0 and the 3. These arrays are built without a length, which works as
    // long as a query contains no zero byte.
    QTest::newRow("Precia Molen") << QStringLiteral("Precia Molen I300 Slave A+")
                                  << QByteArray("\x01\x05"
                                                "03L\x0D\x0A");
    QTest::newRow("Schenck Opus") << QStringLiteral("Schenck Opus Serial")
                                  << QByteArray("01#TG#\x0D");
}

// Compares three routes to the same query: the profile loaded from the catalogue, the same file
// opened in the editor, and the bytes typed into a new profile.
void TestEditorShown::builtInQueryInQueryEditor()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, query);
    const int row = PredefinedProfiles::IndexOf(name);
    QVERIFY(row >= 0);
    const QString path = PredefinedProfiles::At(row).second;

    // As the catalogue loads it, and as an opened file of it with every page.
    Protocol builtIn(-1, false);
    QVERIFY(builtIn.LoadPredefined(path, row, nullptr));
    Protocol opened(-1, false);
    QVERIFY(opened.Load(path, nullptr));
    // Both ways of loading must agree before the editor is involved; otherwise a later mismatch
    // could not be laid to the editor.
    QCOMPARE(opened.bidirectionalData, builtIn.bidirectionalData);
    // Only the opened copy is changed, after the comparison above. builtIn stays as loaded, since
    // its image is the reference for the checks below.
    opened.commonData.deviceType = 0;

    EditorFixture f;
    f.Show(opened, MarkerBidirectional);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerBidirectional));
    QVERIFY(f.Shown("gbxBidirQuery"));
    auto *queryEditor = f.Child<WidgetBidirectionalFrame>("wdtBidirectFrameQuery");
    QCOMPARE(queryEditor->Length(), query.size());
    QCOMPARE(shownFrame(queryEditor), query);
    QCOMPARE(queryOfImage(builtIn), query);

    // The same query typed into the query editor of a new profile lands where the row's does.
    Protocol fresh = NewOwnProfile(0, false);
    fresh.SetValue(1, FieldBidirectionalType);
    EditorFixture typed;
    typed.Show(fresh, MarkerBidirectional);
    auto *typedEditor = typed.Child<WidgetBidirectionalFrame>("wdtBidirectFrameQuery");
    // The length goes in first, then each byte as two hex digits: 0x0D is typed as "0d" and 0x57
    // as "57". The padding supplies the leading zero, and the uchar cast keeps a byte above 0x7F
    // from turning into a negative number.
    typeInto(spinOf(typedEditor), QString::number(query.size()));
    for (int i = 0; i < query.size(); ++i) {
        typeInto(spinOf(typedEditor->Picker(i)),
                 QString::number(uchar(query.at(i)), 16).rightJustified(2, QLatin1Char('0')));
    }
    QCOMPARE(shownFrame(typedEditor), query);
    QCOMPARE(queryOfImage(typed.editor.protocol), query);
    // The 21 bytes run from 412 to 432 and so reach past a short query: one of 3 bytes ends at
    // 425, and the rest must match as well. Anything left over from typing would show up here.
    QCOMPARE(typed.editor.protocol.ToByteArray().mid(ImageFrameSizes, 21),
             builtIn.ToByteArray().mid(ImageFrameSizes, 21));
}

void TestEditorShown::negativeKindSwitchShowsPosition()
{
    Protocol profile = NewOwnProfile(0, false);
    // The position is stored while the kind is 2, and then the kind goes back to 1. The profile
    // thus starts with a position of 7 that the first kind does not put in the frame but that must
    // come back when the kind changes.
    profile.SetValue(2, FieldMarkerType, MarkerNegative);
    profile.SetValue(7, FieldMarkerPosition, MarkerNegative);
    profile.SetValue(1, FieldMarkerType, MarkerNegative);
    EditorFixture f;
    QSignalSpy frames(&f.editor, &WidgetMarkerEdit::updateProtocolFrame);
    f.Show(profile, MarkerNegative);
    auto *kind = f.Child<QComboBox>("cbxType");
    auto *position = f.Child<QSpinBox>("sbxPosition");
    // The combo's index is one below the stored kind. A QCOMPARE that fails in here leaves the
    // lambda alone: the failure is recorded, but the test function runs on.
    const auto check = [&](int kindIndex, int shownPosition) {
        QCOMPARE(kind->currentIndex(), kindIndex);
        QCOMPARE(f.editor.protocol.GetValue(FieldMarkerType, MarkerNegative).toInt(),
                 kindIndex + 1);
        QCOMPARE(position->value(), shownPosition);
        QCOMPARE(int(uchar(f.editor.protocol.ToByteArray().at(73))), shownPosition);
        // At index 0 there is no stored position or frame node to hold against the shown one, so
        // these checks apply from index 1 on.
        if (kindIndex > 0) {
            QCOMPARE(f.editor.protocol.GetValue(FieldMarkerPosition, MarkerNegative).toInt(),
                     shownPosition);
            const FrameNode *node = nodeOf(lastNodes(frames), MarkerNegative);
            QVERIFY(node);
            QCOMPARE(node->start, shownPosition);
        }
    };

    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    check(1, 7);
    // Undo is checked by the combo alone; the redo after it has to bring back the kind together
    // with the position, its image byte and its node.
    f.editor.Undo();
    QCOMPARE(kind->currentIndex(), 0);
    f.editor.Redo();
    check(1, 7);

    position->setFocus();
    QTest::keyClick(position, Qt::Key_Up);
    check(1, 8);

    // Bit marker and back: the position stays the one stored.
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    check(2, 8);
    // The undo takes back the change of kind and nothing more: the position stays at 8 and does
    // not fall back to 7, as that was a separate step.
    f.editor.Undo();
    check(1, 8);
}

// Looks for bytes that stay in the pickers from the profile shown before.
void TestEditorShown::frameWithoutLengthShowsOwnBytes()
{
    Protocol first = NewOwnProfile(0, false);
    first.SetValue(3, FieldBidirectionalType);
    first.SetValue(4, FieldReplySize);
    first.SetValue(4, FieldRequestSize);
    first.SetValue(QByteArray("\x11\x22\x33\x44", 4), FieldReplyBytes);
    first.SetValue(QByteArray("\x55\x66\x77\x88", 4), FieldRequestBytes);
    // A document without the bidirectional element leaves both lengths at 0.
    Protocol second = NewOwnProfile(0, false);
    second.SetValue(3, FieldBidirectionalType);
    second.SetValue(0, FieldReplySize);
    second.SetValue(0, FieldRequestSize);

    EditorFixture f;
    f.Show(first, MarkerBidirectional);
    // The same fixture is used on purpose: its pickers still hold the first profile's bytes, and a
    // length of 0 gives the editor no byte to overwrite them with.
    f.Show(second, MarkerBidirectional);
    for (const char *name : {"wdtBidirectFrameQuery", "wdtBidirectFrameReceipt"}) {
        auto *frame = f.Child<WidgetBidirectionalFrame>(name);
        // The loop goes up to MaxLength rather than to the frame's length, which is 0 here and
        // would leave nothing to compare.
        for (int i = 0; i < WidgetBidirectionalFrame::MaxLength; ++i)
            QCOMPARE(frame->Picker(i)->Value(), 0);
    }
    // Clearing the pickers must not count as an edit: there is no undo step, the stored size is
    // still 0 and the image stays at zero.
    QVERIFY(!f.editor.CanUndo());
    QCOMPARE(f.editor.protocol.GetValue(FieldReplySize).toInt(), 0);
    QCOMPARE(f.editor.protocol.ToByteArray().mid(412, 21), QByteArray(21, '\0'));
}

// Each row presses one key on one widget of a page, and then expects the nth node of a kind at a
// start and length with the given texts. For FieldMarkerByte1 the second overload byte goes from
// 80 to 81, so the node at 9 keeps its length of 2 and reads "79|81". A start of -1 expects no
// such node, and then length and text are not compared.
void TestEditorShown::nodeFieldsRebuildFrame_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");

    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    const auto add = [](const char *name, int deviceClass, int row, const char *widget, int key,
                        int field, int node, int nth, int start, int length, const char *text) {
        QTest::newRow(name) << deviceClass << row << QString::fromLatin1(widget) << key << field
                            << node << nth << start << length << QString::fromLatin1(text);
    };
    // The texts of the two unit bytes before an edit. The first line has kg and t, the second lb,
    // oz and g, so a step on FieldUnitOz0 turns the 111 in the middle of the first text's second
    // line into 112.
    const char *const units0 = "107 32\n108 111 32";
    const char *const units1 = "103 116\n98 122 103";
    const auto units = [&](const char *first, const char *second) {
        // The static array keeps the returned pointer valid after the lambda ends, until the next
        // call overwrites it. add() copies the text into a QString at once, so one call per row is
        // fine.
        static QByteArray text;
        text = QByteArray(first) + '|' + second;
        return text.constData();
    };

    // Kind 1 becomes 2, which gives the marker a second byte: the length grows to 2 and a second
    // text, 0, appears.
    add("FieldMarkerType", 0, MarkerMotion, "cbxType", down, FieldMarkerType, MarkerMotion, 0, 8, 2,
        "77|0");
    add("FieldMarkerPosition", 0, MarkerMotion, "sbxPosition", up, FieldMarkerPosition,
        MarkerMotion, 0, 9, 1, "77");
    add("FieldMarkerByte0", 0, MarkerMotion, "wbpGeneralCharacterSent", up, FieldMarkerByte0,
        MarkerMotion, 0, 8, 1, "78");
    add("FieldMarkerByte1", 0, MarkerOverload, "wbpGeneralCharacterSentSecond", up,
        FieldMarkerByte1, MarkerOverload, 0, 9, 2, "79|81");
    add("FieldMarkerBitPosition", 0, MarkerNegative, "sbxBitPosition", up, FieldMarkerBitPosition,
        MarkerNegative, 0, 6, 1, "b 3 L");
    add("FieldMarkerActiveState", 0, MarkerNegative, "cbxBitActiveState", down,
        FieldMarkerActiveState, MarkerNegative, 0, 6, 1, "b 2 H");
    add("FieldStartByteLength", 0, MarkerStart, "sbxStartByteLength", down, FieldStartByteLength,
        MarkerStart, 0, 0, 1, "2");
    add("FieldStartByte0", 0, MarkerStart, "wbpStartByte", up, FieldStartByte0, MarkerStart, 0, 0,
        2, "3|3");
    add("FieldStartByte1", 0, MarkerStart, "wbpStartByte2", up, FieldStartByte1, MarkerStart, 0, 0,
        2, "2|4");
    // The first line of the font's text lists the two normal characters and the second the three
    // bold ones. A move of the position leaves them as they are.
    add("FieldFontBytePosition", 0, MarkerFont, "sbxFontBytePosition", up, FieldFontBytePosition,
        MarkerFont, 0, 8, 1, "30 31\n32 33 34");
    add("FieldFontCharNormal", 0, MarkerFont, "wbpFontByteNormal1", up, FieldFontCharNormal,
        MarkerFont, 0, 7, 1, "31 31\n32 33 34");
    add("FieldFontCharNormal2", 0, MarkerFont, "wbpFontByteNormal2", up, FieldFontCharNormal2,
        MarkerFont, 0, 7, 1, "30 32\n32 33 34");
    add("FieldFontCharBold", 0, MarkerFont, "wbpFontByteBold1", up, FieldFontCharBold, MarkerFont,
        0, 7, 1, "30 31\n33 33 34");
    add("FieldFontCharBold2", 0, MarkerFont, "wbpFontByteBold2", up, FieldFontCharBold2, MarkerFont,
        0, 7, 1, "30 31\n32 34 34");
    add("FieldFontCharBold3", 0, MarkerFont, "wbpFontByteBold3", up, FieldFontCharBold3, MarkerFont,
        0, 7, 1, "30 31\n32 33 35");
    add("FieldUnitPosition", 0, MarkerUnits, "sbxUnitBytePosition", up, FieldUnitPosition,
        MarkerUnits, 0, 14, 2, units(units0, units1));
    add("FieldUnitCharLength", 0, MarkerUnits, "sbxUnitByteLength", down, FieldUnitCharLength,
        MarkerUnits, 0, 13, 1, units0);
    add("FieldUnitKg0", 0, MarkerUnits, "wbpUnitByteKg1", up, FieldUnitKg0, MarkerUnits, 0, 13, 2,
        units("108 32\n108 111 32", units1));
    add("FieldUnitKg1", 0, MarkerUnits, "wbpUnitByteKg2", up, FieldUnitKg1, MarkerUnits, 0, 13, 2,
        units(units0, "104 116\n98 122 103"));
    add("FieldUnitT0", 0, MarkerUnits, "wbpUnitByteT1", up, FieldUnitT0, MarkerUnits, 0, 13, 2,
        units("107 33\n108 111 32", units1));
    add("FieldUnitT1", 0, MarkerUnits, "wbpUnitByteT2", up, FieldUnitT1, MarkerUnits, 0, 13, 2,
        units(units0, "103 117\n98 122 103"));
    add("FieldUnitLb0", 0, MarkerUnits, "wbpUnitByteLb1", up, FieldUnitLb0, MarkerUnits, 0, 13, 2,
        units("107 32\n109 111 32", units1));
    add("FieldUnitLb1", 0, MarkerUnits, "wbpUnitByteLb2", up, FieldUnitLb1, MarkerUnits, 0, 13, 2,
        units(units0, "103 116\n99 122 103"));
    add("FieldUnitOz0", 0, MarkerUnits, "wbpUnitByteOz1", up, FieldUnitOz0, MarkerUnits, 0, 13, 2,
        units("107 32\n108 112 32", units1));
    add("FieldUnitOz1", 0, MarkerUnits, "wbpUnitByteOz2", up, FieldUnitOz1, MarkerUnits, 0, 13, 2,
        units(units0, "103 116\n98 123 103"));
    add("FieldUnitG0", 0, MarkerUnits, "wbpUnitByteG1", up, FieldUnitG0, MarkerUnits, 0, 13, 2,
        units("107 32\n108 111 33", units1));
    add("FieldUnitG1", 0, MarkerUnits, "wbpUnitByteG2", up, FieldUnitG1, MarkerUnits, 0, 13, 2,
        units(units0, "103 116\n98 122 104"));
    add("FieldMarkerType of Gross/Net", 1, MarkerGrossNet, "cbxTypeGrossNet", up, FieldMarkerType,
        MarkerGrossNet, 0, 5, 1, "b 0 LH");
    add("FieldGrossNetPosition", 1, MarkerGrossNet, "sbxPositionGrossNet", up,
        FieldGrossNetPosition, MarkerGrossNet, 0, 6, 1, "71 78\n0 0");
    add("FieldGrossByte0", 1, MarkerGrossNet, "wbpGrossCharacterSentAlt1", up, FieldGrossByte0,
        MarkerGrossNet, 0, 5, 1, "72 78\n0 0");
    add("FieldGrossByte1", 1, MarkerGrossNet, "wbpGrossCharacterSentAlt2", up, FieldGrossByte1,
        MarkerGrossNet, 0, 5, 1, "71 78\n1 0");
    add("FieldNetByte0", 1, MarkerGrossNet, "wbpNetCharacterSentAlt1", up, FieldNetByte0,
        MarkerGrossNet, 0, 5, 1, "71 79\n0 0");
    add("FieldNetByte1", 1, MarkerGrossNet, "wbpNetCharacterSentAlt2", up, FieldNetByte1,
        MarkerGrossNet, 0, 5, 1, "71 78\n0 1");
    // Class 3 stands for class 1 with Gross/Net as a bit marker.
    add("FieldGrossNetBitPosition", 3, MarkerGrossNet, "sbxBitPositionGrossNet", up,
        FieldGrossNetBitPosition, MarkerGrossNet, 0, 5, 1, "b 1 LH");
    add("FieldGrossNetActiveState", 3, MarkerGrossNet, "cbxBitActiveStateGross", down,
        FieldGrossNetActiveState, MarkerGrossNet, 0, 5, 1, "b 0 HL");
    add("FieldResultStart", 0, MarkerResult, "sbxResultByteStart", up, FieldResultStart,
        MarkerResult, 0, 2, 19, "");
    add("FieldResultLength", 0, MarkerResult, "sbxResultByteLength", down, FieldResultLength,
        MarkerResult, 0, 1, 18, "");
    // Going up from the format with a multiplier removes the decimal node, although the key is
    // pressed on the result's page.
    add("FieldResultFormat", 0, MarkerResult, "cbxTypeResultFormat", up, FieldResultFormat,
        MarkerDecimal, 0, -1, 1, "");
    add("FieldMultiplierPosition", 0, MarkerDecimal, "sbxResultSeparatorPosition", up,
        FieldMultiplierPosition, MarkerDecimal, 0, 16, 1, "0:2");
    add("FieldMultiplierLength", 0, MarkerDecimal, "sbxResultSeparatorBitLength", up,
        FieldMultiplierLength, MarkerDecimal, 0, 15, 1, "0:3");
    add("FieldMultiplierBitPosition", 0, MarkerDecimal, "sbxResultSeparatorBitPosition", up,
        FieldMultiplierBitPosition, MarkerDecimal, 0, 15, 1, "1:2");
    // Of two required bytes one is left, so the node with nth 1 disappears while the first one
    // remains.
    add("FieldRequiredByteLength", 0, MarkerRequired, "sbxRequiredByteCount", down,
        FieldRequiredByteLength, MarkerRequired, 1, -1, 1, "");
    add("FieldRequiredByte0", 0, MarkerRequired, "wbpRequiredCharacterSent", up, FieldRequiredByte0,
        MarkerRequired, 0, 3, 1, "11");
    add("FieldRequiredByte1", 0, MarkerRequired, "wbpRequiredCharacterSent2", up,
        FieldRequiredByte1, MarkerRequired, 1, 4, 1, "21");
    add("FieldRequiredBytePosition0", 0, MarkerRequired, "sbxRequiredBytePosition", up,
        FieldRequiredBytePosition0, MarkerRequired, 0, 4, 1, "10");
    add("FieldRequiredBytePosition1", 0, MarkerRequired, "sbxRequiredBytePosition2", up,
        FieldRequiredBytePosition1, MarkerRequired, 1, 5, 1, "20");
    add("FieldFontType", 0, MarkerDisplaySettings, "cbxTypeFont", up, FieldFontType, MarkerFont, 0,
        -1, 1, "");
    add("FieldUnits", 0, MarkerDisplaySettings, "cbxTypeUnit", up, FieldUnits, MarkerUnits, 0, -1,
        1, "");
    add("FieldMarkerPosition of traffic lights", 2, MarkerTrafficLights, "sbxPositionTL", up,
        FieldMarkerPosition, MarkerTrafficLights, 0, 2, 1, "");
}

// Checks that the frame view is rebuilt three times with the right node: after the key, after undo
// and after redo.
void TestEditorShown::nodeFieldsRebuildFrame()
{
    QFETCH(int, deviceClass);
    QFETCH(int, row);
    QFETCH(QString, widget);
    QFETCH(int, key);
    QFETCH(int, field);
    QFETCH(int, node);
    QFETCH(int, nth);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, text);

    Protocol profile = nodeProfile(deviceClass == 3 ? 1 : deviceClass);
    if (deviceClass == 3)
        profile.SetValue(3, FieldMarkerType, MarkerGrossNet);
    EditorFixture f;
    QSignalSpy frames(&f.editor, &WidgetMarkerEdit::updateProtocolFrame);
    f.Show(profile, row);
    QCOMPARE(f.editor.CurrentMarker(), row);
    // The node before the edit is read from the spy, so an update for the shown profile has to be
    // on record by then.
    f.editor.RefreshProtocolFrame();
    const FrameNode before = nthNode(lastNodes(frames), node, nth);
    const QVariant stored = f.editor.protocol.GetValue(field, row);

    QWidget *target = keyTarget(f.Child<QWidget>(widget.toLatin1().constData()));
    QVERIFY(target);
    target->setFocus();
    // Old records are dropped so that check() cannot pass on an update from before the key. before
    // is a copy and outlives the clearing.
    frames.clear();
    QTest::keyClick(target, Qt::Key(key));
    // Without a changed value, the frame checks that follow would say nothing about the edit.
    QVERIFY(f.editor.protocol.GetValue(field, row) != stored);
    // A failure or an early return in here leaves just the lambda, so the callers ask
    // currentTestFailed() before they go on to the next step.
    const auto check = [&](const FrameNode &expected) {
        QVERIFY(!frames.isEmpty());
        const FrameNode shown = nthNode(lastNodes(frames), node, nth);
        QCOMPARE(shown.start, expected.start);
        if (expected.start < 0)
            return;
        QCOMPARE(shown.length, expected.length);
        QCOMPARE(nodeText(shown), nodeText(expected));
    };
    FrameNode edited;
    edited.start = start;
    edited.length = length;
    // Splitting an empty string would give one empty text, so a node without texts is given an
    // empty vector.
    edited.texts = text.isEmpty() ? QVector<QString>() : text.split(QLatin1Char('|')).toVector();
    check(edited);
    if (QTest::currentTestFailed())
        return;

    // Undone and redone from another page, as the shortcut does.
    f.editor.SelectMarker(MarkerProtocolData);
    // The focus leaves the edited widget, so undo and redo have to rebuild the frame without help
    // from the page that made the edit.
    f.editor.setFocus();
    frames.clear();
    f.editor.Undo();
    check(before);
    if (QTest::currentTestFailed())
        return;
    frames.clear();
    f.editor.Redo();
    check(edited);
}

// Removing a marker and undoing that must reuse the list's other cells. Comparing their addresses
// shows whether a cell was kept or replaced by an equal one.
void TestEditorShown::refillKeepsUnchangedRows()
{
    Protocol profile = NewOwnProfile(0, false);
    for (int m : {MarkerNegative, MarkerMotion, MarkerOverload})
        profile.SetValue(1, FieldMarkerType, m);
    EditorFixture f;
    f.Show(profile, MarkerOverload);
    auto *list = f.Child<QTableWidget>("twdDataList");
    // Keyed by marker kind rather than by row, as rows shift when one is removed. A QPointer turns
    // null when its cell is deleted, so a replaced cell cannot pass for a kept one.
    const auto cells = [list] {
        QMap<int, QPointer<WidgetTableCell>> byType;
        for (int row = 0; row < list->rowCount(); ++row) {
            auto *cell = qobject_cast<WidgetTableCell *>(list->cellWidget(row, 0));
            byType.insert(cell->Type(), cell);
        }
        return byType;
    };
    const QMap<int, QPointer<WidgetTableCell>> before = cells();
    QVERIFY(before.contains(MarkerMotion));

    auto *remove =
        before.value(MarkerMotion)->findChild<QAbstractButton *>(QStringLiteral("btnAction"));
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(f.editor.protocol.GetValue(FieldMarkerType, MarkerMotion).toInt(), 0);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerOverload));
    // A widget given to deleteLater() lives until its event is handled, and the test does not
    // return to the event loop in between. Sending these events now makes cells that were dropped
    // really go away before the comparison.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QMap<int, QPointer<WidgetTableCell>> removed = cells();
    QVERIFY(!removed.contains(MarkerMotion));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() != MarkerMotion)
            QCOMPARE(removed.value(it.key()).data(), it.value().data());
    }

    f.editor.Undo();
    QCOMPARE(f.editor.protocol.GetValue(FieldMarkerType, MarkerMotion).toInt(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QMap<int, QPointer<WidgetTableCell>> undone = cells();
    // QMap returns its keys sorted, so this says that the same kinds are back, not in which order
    // the rows stand.
    QCOMPARE(undone.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The motion cell was deleted with its row, so undo has to make a new one, and its address
        // is not compared.
        if (it.key() != MarkerMotion)
            QCOMPARE(undone.value(it.key()).data(), it.value().data());
    }
    // Undo selects the row it restores, whereas the removal had left the selection on overload.
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerMotion));
}

// Supplies main() with the QApplication that widgets need. The class is declared in a source file,
// so its .moc file is included after it.
QTEST_MAIN(TestEditorShown)
#include "tst_editorshown.moc"
