/*
 * Runs Protocol::Validate() on profiles edited from a freshly constructed one and compares the
 * returned messages with an expected list. A table row gives a device class, a lights flag and a
 * Setup function; the test constructs the Protocol, applies the function and validates. The other
 * tests check that validation leaves the profile as it was and how Protocol::ErrorsText() joins
 * messages into one text.
 */
#include <functional>

#include <QtTest>

#include "model/protocol.h"

using Setup = std::function<void(Protocol &)>;
// Test columns go through the meta-type system, so addColumn and QFETCH need the function type
// declared to it.
Q_DECLARE_METATYPE(Setup)

namespace {

const QString StartShared = QStringLiteral("Start bytes can't share bytes with other data");
const QString RequiredShared = QStringLiteral("Required bytes can't share bytes with other data");
const QString SamePosition = QStringLiteral("Both required bytes are on same position");

QString outOfBounds(const char *part)
{
    return QString::fromLatin1(part) + QStringLiteral(" are out of bounds");
}

// SetValue takes the value first, then the field. The second position is written even when count
// is 1, which lets a row show that it is then disregarded.
void required(Protocol &p, int count, int position0, int position1 = 2)
{
    p.SetValue(count, FieldRequiredByteLength);
    p.SetValue(position0, FieldRequiredBytePosition0);
    p.SetValue(position1, FieldRequiredBytePosition1);
}

void status(Protocol &p, int marker, int kind, int position)
{
    p.SetValue(kind, FieldMarkerType, marker);
    p.SetValue(position, FieldMarkerPosition, marker);
}

} // namespace

// Qt Test pairs a slot ending in _data with the slot named before the suffix, so messages() runs
// once for each row of messages_data().
class TestProtocolValidation : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void leavesProfileUnchanged();
    void errorsText_data();
    void errorsText();
    void errorsTextOfSeveral();
};

void TestProtocolValidation::messages_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("lights");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");

    // The typed parameters turn a bare lambda into a Setup and a brace list into a QStringList;
    // streaming into a row needs the exact column type.
    const auto row = [](const char *name, int deviceClass, bool lights, const Setup &setup,
                        const QStringList &expected) {
        QTest::newRow(name) << deviceClass << lights << setup << expected;
    };

    row("default profile is sound", 0, false, [](Protocol &) {}, {});
    // Default frame positions run from 0 to 19, as the marker rows below show, so a length of 19
    // cuts off a byte the result uses.
    row("result past a shorter frame", 0, false, [](Protocol &p) { p.SetValue(19, FieldLength); },
        {outOfBounds("Result bytes")});
    row("second start byte under the result", 0, false,
        [](Protocol &p) { p.SetValue(2, FieldStartByteLength); }, {StartShared});
    row("required byte on the start byte", 0, false, [](Protocol &p) { required(p, 1, 0); },
        {StartShared, RequiredShared});
    // The motion and font bytes both lie on required byte 5, but Validate() returns a set, so
    // equal messages merge.
    row("required byte covered twice reported once", 0, false,
        [](Protocol &p) {
            required(p, 1, 5);
            status(p, MarkerMotion, MarkerData::ByteMarker, 5);
            p.SetValue(5, FieldFontType);
            p.SetValue(5, FieldFontBytePosition);
        },
        {RequiredShared});
    // Position 5 lies in the default result area and would add the sharing message if it were
    // checked.
    row("second required byte checked only when counted", 0, false,
        [](Protocol &p) { required(p, 1, 25, 5); }, {outOfBounds("Required bytes")});
    row("two required bytes on one position out of frame", 0, false,
        [](Protocol &p) { required(p, 2, 25, 25); }, {SamePosition, outOfBounds("Required bytes")});
    // The marker needs positions 19 and 20, and 20 is the first one outside the frame.
    row("dual-byte marker at the last byte", 0, false,
        [](Protocol &p) { status(p, MarkerMotion, MarkerData::DualByteMarker, 19); },
        {outOfBounds("Motion bytes")});
    row("byte marker at the last byte fits", 0, false,
        [](Protocol &p) { status(p, MarkerMotion, MarkerData::ByteMarker, 19); }, {});
    row("alternative marker takes one byte", 0, false,
        [](Protocol &p) { status(p, MarkerError, MarkerData::AlternativeMarker, 19); }, {});
    // Position 0 would collide with the start byte if the sign were tested by its position. The
    // required byte at 3 is outside the one-byte frame, which shows that the checks did run.
    row("sign in the result area never reported", 0, false,
        [](Protocol &p) {
            required(p, 1, 3);
            p.SetValue(0, FieldMarkerPosition, MarkerNegative);
            p.SetValue(MarkerData::InResultArea, FieldMarkerType, MarkerNegative);
            p.SetValue(1, FieldLength);
            p.SetValue(0, FieldResultLength);
        },
        {outOfBounds("Required bytes")});
    // For the negative marker, kind 2 is its byte marker.
    row("negative byte on the start byte", 0, false,
        [](Protocol &p) { status(p, MarkerNegative, 2, 0); }, {StartShared});
    row("font byte on the start byte", 0, false,
        [](Protocol &p) {
            p.SetValue(5, FieldFontType);
            p.SetValue(0, FieldFontBytePosition);
        },
        {StartShared});
    row("units past the frame", 0, false,
        [](Protocol &p) {
            p.SetValue(1, FieldUnits);
            p.SetValue(19, FieldUnitPosition);
        },
        {outOfBounds("Units bytes")});
    row("decimal byte past the frame", 0, false,
        [](Protocol &p) {
            p.SetValue(2, FieldResultFormat);
            p.SetValue(20, FieldMultiplierPosition);
        },
        {outOfBounds("Decimal bytes")});
    // Start bytes take 0 to 2 and the result 3 to 19. Required byte 19 shares with the result and
    // required byte 2 with the start bytes, hence both messages.
    row("start bytes cover a required byte", 0, false,
        [](Protocol &p) {
            p.SetValue(3, FieldStartByteLength);
            p.SetValue(3, FieldResultStart);
            p.SetValue(17, FieldResultLength);
            required(p, 2, 19, 2);
        },
        {RequiredShared, StartShared});
    row("fault checked on class 0", 0, false,
        [](Protocol &p) { status(p, MarkerFault, MarkerData::ByteMarker, 30); },
        {outOfBounds("Fault bytes")});
    row("same record is gross/net on class 1", 1, false,
        [](Protocol &p) { status(p, MarkerFault, MarkerData::ByteMarker, 30); },
        {outOfBounds("Gross/Net bytes")});
    row("not ready ignored on class 1", 1, false,
        [](Protocol &p) { status(p, MarkerNotReady, MarkerData::ByteMarker, 30); }, {});
    row("class 2 tests only its parts", 2, true,
        [](Protocol &p) {
            p.SetValue(5, FieldLength);
            status(p, MarkerMotion, MarkerData::DualByteMarker, 30);
        },
        {});
    row("class 2 traffic lights past the frame", 2, true,
        [](Protocol &p) { p.SetValue(25, FieldMarkerPosition, MarkerTrafficLights); },
        {outOfBounds("Traffic lights bytes")});
    row("traffic lights ignored without the flag", 0, false,
        [](Protocol &p) { status(p, MarkerTrafficLights, MarkerData::ByteMarker, 40); }, {});
    row("traffic lights checked with the flag", 0, true,
        [](Protocol &p) { status(p, MarkerTrafficLights, MarkerData::ByteMarker, 40); },
        {outOfBounds("Traffic lights bytes")});
    // Two required bytes on the start byte of a one-byte frame break several rules at once, yet
    // class -1 yields nothing.
    row("unset class never reports", -1, true,
        [](Protocol &p) {
            p.SetValue(1, FieldLength);
            required(p, 2, 0, 0);
        },
        {});
    // There are two position fields, so a count of 200 has to give the same messages as a count of
    // 2.
    row("required count from a file beyond its slots", 0, false,
        [](Protocol &p) { required(p, 200, 0, 0); }, {SamePosition, StartShared, RequiredShared});
    row("start count from a file beyond the frame", 0, false,
        [](Protocol &p) { p.SetValue(255, FieldStartByteLength); },
        {StartShared, outOfBounds("Start bytes")});
    // A range from 10 to 5 holds no byte, so it can neither overlap another field nor leave the
    // frame.
    row("result ending before its start", 0, false,
        [](Protocol &p) {
            p.SetValue(10, FieldResultStart);
            p.resultData.endPosition = 5;
        },
        {});
}

void TestProtocolValidation::messages()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, lights);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);

    Protocol p(deviceClass, lights);
    setup(p);
    // A QSet has no defined order, so both lists are sorted before they are compared.
    QStringList actual = p.Validate().values();
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
}

void TestProtocolValidation::leavesProfileUnchanged()
{
    Protocol p(0, true);
    required(p, 2, 0, 0);
    status(p, MarkerTrafficLights, MarkerData::DualByteMarker, 40);
    const Protocol before = p;
    // Makes sure the profile really had errors; otherwise the comparison below would say nothing
    // about the reporting steps.
    QVERIFY(!p.Validate().isEmpty());
    QVERIFY(p == before);
}

void TestProtocolValidation::errorsText_data()
{
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one message") << QStringList{SamePosition}
                                 << "Profile contains errors:\n- " + SamePosition + '.';
    QTest::newRow("no messages") << QStringList() << "Profile contains errors:.";
}

void TestProtocolValidation::errorsText()
{
    QFETCH(QStringList, errors);
    QFETCH(QString, expected);
    QCOMPARE(Protocol::ErrorsText(QSet<QString>(errors.begin(), errors.end())), expected);
}

// The order of messages follows the set, so the test counts separators instead of comparing the
// whole text. A comma stands before each message but the first: two messages give two dashes and
// one comma.
void TestProtocolValidation::errorsTextOfSeveral()
{
    Protocol p(0, false);
    required(p, 2, 30, 30);
    const QSet<QString> errors = p.Validate();
    QVERIFY(errors.size() > 1);
    const QString text = Protocol::ErrorsText(errors);
    QVERIFY(text.startsWith(QStringLiteral("Profile contains errors:\n- ")));
    QVERIFY(text.endsWith(QLatin1Char('.')));
    QCOMPARE(text.count(QStringLiteral("\n- ")), errors.size());
    QCOMPARE(text.count(QStringLiteral(",\n- ")), errors.size() - 1);
    for (const QString &error : errors)
        QVERIFY(text.contains(QStringLiteral("\n- ") + error));
}

QTEST_GUILESS_MAIN(TestProtocolValidation)
#include "tst_protocolvalidation.moc"
