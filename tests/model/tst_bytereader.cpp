/*
 * Checks a ByteReader that is given the address of a QByteArray and moves a position through it.
 * The tests compare both the values read and the position left behind, since the two follow
 * different rules. Integer reads that do not fit leave the position alone, while ReadString and
 * Skip move it by the requested count, even past the end.
 */
#include <QtTest>

#include "model/bytereader.h"

class TestByteReader : public QObject
{
    Q_OBJECT

private slots:
    void numbersAreLittleEndian();
    void shortReadKeepsPosition_data();
    void shortReadKeepsPosition();
    void readStringStopsAtZeroAndMovesByCount_data();
    void readStringStopsAtZeroAndMovesByCount();
    void readBytesFillsMissingWithZero();
    void midStopsAtTheEnd();
    void skipNeverOverflows();
};

void TestByteReader::numbersAreLittleEndian()
{
    const QByteArray data = QByteArray::fromHex("0102030405060708");
    ByteReader reader(&data);
    QCOMPARE(reader.ReadU8(), quint8(0x01));
    // The low byte comes first, so bytes 02 03 read as 0x0302. The three reads take 1 + 2 + 4 = 7
    // of the eight bytes.
    QCOMPARE(reader.ReadU16(), quint16(0x0302));
    QCOMPARE(reader.ReadU32(), quint32(0x07060504));
    QCOMPARE(reader.position(), 7);
    QCOMPARE(reader.remaining(), 1);
}

void TestByteReader::shortReadKeepsPosition_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("u32 with three bytes left")
        << QByteArray::fromHex("aabbcc") << 4 << quint32(0xFFFFFFFF);
    QTest::newRow("u32 with nothing left") << QByteArray() << 4 << quint32(0xFFFFFFFF);
    QTest::newRow("u16 with one byte left") << QByteArray::fromHex("aa") << 2 << quint32(0xFFFF);
    // A missing single byte reads as 0, unlike the wider reads, which give all ones in their own
    // width.
    QTest::newRow("u8 with nothing left") << QByteArray() << 1 << quint32(0);
}

void TestByteReader::shortReadKeepsPosition()
{
    QFETCH(QByteArray, data);
    QFETCH(int, width);
    QFETCH(quint32, expected);

    ByteReader reader(&data);
    const quint32 value = width == 4   ? reader.ReadU32()
                          : width == 2 ? reader.ReadU16()
                                       : reader.ReadU8();
    QCOMPARE(value, expected);
    QCOMPARE(reader.position(), 0);
}

void TestByteReader::readStringStopsAtZeroAndMovesByCount_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero-padded name")
        << QByteArray("Radwag\0\0\0\0", 10) << 10 << QStringLiteral("Radwag");
    QTest::newRow("ten bytes left of thirty")
        << QByteArray("0123456789") << 30 << QStringLiteral("0123456789");
    // The x after the zero byte would show up in the text if decoding went on. The length is
    // explicit because a plain C string would end at that zero.
    QTest::newRow("utf-8 text") << QByteArray("\xc5\xbc\x61\0x", 5) << 5
                                << QString::fromUtf8("\xc5\xbc\x61");
    QTest::newRow("nothing left") << QByteArray() << 9 << QString();
}

void TestByteReader::readStringStopsAtZeroAndMovesByCount()
{
    QFETCH(QByteArray, data);
    QFETCH(int, count);
    QFETCH(QString, expected);

    ByteReader reader(&data);
    QCOMPARE(reader.ReadString(count), expected);
    // With 10 bytes and a count of 30, the position becomes 30 and remaining() is 0, not -20.
    QCOMPARE(reader.position(), count);
    QCOMPARE(reader.remaining(), qMax(0, data.size() - count));
    QCOMPARE(reader.ReadU8(), quint8(0));
}

void TestByteReader::readBytesFillsMissingWithZero()
{
    const QByteArray data = QByteArray::fromHex("0a0b");
    ByteReader reader(&data);
    // Filled with nines so that the zeros in the last two places can only come from ReadBytes.
    quint8 out[4] = {9, 9, 9, 9};
    reader.ReadBytes(4, out);
    QCOMPARE(out[0], quint8(0x0a));
    QCOMPARE(out[1], quint8(0x0b));
    QCOMPARE(out[2], quint8(0));
    QCOMPARE(out[3], quint8(0));
    // A count of zero or less must neither touch the null target nor move the position.
    reader.ReadBytes(0, nullptr);
    reader.ReadBytes(-5, nullptr);
    QCOMPARE(reader.position(), 2);
}

void TestByteReader::midStopsAtTheEnd()
{
    const QByteArray data = QByteArray::fromHex("00112233");
    ByteReader reader(&data);
    reader.ReadU8();
    // Mid cuts 100 down to the three bytes after position 1 and does not move the position.
    QCOMPARE(reader.Mid(100), QByteArray::fromHex("112233"));
    QCOMPARE(reader.Mid(-1), QByteArray());
    QCOMPARE(reader.position(), 1);
}

void TestByteReader::skipNeverOverflows()
{
    const QByteArray data(8, 'x');
    ByteReader reader(&data);
    // Adding INT_MAX twice would overflow int, so the position has to stop there, and the reads
    // below must cope with it.
    reader.Skip(INT_MAX);
    reader.Skip(INT_MAX);
    QCOMPARE(reader.position(), INT_MAX);
    QCOMPARE(reader.remaining(), 0);
    QCOMPARE(reader.ReadU32(), quint32(0xFFFFFFFF));
    QCOMPARE(reader.Mid(4), QByteArray());
    QCOMPARE(reader.ReadString(30), QString());
}

QTEST_GUILESS_MAIN(TestByteReader)
#include "tst_bytereader.moc"
