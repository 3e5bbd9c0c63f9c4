/*
 * Pins down, byte by byte, the two fixed-size blocks that Protocol builds for the display: the
 * profile block and the traffic-light block. Data rows carry an edit to apply, an offset and the
 * bytes expected there. The test functions construct a new Protocol for each row, apply the edit,
 * serialize and compare just that slice, so no row depends on another. Other tests hold the total
 * sizes, the cut of over-long text and the empty result when traffic lights are off.
 */
#include <functional>

#include <QtTest>

#include "model/protocol.h"

namespace {
using Edit = std::function<void(Protocol &)>;

// Takes ints so that letters, 0xFF and 192 can stand in one list without a narrowing error. Each
// value is reduced to its low eight bits, so 255 becomes byte 0xFF and 256 would silently become
// 0.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(quint8(value)));
    return bytes;
}

QByteArray Zeros(int count)
{
    return QByteArray(count, '\0');
}

// Compares the bytes of a block from offset on, after checking the block's fixed size.
void CompareBytes(const QByteArray &block, int size, int offset, const QByteArray &expected)
{
    // A failed QCOMPARE returns from this helper only, not from the test that called it, so
    // callers make this their last statement. The size goes first because mid() would merely
    // return a shorter slice of a short block.
    QCOMPARE(block.size(), size);
    // The length of expected decides how much is compared; bytes after it are not looked at. Hex
    // with spaces keeps a failure message readable where the bytes are not printable.
    QCOMPARE(block.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}
} // namespace

// Lets QTest store an Edit in a column and QFETCH take it out again. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestProtocolImage : public QObject
{
    Q_OBJECT

private slots:
    void profileBlock_data();
    void profileBlock();
    void profileBlockKeepsItsSize_data();
    void profileBlockKeepsItsSize();
    void trafficLightBlock_data();
    void trafficLightBlock();
    void imageSizesAreTheDisplays();
    void noTrafficLightBlockWithoutTheFlag_data();
    void noTrafficLightBlockWithoutTheFlag();
};

void TestProtocolImage::profileBlock_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    const Edit none = [](Protocol &) {};
    // The Edit parameter turns each lambda into a std::function before it is streamed; the stream
    // needs the exact type of the column.
    const auto row = [](const char *name, int deviceClass, const Edit &edit, int offset,
                        const QByteArray &expected) {
        QTest::newRow(name) << deviceClass << edit << offset << expected;
    };

    // The new profile's image, field by field.
    row("default serial link and length", 0, none, 0, Bytes({2, 8, 0, 0, 20, 1}));
    row("default result area", 0, none, 19, Bytes({1, 19}));
    row("default font is not from the frame", 0, none, 14, Bytes({2, 0}));
    // Fourteen bytes from 21 to 34: type, two marker bytes, eight text bytes, position, bit
    // position and active state. The overload group repeats this shape at 35 and the error group
    // at 56.
    row("default underload", 0, none, 21,
        Bytes({0, 'U', 0, '<', 'M', 'I', 'N', 0, 0, 0, 0, 1, 0, 0}));
    row("default overload", 0, none, 35,
        Bytes({0, 'O', 0, '>', 'M', 'A', 'X', 0, 0, 0, 0, 1, 0, 0}));
    row("default motion", 0, none, 49, Bytes({0, 'M', 0, '~', 1, 0, 0}));
    row("default negative", 0, none, 70, Bytes({0, 0, '-', 1, 0}));
    row("default result format and units", 0, none, 75, Bytes({1, '.', '.', 2, 1, 'k', 'g', 0, 0}));
    // Type, timeout and eight text bytes fill 84 to 93, so the zero reaction starts at 94.
    row("no communication text", 0, none, 84, Bytes({2, 3, 'N', 'o', ' ', 'C', 'o', 'm', 'm', 0}));
    // Automatic brightness shares a byte with the manual level: it is written as 50 plus the
    // profile number, so 52 means profile 2.
    row("default automatic brightness", 0, none, 410, Bytes({52}));
    // 0x0836 is port 2102. The third byte compared, at 409, is already the terminal link type.
    row("terminal port high byte first", 0, none, 407, Bytes({0x08, 0x36, 0}));
    row("default terminal address", 0, none, 433, Bytes({192, 168, 0, 11}));
    row("character gap minus one wraps", 0, none, 455, Bytes({255}));
    row("advertising speed minus one", 0, none, 404, Bytes({1, 11}));
    row("unit count minus one", 0, none, 459, Bytes({1}));
    // Four units of two characters each; a one-letter unit has a space in front.
    row("units in the order t lb g oz", 0, none, 460,
        Bytes({' ', 't', 'l', 'b', ' ', 'g', 'o', 'z'}));
    // Unlike the groups at 21, 35 and 56, this one has an extra zero byte after its eight text
    // bytes. The position therefore sits at 480 and the group takes 15 bytes, up to 482.
    row("fault text and its zero byte", 0, none, 468,
        Bytes({0, 'F', 0, 'F', 'a', 'u', 'l', 't', 0, 0, 0, 0, 1, 0, 0}));
    // Class 1 has 'G' and 'N' as the first marker bytes of the groups at 468 and 483, where class
    // 0 has 'F' in the first one.
    row("gross and net bytes of class 1", 1, none, 468, Bytes({0, 'G', 0}));
    row("net byte of class 1", 1, none, 483, Bytes({0, 'N', 0}));
    // 513 + 29 = 542, so this row reaches the end of the block.
    row("tail is zero", 0, none, 513, Zeros(29));

    // Transformations.
    row(
        "data bits 7", 0, [](Protocol &p) { p.connectionData.bits = 0; }, 1, Bytes({7}));
    row(
        "traffic-light flag", 0, [](Protocol &p) { p.commonData.trafficLights = true; }, 3,
        Bytes({1}));
    row(
        "font from the frame", 0, [](Protocol &p) { p.fontData.type = 5; }, 14, Bytes({5, 1}));
    // The count of required bytes becomes one flag per byte, each followed by the byte and its
    // position. A count of 1 gives flags 1 and 0; a count of 2, in the next row, gives 1 and 1.
    // The untouched entry still shows its default position.
    row(
        "one required byte", 0,
        [](Protocol &p) {
            p.commonData.necessaryByteLength = 1;
            p.commonData.necessaryBytes0 = 0x0D;
            p.commonData.necessaryBytesPosition0 = 7;
        },
        8, Bytes({1, 0x0D, 7, 0, 0, 2}));
    row(
        "two required bytes", 0,
        [](Protocol &p) {
            p.commonData.necessaryByteLength = 2;
            p.commonData.necessaryBytes1 = 0x0A;
            p.commonData.necessaryBytesPosition1 = 9;
        },
        8, Bytes({1, 0, 1, 1, 0x0A, 9}));
    row(
        "active state is a flag", 0,
        [](Protocol &p) {
            p.minWeight.ActiveState = true;
            p.negative.ActiveState = true;
        },
        34, Bytes({1}));
    // The negative group at 70 has just five bytes and no place for the active state, which is why
    // it is found here, after the advertising settings.
    row(
        "negative active state at 406", 0, [](Protocol &p) { p.negative.ActiveState = true; }, 406,
        Bytes({1}));
    // The keep-zeros option travels inside the type byte: type 3 with 4 added gives 7.
    row(
        "keep zeros with zero type 3", 0,
        [](Protocol &p) {
            p.commonData.zeroKeepZeros = true;
            p.zero.Type = 3;
        },
        94, Bytes({7}));
    row(
        "manual brightness", 0,
        [](Protocol &p) {
            p.commonData.brightnessAuto = false;
            p.commonData.brightness = 7;
        },
        410, Bytes({7}));
    row(
        "automatic brightness profile 0", 0,
        [](Protocol &p) { p.commonData.brightnessProfile = 0; }, 410, Bytes({50}));
    // First byte: interface from bit 4 up, frequency in bits 2 and 3, type in bits 0 and 1, so 2 *
    // 16 + 3 * 4 + 1 = 0x2D. Second byte: request size in the high half, reply size in the low
    // half, so 10 and 4 give 0xA4.
    row(
        "bidirectional mode packing", 0,
        [](Protocol &p) {
            p.bidirectionalData.interface = 2;
            p.bidirectionalData.frequency = 3;
            p.bidirectionalData.type = 1;
            p.bidirectionalData.requestSize = 10;
            p.bidirectionalData.replySize = 4;
        },
        411, Bytes({0x2D, 0xA4}));
    row(
        "bidirectional frames", 0,
        [](Protocol &p) {
            p.bidirectionalData.RequestBytes[0] = 'S';
            p.bidirectionalData.RequestBytes[9] = 'X';
            p.bidirectionalData.ReplyBytes[0] = 'A';
        },
        413, Bytes({'S', 0, 0, 0, 0, 0, 0, 0, 0, 'X', 'A'}));
    // Slots are packed eight to a byte, highest bit first. Slot 0 is 0x80 of the first byte; slot
    // 9 is the second bit of the next byte, 0x40.
    row(
        "ignored flags 0 and 9", 0,
        [](Protocol &p) {
            p.resultData.IgnoredBytes[0] = true;
            p.resultData.IgnoredBytes[9] = true;
        },
        437, Bytes({0x80, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}));
    // 49 / 8 is 6 with remainder 1, hence byte 437 + 6 = 443 and mask 0x40.
    row(
        "ignored flag 49 is the last bit used", 0,
        [](Protocol &p) { p.resultData.IgnoredBytes[49] = true; }, 443, Bytes({0x40, 0, 0, 0}));
    // The length is stored minus one, so 3 is written as 2; both positions are written as they
    // are.
    row(
        "multiplier bit field", 0,
        [](Protocol &p) {
            p.resultData.multiplierLength = 3;
            p.resultData.multiplierPosition = 6;
            p.resultData.multiplierBitPosition = 4;
        },
        448, Bytes({2, 6, 4}));
    // The first multiplier of a pair goes into the low half of the byte: 1 and 2 give 0x21, and 7
    // and 0 give 0x07.
    row(
        "multipliers two per byte, odd one high", 0,
        [](Protocol &p) {
            p.resultData.Multipliers = {{1, 2, 3, 4, 5, 6, 7, 0}};
        },
        451, Bytes({0x21, 0x43, 0x65, 0x07}));
    row(
        "second font bytes", 0,
        [](Protocol &p) {
            p.fontData.charGap = 2;
            p.fontData.charNormal2 = 'n';
            p.fontData.charBold2 = 'b';
            p.fontData.charBold3 = 'c';
        },
        455, Bytes({1, 'n', 'b', 'c'}));
    // Distinct numbers expose the order of the triples: overload, underload, error, not ready,
    // fault. The last zero compared, at 513, belongs to the tail.
    row(
        "special commands overload before underload", 0,
        [](Protocol &p) {
            p.maxWeightSpec = {1, 2, 3};
            p.minWeightSpec = {4, 5, 6};
            p.errorSpec = {7, 8, 9};
            p.notreadySpec = {10, 11, 12};
            p.faultSpec = {13, 14, 15};
        },
        498, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
    row(
        "not ready group", 0,
        [](Protocol &p) {
            p.notready.Type = 3;
            p.notready.Bytes1 = 'y';
            p.notready.Text = StatusText(QByteArray("NotReady"));
            p.notready.Position0 = 4;
            p.notready.BitPosition = 6;
            p.notready.ActiveState = true;
        },
        483, Bytes({3, 0, 'y', 'N', 'o', 't', 'R', 'e', 'a', 'd', 'y', 0, 4, 6, 1}));
    // The port field is a signed 16-bit value, so ports above 32767 are held as negative numbers.
    // 0xABCD must still come out as its two plain bytes.
    row(
        "terminal port above 32767", 0,
        [](Protocol &p) { p.connectionData.port = qint16(quint16(0xABCD)); }, 407,
        Bytes({0xAB, 0xCD}));

    // Neighbours that share a default value, given distinct ones so that a swap shows.
    row(
        "parity and start bytes in order", 0,
        [](Protocol &p) {
            p.connectionData.parity = 2;
            p.commonData.startBytes0 = 0x02;
            p.commonData.startBytes1 = 0x03;
        },
        2, Bytes({2, 0, 20, 1, 0x02, 0x03}));
    row(
        "font bytes in order", 0,
        [](Protocol &p) {
            p.fontData.charNormal = 'n';
            p.fontData.charBold = 'b';
            p.fontData.bytePosition = 4;
        },
        16, Bytes({'n', 'b', 4}));
    row(
        "error group", 0,
        [](Protocol &p) {
            p.error.Type = 2;
            p.error.Bytes0 = 'E';
            p.error.Bytes1 = 'R';
            p.error.Text = StatusText(QByteArray("Err"));
            p.error.Position0 = 5;
            p.error.BitPosition = 3;
            p.error.ActiveState = true;
        },
        56, Bytes({2, 'E', 'R', 'E', 'r', 'r', 0, 0, 0, 0, 0, 5, 3, 1}));
    row(
        "negative group", 0,
        [](Protocol &p) {
            p.negative.Type = 1;
            p.negative.Bytes0 = '-';
            p.negative.DisplayedCharacter = 'n';
            p.negative.Position0 = 3;
            p.negative.BitPosition = 2;
        },
        70, Bytes({1, '-', 'n', 3, 2}));
    // Offset 82, before the show-all-characters flag, stays 0 here, so the row also shows that the
    // flag lands in the ninth byte and not the eighth.
    row(
        "result bytes in order", 0,
        [](Protocol &p) {
            ResultData &r = p.resultData;
            r.resultFormat = 2;
            r.separatorCharacter = ',';
            r.separatorCharacterDisplayed = '.';
            r.units = 1;
            r.unitPosition = 5;
            r.unitBytes0 = 'l';
            r.unitBytes1 = 'b';
            r.showAllCharacters = true;
        },
        75, Bytes({2, ',', '.', 1, 5, 'l', 'b', 0, 1}));
    row(
        "zero reaction", 0,
        [](Protocol &p) {
            p.zero.Type = 1;
            p.zero.Timeout = 9;
            p.zero.Text = StatusText(QByteArray("Zero"));
        },
        94, Bytes({1, 9, 'Z', 'e', 'r', 'o', 0, 0, 0, 0}));
    row(
        "terminal link over udp", 0,
        [](Protocol &p) { p.connectionData.terminalCommunicationType = 1; }, 409, Bytes({1}));
    row(
        "scroll speed before the multiplier", 0, [](Protocol &p) { p.fontData.scrollSpeed = 7; },
        447, Bytes({7, 0}));

    // Advertising text.
    row(
        "three ascii letters then zeros", 0,
        [](Protocol &p) { p.commonData.userText = QStringLiteral("abc"); }, 104,
        Bytes({0, 'a', 0, 'b', 0, 'c'}) + Zeros(294));
    // Each character is sent as a pair of page and code. U+0105 is code 1 on page 1; the zero
    // after it comes from the zero fill.
    row(
        "polish letter", 0, [](Protocol &p) { p.commonData.userText = QString(QChar(0x0105)); },
        104, Bytes({0x01, 0x01, 0}));
    // A character without a pair is sent as 0xFF, 0x00 instead of being dropped, so the 'A' after
    // it stays in second place.
    row(
        "character missing from the table", 0,
        [](Protocol &p) { p.commonData.userText = QString(QChar(0x20AC)) + 'A'; }, 104,
        Bytes({0xFF, 0x00, 0, 'A', 0}));
    row(
        "empty advertising text", 0, [](Protocol &p) { p.commonData.userText.clear(); }, 104,
        Zeros(300));
}

// Runs the edit on a freshly built profile without traffic lights, then compares one slice of its
// image.
void TestProtocolImage::profileBlock()
{
    QFETCH(int, deviceClass);
    QFETCH(Edit, edit);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    Protocol profile(deviceClass, false);
    edit(profile);
    CompareBytes(profile.ToByteArray(), Protocol::ImageSize, offset, expected);
}

void TestProtocolImage::profileBlockKeepsItsSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("areaEnd");

    // The area holds 150 pairs, 300 bytes from 104 on, so the last pair lies at 104 + 298 = 402.
    // The rows give the pair expected there.
    QTest::newRow("150 characters fill the area") << QString(150, 'x') << Bytes({0, 'x'});
    QTest::newRow("200 characters are cut at 150") << QString(200, 'y') << Bytes({0, 'y'});
    QTest::newRow("200 missing characters are cut at 150")
        << QString(200, QChar(0x20AC)) << Bytes({0xFF, 0});
}

void TestProtocolImage::profileBlockKeepsItsSize()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, areaEnd);

    Protocol profile(0, false);
    profile.commonData.userText = text;
    const QByteArray image = profile.ToByteArray();

    // The size is checked first: text that ran over would lengthen the image or shift what
    // follows.
    QCOMPARE(image.size(), 542);
    QCOMPARE(image.mid(402, 2).toHex(' '), areaEnd.toHex(' '));
    // The field after the area is untouched.
    QCOMPARE(int(quint8(image.at(404))), 1);
    QCOMPARE(int(quint8(image.at(405))), 11);
}

void TestProtocolImage::trafficLightBlock_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    const Edit none = [](Protocol &) {};
    // Two lights of eight bytes each, then ten symbols of four bytes from 16 on, so symbol n
    // starts at 16 + 4 * n: symbol 9 is at 52.
    QTest::newRow("both lights of kind 1")
        << none << 0 << Bytes({1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0});
    QTest::newRow("symbol 0 red full") << none << 16 << Bytes({1, 'R', 0x0C, 0x20});
    QTest::newRow("symbol 1 green full") << none << 20 << Bytes({1, 'B', 0x20, 0x0C});
    // A symbol with no byte to look for gets position 0, where symbols 0 and 1 have position 1.
    QTest::newRow("symbol 2 without byte has no position")
        << none << 24 << Bytes({0, 0, 0x0A, 0x20});
    QTest::newRow("symbol 9 green arrow right") << none << 52 << Bytes({0, 0, 0x20, 0x08});
    QTest::newRow("dry contacts and timeout")
        << none << 56 << Bytes({0x0C, 0x20, 0x20, 0x0C, 2, 0, 0x0C, 0x20});
    // Edit is spelled out because the row is streamed directly and a bare lambda would not match
    // the column type.
    QTest::newRow("dry contacts and timeout in order") << Edit([](Protocol &p) {
        TrafficLightData &t = p.trafficLightData;
        t.DryContactRed1 = 1;
        t.DryContactRed2 = 2;
        t.DryContactGreen1 = 3;
        t.DryContactGreen2 = 4;
        t.DryContactReaction = 5;
        t.Timeout = 6;
        t.TimeoutCharacterDisplayed1 = 7;
        t.TimeoutCharacterDisplayed2 = 8;
    }) << 56 << Bytes({1, 2, 3, 4, 5, 6, 7, 8});
    QTest::newRow("tail is zero") << none << 64 << Zeros(30);
    // Switching off red clears the position of symbol 1 as well as that of symbol 0, while the
    // characters of both stay in place.
    QTest::newRow("red off clears positions and reaction")
        << Edit([](Protocol &p) { p.trafficLightData.Red.Type = 0; }) << 16
        << Bytes({0, 'R', 0x0C, 0x20, 0, 'B', 0x20, 0x0C});
    QTest::newRow("red off clears the dry-contact reaction")
        << Edit([](Protocol &p) { p.trafficLightData.Red.Type = 0; }) << 60 << Bytes({0, 0});
    // The bit position comes before the byte position here, the reverse of the marker groups in
    // the profile block.
    QTest::newRow("light fields in block order") << Edit([](Protocol &p) {
        MarkerData &red = p.trafficLightData.Red;
        red.Type = 3;
        red.Bytes0 = 'r';
        red.Bytes1 = 's';
        red.DisplayedCharacter = 0x41;
        red.DisplayedCharacter2 = 0x42;
        red.BitPosition = 5;
        red.Position0 = 7;
        red.ActiveState = true;
    }) << 0 << Bytes({3, 'r', 's', 0x41, 0x42, 5, 7, 1});
    QTest::newRow("symbol position is its low byte")
        << Edit([](Protocol &p) { p.trafficLightData.TLSymbols[0].Position = 0x1234; }) << 16
        << Bytes({0x34});
}

void TestProtocolImage::trafficLightBlock()
{
    QFETCH(Edit, edit);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    // This block is built for class 2 with traffic lights on; without the flag the result would be
    // empty.
    Protocol profile(2, true);
    edit(profile);
    CompareBytes(profile.TrafficLightsToByteArray(), Protocol::TrafficLightImageSize, offset,
                 expected);
}

void TestProtocolImage::imageSizesAreTheDisplays()
{
    // Plain numbers hold the constants, since CompareBytes takes its expected size from those same
    // constants and would follow a change to them.
    QCOMPARE(Protocol::ImageSize, 542);
    QCOMPARE(Protocol::TrafficLightImageSize, 94);
}

void TestProtocolImage::noTrafficLightBlockWithoutTheFlag_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::newRow("class 0") << 0;
    QTest::newRow("class 2 without the flag") << 2;
}

void TestProtocolImage::noTrafficLightBlockWithoutTheFlag()
{
    QFETCH(int, deviceClass);
    // Without traffic lights the result is an empty array, not a block of 94 zeros.
    QVERIFY(Protocol(deviceClass, false).TrafficLightsToByteArray().isEmpty());
}

// Runs with QCoreApplication, so no screen is needed. The moc include below is required because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestProtocolImage)
#include "tst_protocolimage.moc"
