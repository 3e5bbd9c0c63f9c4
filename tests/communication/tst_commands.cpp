/*
 * Checks the exact bytes of the display commands and the checksum inside them. Checksum is tested
 * against hand-worked sums, and the profile tests then use it to work out what they expect. Short
 * frames are compared whole with hex strings, while long profile frames are checked piece by piece
 * at fixed offsets. Qt Test runs a _data function first and then calls its partner once per row.
 */
#include <memory>

#include <QtTest>

#include "communication/checksum.h"
#include "communication/commandfactorysettings.h"
#include "communication/commandsetnetwork.h"
#include "communication/commandsetprotocol.h"
#include "communication/commandsetprotocolregular.h"
#include "communication/commandshowfirmware.h"
#include "communication/commandshowparameters.h"
#include "model/protocol.h"

using CommandPointer = std::shared_ptr<Command>;
// Table columns travel through QVariant, which needs a registered, copyable type; a shared pointer
// provides that for command objects.
Q_DECLARE_METATYPE(CommandPointer)

namespace {
// Reads four bytes, highest first, so 00 00 4C 18 gives 0x4C18. Without the quint8 cast a byte
// such as 0xD9 could widen to a negative number and set the upper bits.
quint32 ChecksumAt(const QByteArray &frame, int offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(frame.at(offset + i));
    return value;
}
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void frame_data();
    void frame();
    void frameIsBuiltOnce_data();
    void frameIsBuiltOnce();
    void profileFrame_data();
    void profileFrame();
    void profileFrameKeepsItsCopy();
};

void TestCommands::checksum_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<quint32>("expected");

    // Byte i of the range is shifted left by i and XORed in: 0x61 ^ 0xC4 ^ 0x18C = 0x129.
    QTest::newRow("abc") << QByteArray("abc") << 0 << 2 << quint32(0x129);
    // Shifts run from 0 to 24 and then start over. The first 25 bytes give 0x01FFFFFF, and the
    // 26th clears bit 0.
    QTest::newRow("26th byte is unshifted again")
        << QByteArray(26, '\x01') << 0 << 25 << quint32(0x01FFFFFE);
    QTest::newRow("from after to gives 0") << QByteArray("abc") << 2 << 1 << quint32(0);
    QTest::newRow("to 0 runs to the end and one past")
        << QByteArray("abc") << 0 << 0 << quint32(0x129);
    QTest::newRow("range inside the data") << QByteArray("xabcx") << 1 << 3 << quint32(0x129);
    QTest::newRow("indexes past the end are zero bytes")
        << QByteArray("ab") << 0 << 1000 << quint32(0x61 ^ (0x62 << 1));
    QTest::newRow("huge range does not run away")
        << QByteArray("a") << 0 << std::numeric_limits<int>::max() << quint32(0x61);
    // Index -1 adds nothing but uses up shift 0, so the byte at index 0 is shifted by 1 and gives
    // 0xC2.
    QTest::newRow("negative start counts shifts from it")
        << QByteArray("a") << -1 << 0 << quint32(0x61 << 1);
    QTest::newRow("empty data") << QByteArray() << 0 << 0 << quint32(0);
    QTest::newRow("high bytes stay unsigned")
        << QByteArray("\xFF\xFF", 2) << 0 << 1 << quint32(0xFF ^ (0xFF << 1));
}

void TestCommands::checksum()
{
    QFETCH(QByteArray, data);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(quint32, expected);

    QCOMPARE(Checksum(data, from, to), expected);
}

void TestCommands::frame_data()
{
    QTest::addColumn<CommandPointer>("command");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("factory settings")
        << CommandPointer(new CommandFactorySettings) << QByteArray::fromHex("11202E5217");
    QTest::newRow("show firmware")
        << CommandPointer(new CommandShowFirmware) << QByteArray::fromHex("131B154617");
    QTest::newRow("show parameters")
        << CommandPointer(new CommandShowParameters) << QByteArray::fromHex("4323525017");
    QTest::newRow("built-in profile 52")
        << CommandPointer(new CommandSetProtocolRegular(52)) << QByteArray::fromHex("564851423417");
    QTest::newRow("built-in profile number cut to 8 bits")
        << CommandPointer(new CommandSetProtocolRegular(0x101))
        << QByteArray::fromHex("564851420117");
    // From offset 3 come the address, the mask and port 2101 as 08 35, high byte first, then two
    // zero bytes. Their checksum is 0x4C18, stored as 00 00 4C 18 before the closing 17.
    QTest::newRow("worked network frame")
        << CommandPointer(new CommandSetNetwork({192, 168, 0, 11}, {255, 255, 255, 0}, 2101))
        << QByteArray::fromHex("091C19C0A8000BFFFFFF000835000000004C1817");
    QTest::newRow("network items cut to 8 bits")
        << CommandPointer(new CommandSetNetwork({256 + 1, 2, 3, 4}, {-1, 0, 0, 0}, 0))
        << QByteArray::fromHex("091C1901020304FF0000000000000000000FD917");
}

void TestCommands::frame()
{
    QFETCH(CommandPointer, command);
    QFETCH(QByteArray, expected);

    // The length is -1 until GetData builds the frame, so this check must come first, on a command
    // that has not been used yet.
    QCOMPARE(command->GetResponseLength(), -1);
    QCOMPARE(command->GetData().toHex(' '), expected.toHex(' '));
    QCOMPARE(command->GetResponseLength(), 2);
}

void TestCommands::frameIsBuiltOnce_data()
{
    QTest::addColumn<CommandPointer>("command");
    QTest::newRow("short command") << CommandPointer(new CommandShowFirmware);
    QTest::newRow("network") << CommandPointer(
        new CommandSetNetwork({1, 2, 3, 4}, {5, 6, 7, 8}, 9));
    QTest::newRow("profile") << CommandPointer(new CommandSetProtocol(Protocol(2, true)));
}

void TestCommands::frameIsBuiltOnce()
{
    QFETCH(CommandPointer, command);
    const QByteArray first = command->GetData();
    QVERIFY(!first.isEmpty());
    QCOMPARE(command->GetData(), first);
}

void TestCommands::profileFrame_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<int>("size");

    QTest::newRow("no traffic lights") << 0 << false << 550;
    // The size follows the flag and not the class: class 2 without it stays at 550, class 0 with
    // it grows to 649.
    QTest::newRow("class 2 without the flag") << 2 << false << 550;
    QTest::newRow("traffic lights") << 2 << true << 649;
    QTest::newRow("flag on another class") << 0 << true << 649;
}

void TestCommands::profileFrame()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(int, size);

    const Protocol profile(deviceClass, trafficLights);
    CommandSetProtocol command(profile);
    const QByteArray frame = command.GetData();

    QCOMPARE(frame.size(), size);
    QCOMPARE(frame.left(3).toHex(' '), QByteArray("07 1a 18"));
    QCOMPARE(frame.mid(3, Protocol::ImageSize), profile.ToByteArray());
    // The image fills offsets 3 to 544. Its 542 bytes are summed as 0 to 541, and the result sits
    // at 545 to 548.
    QCOMPARE(ChecksumAt(frame, 545), Checksum(profile.ToByteArray(), 0, 541));
    QCOMPARE(int(frame.at(549)), 0x17);
    if (size == 649) {
        QCOMPARE(frame.mid(550, Protocol::TrafficLightImageSize),
                 profile.TrafficLightsToByteArray());
        // The second checksum covers offsets 3 to 643: 542 image bytes, the first checksum, its
        // closing 17 and 94 traffic light bytes, 641 in total.
        QCOMPARE(ChecksumAt(frame, 644), Checksum(frame.mid(3, 641), 0, 640));
        QCOMPARE(int(frame.at(648)), 0x17);
    }
}

void TestCommands::profileFrameKeepsItsCopy()
{
    Protocol profile(0, false);
    CommandSetProtocol command(profile);
    // The expected bytes come from a separate command, so the one under test has not built its
    // frame yet when the profile changes.
    const QByteArray before = CommandSetProtocol(profile).GetData();

    profile.commonData.length = 42;
    QCOMPARE(command.GetData(), before);
}

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
