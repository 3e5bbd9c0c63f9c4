/*
 * Checks the conversion between text and display codes, where each character is a page byte
 * followed by a code byte. TextToDisplayCodes looks up each UTF-16 unit and DisplayCodesToText
 * reads the pairs back, both after EnsureCharTable has prepared the shared table. The round trip
 * restores the text, except that Cyrillic letters shaped like Latin ones come back as Latin. A
 * character without a code gives page -1, and a pair without a character gives U+0000.
 */
#include <thread>

#include <QtTest>

#include "model/chartable.h"

Q_DECLARE_METATYPE(CharEntry)

class TestCharTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void concurrentFirstUse();
    void tableShape();
    void textToCodes_data();
    void textToCodes();
    void codesToText_data();
    void codesToText();
    void specialCharactersPassThrough();
    void emptyInput();
    void cyrillicLookAlikesBecomeLatin();
    void surrogatePairGivesTwoMisses();
    void oddCountDropsLastByte();
};

namespace {

// Writes each pair as page, then code. The cast keeps the low eight bits, so 0xFF becomes one
// byte, and zero bytes are kept because they are appended one at a time.
QByteArray pairs(std::initializer_list<std::pair<int, int>> list)
{
    QByteArray bytes;
    for (const auto &p : list) {
        bytes.append(char(p.first));
        bytes.append(char(p.second));
    }
    return bytes;
}

QString fromBytes(const QByteArray &bytes)
{
    // The size is passed along because page 0 puts zero bytes in the data, so a terminator could
    // not mark the end.
    return DisplayCodesToText(bytes.constData(), bytes.size());
}

} // namespace

// Qt Test calls this before each test function, so EnsureCharTable runs many times and must
// tolerate that.
void TestCharTable::init()
{
    // The first test makes the first use itself, from several threads at once.
    if (qstrcmp(QTest::currentTestFunction(), "concurrentFirstUse") != 0)
        EnsureCharTable();
}

void TestCharTable::concurrentFirstUse()
{
    const QString polish = QString::fromUtf8("Zażółć gęślą jaźń");
    // Holds all eight strings before the threads start, so the reference each thread keeps to its
    // own element stays valid and no lock is needed.
    QVector<QString> results(8);
    std::vector<std::thread> threads;
    for (QString &result : results) {
        threads.emplace_back([&result, polish] {
            EnsureCharTable();
            QByteArray bytes;
            for (const CharEntry &entry : TextToDisplayCodes(polish)) {
                bytes.append(char(entry.page));
                bytes.append(char(entry.code));
            }
            result = DisplayCodesToText(bytes.constData(), bytes.size());
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &result : results)
        QCOMPARE(result, polish);
}

void TestCharTable::tableShape()
{
    // Of the 462 entries, 153 are on page 0 and 309 on the others. Page 14 has none.
    const QVector<CharEntry> table = BuildCharTable();
    QCOMPARE(table.size(), 462);
    int pageZero = 0;
    for (const CharEntry &entry : table) {
        QVERIFY(entry.page >= 0 && entry.page <= 18);
        QVERIFY(entry.page != 14);
        if (entry.page == 0)
            ++pageZero;
        else
            QVERIFY(entry.code != 0);
    }
    QCOMPARE(pageZero, 153);
}

void TestCharTable::textToCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("code");

    QTest::newRow("ascii letter") << QStringLiteral("A") << 0 << 0x41;
    QTest::newRow("ascii digit") << QStringLiteral("1") << 0 << 0x31;
    QTest::newRow("polish a ogonek") << QString(QChar(0x0105)) << 1 << 0x01;
    QTest::newRow("polish Z dot") << QString(QChar(0x017B)) << 1 << 0x12;
    QTest::newRow("polish l stroke") << QString(QChar(0x0142)) << 1 << 0x04;
    QTest::newRow("o acute lowest page is polish") << QString(QChar(0x00F3)) << 1 << 0x06;
    // A character found on several pages takes the lowest one. This letter is also page 5, code
    // 0x05, as codesToText_data shows, but the lookup must give page 4.
    QTest::newRow("e acute lowest page 4") << QString(QChar(0x00E9)) << 4 << 0x04;
    QTest::newRow("o umlaut lowest page 3") << QString(QChar(0x00F6)) << 3 << 0x03;
    QTest::newRow("c cedilla lowest page 12") << QString(QChar(0x00E7)) << 12 << 0x03;
    QTest::newRow("a ring lowest page 10") << QString(QChar(0x00E5)) << 10 << 0x03;
    QTest::newRow("caret stays on page 0") << QStringLiteral("^") << 0 << 0x5E;
    // Page 17 holds this letter as well, at code 0x03, but page 0 comes first.
    QTest::newRow("turkish dotted i stays on page 0") << QStringLiteral("i") << 0 << 0x69;
    QTest::newRow("cyrillic be lower") << QString(QChar(0x0431)) << 2 << 0x01;
    QTest::newRow("cyrillic yo upper last of page 2") << QString(QChar(0x0401)) << 2 << 0x36;
    QTest::newRow("cyrillic a look-alike") << QString(QChar(0x0430)) << 0 << 0x61;
    QTest::newRow("cyrillic upper O look-alike") << QString(QChar(0x041E)) << 0 << 0x4F;
    QTest::newRow("inverted question last of page 16") << QString(QChar(0x00BF)) << 16 << 0x12;
    QTest::newRow("romanian T cedilla") << QString(QChar(0x0162)) << 15 << 0x0A;
    QTest::newRow("euro sign missing") << QString(QChar(0x20AC)) << -1 << 0;
    QTest::newRow("first non-base code point missing") << QString(QChar(0x008D)) << -1 << 0;
}

void TestCharTable::textToCodes()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(int, code);

    const QVector<CharEntry> codes = TextToDisplayCodes(text);
    QCOMPARE(codes.size(), 1);
    QCOMPARE(codes.at(0).page, page);
    QCOMPARE(int(codes.at(0).code), code);
    // A hit carries the character that was looked up, even when it shares a code: U+0430 gives
    // page 0 and code 0x61, the code of Latin a, with unicode still 0x0430. A miss has 0 here.
    QCOMPARE(int(codes.at(0).unicode), page < 0 ? 0 : int(text.at(0).unicode()));
}

void TestCharTable::codesToText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // One character long, not empty: a pair without a row still yields a character, so the text
    // keeps one character for each pair.
    const QString nul(QChar(0));
    QTest::newRow("ascii pair") << pairs({{0, 0x41}, {0, 0x31}}) << QStringLiteral("A1");
    QTest::newRow("page 5 e acute") << pairs({{5, 0x05}}) << QString(QChar(0x00E9));
    QTest::newRow("page 6 upper I acute") << pairs({{6, 0x03}}) << QString(QChar(0x00CD));
    QTest::newRow("page 6 lower i acute") << pairs({{6, 0x0C}}) << QString(QChar(0x00ED));
    QTest::newRow("polish S acute") << pairs({{1, 0x10}}) << QString(QChar(0x015A));
    QTest::newRow("zero pair through its row") << pairs({{0, 0x00}}) << nul;
    QTest::newRow("page 14 does not exist") << pairs({{14, 0x01}}) << nul;
    QTest::newRow("page above 18") << pairs({{19, 0x01}}) << nul;
    // Read as a signed char, this byte would be -1, the value that marks a miss in the other
    // direction.
    QTest::newRow("page byte 255 is unsigned") << pairs({{0xFF, 0x00}}) << nul;
    QTest::newRow("unused code on page 3") << pairs({{3, 0x05}}) << nul;
    QTest::newRow("unused code on page 13") << pairs({{13, 0x07}}) << nul;
    QTest::newRow("code beyond page end") << pairs({{1, 0x13}}) << nul;
    QTest::newRow("page 0 beyond symbols") << pairs({{0, 0x8D}}) << nul;
    QTest::newRow("turkish pages hold i and I")
        << pairs({{17, 0x03}, {17, 0x0B}}) << QStringLiteral("iI");
}

void TestCharTable::codesToText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fromBytes(bytes), text);
}

void TestCharTable::specialCharactersPassThrough()
{
    QString text;
    // These twelve characters keep their own value as the code on page 0, so 0x81 stays 0x81. The
    // next one, 0x8D, is missing in both directions.
    for (ushort c = 0x81; c <= 0x8C; ++c)
        text.append(QChar(c));

    const QVector<CharEntry> codes = TextToDisplayCodes(text);
    QCOMPARE(codes.size(), 12);
    QByteArray bytes;
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(codes.at(i).page, 0);
        QCOMPARE(int(codes.at(i).code), 0x81 + i);
        bytes.append(char(codes.at(i).page));
        bytes.append(char(codes.at(i).code));
    }
    QCOMPARE(fromBytes(bytes), text);
}

void TestCharTable::emptyInput()
{
    QVERIFY(TextToDisplayCodes(QString()).isEmpty());
    // The literal holds a complete pair for A, so the empty result comes from the count alone. A
    // null pointer gives an empty text even with a count of 8.
    QCOMPARE(DisplayCodesToText("\x00\x41", 0), QString());
    QCOMPARE(DisplayCodesToText("\x00\x41", -4), QString());
    QCOMPARE(DisplayCodesToText(nullptr, 8), QString());
}

void TestCharTable::cyrillicLookAlikesBecomeLatin()
{
    // Twelve letters that share page 0 codes with Latin ones, so the way back cannot tell them
    // apart and returns Latin.
    const QString cyrillic = QString::fromUtf8("асерохАСЕРОХ");
    QByteArray bytes;
    for (const CharEntry &entry : TextToDisplayCodes(cyrillic)) {
        QCOMPARE(entry.page, 0);
        bytes.append(char(entry.page));
        bytes.append(char(entry.code));
    }
    QCOMPARE(fromBytes(bytes), QStringLiteral("acepoxACEPOX"));
}

void TestCharTable::surrogatePairGivesTwoMisses()
{
    // This code point lies above U+FFFF and takes two UTF-16 units. Each unit is looked up
    // separately, so one visible character gives two misses.
    const QString text = QString::fromUcs4(U"\U0001F600");
    QCOMPARE(text.size(), 2);
    const QVector<CharEntry> codes = TextToDisplayCodes(text);
    QCOMPARE(codes.size(), 2);
    QCOMPARE(codes.at(0).page, -1);
    QCOMPARE(codes.at(1).page, -1);
}

void TestCharTable::oddCountDropsLastByte()
{
    // The last byte has no partner and must not be read as a page.
    const QByteArray bytes = pairs({{0, 0x41}}) + char(1);
    QCOMPARE(fromBytes(bytes), QStringLiteral("A"));
    // A single byte makes no pair, so the text is empty.
    QCOMPARE(DisplayCodesToText(bytes.constData(), 1), QString());
}

QTEST_GUILESS_MAIN(TestCharTable)
#include "tst_chartable.moc"
