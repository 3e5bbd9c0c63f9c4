#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include "editor/editorfixture.h"
#include "editor/editorvalues.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"

namespace {

// The field that switches an optional marker on and the value the add row writes.
struct Addition
{
    int marker;
    int field;
    int value;
};

const Addition additions[] = {
    {MarkerRequired, FieldRequiredByteLength, 1}, {MarkerNegative, FieldMarkerType, 1},
    {MarkerFont, FieldFontType, 5},              {MarkerMotion, FieldMarkerType, 1},
    {MarkerOverload, FieldMarkerType, 1},        {MarkerUnderload, FieldMarkerType, 1},
    {MarkerError, FieldMarkerType, 1},           {MarkerGrossNet, FieldMarkerType, 1},
    {MarkerFault, FieldMarkerType, 1},           {MarkerNotReady, FieldMarkerType, 1},
    {MarkerUnits, FieldUnits, 1},                {MarkerDecimal, FieldResultFormat, 2},
    {MarkerBidirectional, FieldBidirectionalType, 1},
};

const int rowsOfOwnProfile[] = {
    MarkerProtocolData, MarkerDisplaySettings, MarkerAdvertisingText, MarkerNoCommunication,
    MarkerResultZero, MarkerStart, MarkerResult, MarkerTrafficLights, MarkerRequired,
    MarkerNegative, MarkerFont, MarkerMotion, MarkerOverload, MarkerUnderload, MarkerError,
    MarkerGrossNet, MarkerFault, MarkerNotReady, MarkerUnits, MarkerDecimal, MarkerBidirectional,
};

const int allMarkers[] = {
    MarkerStart, MarkerRequired, MarkerResult, MarkerNegative, MarkerFont, MarkerMotion,
    MarkerOverload, MarkerUnderload, MarkerError, MarkerGrossNet, MarkerFault, MarkerNotReady,
    MarkerUnits, MarkerDecimal, MarkerTrafficLights, MarkerBidirectional, MarkerNoCommunication,
    MarkerResultZero, MarkerNone,
};

// Each field whose value differs between the two profiles, once, at its first address.
QStringList differences(const Protocol &before, const Protocol &after)
{
    QStringList found;
    for (int field = 0; field < FieldCount; ++field) {
        bool differs = false;
        for (int m : allMarkers) {
            for (int index = 0; index < 10 && !differs; ++index) {
                const QVariant was = before.GetValue(field, m, index);
                const QVariant is = after.GetValue(field, m, index);
                if (was == is)
                    continue;
                differs = true;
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
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        const bool atTop = spin->value() >= spin->maximum();
        QTest::keyClick(spin, atTop ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(spin, atTop ? Qt::Key_Up : Qt::Key_Down);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        const bool atEnd = combo->currentIndex() >= combo->count() - 1;
        QTest::keyClick(combo, atEnd ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(combo, atEnd ? Qt::Key_Down : Qt::Key_Up);
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        QTest::keyClick(check, Qt::Key_Space);
        QTest::keyClick(check, Qt::Key_Space);
    }
}

// Display image offsets of the query frame: its length in the low nibble, then its bytes.
constexpr int ImageFrameSizes = 412;
constexpr int ImageQueryBytes = 423;

QByteArray queryOfImage(const Protocol &profile)
{
    const QByteArray image = profile.ToByteArray();
    const int length = uchar(image.at(ImageFrameSizes)) & 0x0F;
    return image.mid(ImageQueryBytes, length);
}

QByteArray shownFrame(const WidgetBidirectionalFrame *frame)
{
    const QVector<char> data = frame->GetData();
    return QByteArray(data.constData(), data.size());
}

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
    return spy.isEmpty() ? QVector<FrameNode>()
                         : spy.last().at(0).value<QVector<FrameNode>>();
}

const FrameNode *nodeOf(const QVector<FrameNode> &nodes, int m)
{
    for (const FrameNode &node : nodes) {
        if (node.type == m)
            return &node;
    }
    return nullptr;
}

} // namespace

// A profile nobody edited holds what its pages show, so the display receives what the user sees.
class TestEditorShown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(model_protocols); }
    void newProfileHoldsShownValues_data();
    void newProfileHoldsShownValues();
    void newProfileSendsShownValues();
    void builtInQueryInQueryEditor_data();
    void builtInQueryInQueryEditor();
    void negativeKindSwitchShowsPosition();
    void frameWithoutLengthShowsOwnBytes();
};

void TestEditorShown::newProfileHoldsShownValues_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<int>("row");
    for (const DeviceType &type : DeviceTypes::Instance()) {
        for (int row : rowsOfOwnProfile) {
            const QByteArray name = type.name.toUtf8() + ' ' + Protocol::ItemName(row).toUtf8();
            QTest::newRow(name.constData()) << type.deviceClass << type.trafficLights << row;
        }
    }
}

void TestEditorShown::newProfileHoldsShownValues()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(int, row);

    Protocol profile = NewOwnProfile(deviceClass, trafficLights);
    // Every optional part added as the add row adds it.
    for (const Addition &addition : additions) {
        if (profile.IsMarkerAllowed(addition.marker))
            profile.SetValue(addition.value, addition.field, addition.marker);
    }
    EditorFixture f;
    f.Show(profile, row);
    if (f.editor.CurrentMarker() != row)
        QSKIP("no such row for this device class");
    QVERIFY(!f.editor.CanUndo());
    const Protocol shown = f.editor.protocol;

    auto *stack = f.Child<QStackedWidget>("swdData");
    QWidget *page = stack->currentWidget();
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        f.editor.SelectMarker(row);
        roundTrip(widget);
    }
    const QStringList changed = differences(shown, f.editor.protocol);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
}

void TestEditorShown::newProfileSendsShownValues()
{
    EditorFixture f;
    QSignalSpy frames(&f.editor, &WidgetMarkerEdit::updateProtocolFrame);
    f.Show(NewOwnProfile(0, false), MarkerDisplaySettings);
    QCOMPARE(f.Child<QSpinBox>("sbxFontCharGap")->value(), 1);
    QCOMPARE(f.editor.protocol.GetValue(FieldFontCharGap).toInt(), 1);
    QCOMPARE(uchar(f.editor.protocol.ToByteArray().at(455)), uchar(0));

    // The decimal bytes, added by choosing the result format with a multiplier.
    f.editor.SelectMarker(MarkerResult);
    auto *format = f.Child<QComboBox>("cbxTypeResultFormat");
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QCOMPARE(f.editor.protocol.GetValue(FieldResultFormat).toInt(), 2);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerDecimal));
    QCOMPARE(f.Child<QSpinBox>("sbxResultSeparatorBitLength")->value(), 2);
    QCOMPARE(f.editor.protocol.GetValue(FieldMultiplierLength).toInt(), 2);
    QCOMPARE(uchar(f.editor.protocol.ToByteArray().at(448)), uchar(1));
    const FrameNode *decimal = nodeOf(lastNodes(frames), MarkerDecimal);
    QVERIFY(decimal);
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
    QTest::newRow("Precia Molen")
        << QStringLiteral("Precia Molen I300 Slave A+") << QByteArray("\x01\x05" "03L\x0D\x0A");
    QTest::newRow("Schenck Opus")
        << QStringLiteral("Schenck Opus Serial") << QByteArray("01#TG#\x0D");
}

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
    QCOMPARE(opened.bidirectionalData, builtIn.bidirectionalData);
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
    typeInto(spinOf(typedEditor), QString::number(query.size()));
    for (int i = 0; i < query.size(); ++i) {
        typeInto(spinOf(typedEditor->Picker(i)),
                 QString::number(uchar(query.at(i)), 16).rightJustified(2, QLatin1Char('0')));
    }
    QCOMPARE(shownFrame(typedEditor), query);
    QCOMPARE(queryOfImage(typed.editor.protocol), query);
    QCOMPARE(typed.editor.protocol.ToByteArray().mid(ImageFrameSizes, 21),
             builtIn.ToByteArray().mid(ImageFrameSizes, 21));
}

void TestEditorShown::negativeKindSwitchShowsPosition()
{
    Protocol profile = NewOwnProfile(0, false);
    profile.SetValue(2, FieldMarkerType, MarkerNegative);
    profile.SetValue(7, FieldMarkerPosition, MarkerNegative);
    profile.SetValue(1, FieldMarkerType, MarkerNegative);
    EditorFixture f;
    QSignalSpy frames(&f.editor, &WidgetMarkerEdit::updateProtocolFrame);
    f.Show(profile, MarkerNegative);
    auto *kind = f.Child<QComboBox>("cbxType");
    auto *position = f.Child<QSpinBox>("sbxPosition");
    const auto check = [&](int kindIndex, int shownPosition) {
        QCOMPARE(kind->currentIndex(), kindIndex);
        QCOMPARE(f.editor.protocol.GetValue(FieldMarkerType, MarkerNegative).toInt(),
                 kindIndex + 1);
        QCOMPARE(position->value(), shownPosition);
        QCOMPARE(int(uchar(f.editor.protocol.ToByteArray().at(73))), shownPosition);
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
    f.editor.Undo();
    check(1, 8);
}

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
    f.Show(second, MarkerBidirectional);
    for (const char *name : {"wdtBidirectFrameQuery", "wdtBidirectFrameReceipt"}) {
        auto *frame = f.Child<WidgetBidirectionalFrame>(name);
        for (int i = 0; i < WidgetBidirectionalFrame::MaxLength; ++i)
            QCOMPARE(frame->Picker(i)->Value(), 0);
    }
    QVERIFY(!f.editor.CanUndo());
    QCOMPARE(f.editor.protocol.GetValue(FieldReplySize).toInt(), 0);
    QCOMPARE(f.editor.protocol.ToByteArray().mid(412, 21), QByteArray(21, '\0'));
}

QTEST_MAIN(TestEditorShown)
#include "tst_editorshown.moc"
