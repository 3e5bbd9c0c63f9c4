#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/inisettingsformat.h"
#include "platform/settingslocation.h"

Q_DECLARE_METATYPE(QSettings::SettingsMap)

// The program's own INI reader and writer must keep files interchangeable with Qt's.
class TestIniSettings : public QObject
{
    Q_OBJECT

private slots:
    void interchangeableWithQt_data();
    void interchangeableWithQt();
    void handWrittenFile();
    void handWrittenReadsAsQtReads_data();
    void handWrittenReadsAsQtReads();

private:
    // A fresh copy of the file: QSettings keeps what it read or wrote per path in memory.
    QString copyOf(const QString &path);

    QTemporaryDir m_dir;
    int m_copies = 0;
};

QString TestIniSettings::copyOf(const QString &path)
{
    const QString copy = m_dir.filePath(QStringLiteral("copy%1").arg(m_copies++));
    QFile::copy(path, copy);
    return copy;
}

void TestIniSettings::interchangeableWithQt_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    const auto row = [](const char *name, const QString &key, const QVariant &value) {
        QTest::newRow(name) << key << value;
    };
    row("int", QStringLiteral("general/theme"), 1);
    row("negative int", QStringLiteral("general/numberFormat"), -7);
    row("huge number", QStringLiteral("general/appLanguage"), Q_INT64_C(99999999999));
    row("bool", QStringLiteral("a/flag"), true);
    row("double", QStringLiteral("a/ratio"), 1.25);
    row("plain path", QStringLiteral("Common/lastPath"), QStringLiteral("/home/u/TELVA/Dalmix 3"));
    row("empty text", QStringLiteral("Common/lastPath"), QString());
    row("blanks at both ends", QStringLiteral("a/b"), QStringLiteral("  x  "));
    row("separators", QStringLiteral("a/b"), QStringLiteral("a;b,c=d"));
    row("quotes and backslashes", QStringLiteral("a/b"), QStringLiteral("C:\\\"x\"\\"));
    row("control characters", QStringLiteral("a/b"), QStringLiteral("t\tn\nr\rb\bv\va\af\f"));
    row("non-ASCII", QStringLiteral("a/b"), QStringLiteral("Zażółć gęślą jaźń €"));
    row("hex digit after escape", QStringLiteral("a/b"),
        QStringLiteral("\x01"
                       "1f\x7f"
                       "a"));
    row("nul inside", QStringLiteral("a/b"), QString(QStringLiteral("x") + QChar(0) + "12"));
    row("leading at", QStringLiteral("a/b"), QStringLiteral("@ByteArray(no)"));
    row("every byte", QStringLiteral("geometry/windowmain/geometry"), everyByte);
    row("empty bytes", QStringLiteral("geometry/windowmain/state"), QByteArray(""));
    row("string list", QStringLiteral("a/list"), QStringList{"one", " two", "th,ree"});
    row("empty list", QStringLiteral("a/list"), QStringList{});
    row("size", QStringLiteral("a/size"), QSize(3, 4));
    row("rectangle", QStringLiteral("a/rect"), QRect(-1, 2, 30, 40));
    row("point", QStringLiteral("a/point"), QPoint(5, -6));
    row("other type", QStringLiteral("a/colour"), QVariant::fromValue(QVariantMap{{"k", 1}}));
    row("key without group", QStringLiteral("top"), 3);
    row("group named General", QStringLiteral("General/x"), 4);
    row("odd key characters", QStringLiteral("a b/c%d/ü\\ż"), 5);
}

void TestIniSettings::interchangeableWithQt()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QVERIFY(m_dir.isValid());
    const QString ours = m_dir.filePath(QStringLiteral("ours.conf"));
    const QString theirs = m_dir.filePath(QStringLiteral("theirs.ini"));
    QFile::remove(ours);
    QFile::remove(theirs);
    {
        QSettings own(ours, Platform::durableIniFormat());
        own.setValue(key, value);
        QSettings qt(theirs, QSettings::IniFormat);
        qt.setValue(key, value);
    }
    // Each reads what the other wrote as the other reads it. QSettings keeps what it wrote
    // per path in memory, so every read goes to a fresh copy of the file.
    // Each read gives the key as the file spells it, and its value: "general" is stored as
    // the section "%General", which reads back as "General".
    const auto read = [&](const QString &path, QSettings::Format format) {
        const QSettings settings(copyOf(path), format);
        const QString stored = Platform::storedKeyNoCase(settings, key);
        return QVariantList{stored, settings.value(stored)};
    };
    const QVariantList qtReadsQt = read(theirs, QSettings::IniFormat);
    QVERIFY(!qtReadsQt.first().toString().isEmpty());
    QCOMPARE(read(ours, QSettings::IniFormat), qtReadsQt);
    QCOMPARE(read(theirs, Platform::durableIniFormat()), qtReadsQt);
    QCOMPARE(read(ours, Platform::durableIniFormat()), qtReadsQt);
    if (value.userType() == QMetaType::QByteArray)
        QCOMPARE(qtReadsQt.last(), value);
    // The same text, byte for byte.
    QFile ownFile(ours);
    QFile qtFile(theirs);
    QVERIFY(ownFile.open(QIODevice::ReadOnly) && qtFile.open(QIODevice::ReadOnly));
    QCOMPARE(ownFile.readAll(), qtFile.readAll());
}

void TestIniSettings::handWrittenFile()
{
    QBuffer file;
    file.setData("; a comment\n"
                 "[General]\ntop = 1 ; trailing comment\n"
                 "\n[%General]\nx=\"quoted ; value\"\n"
                 "[geometry]\nwindowmain\\state=@ByteArray(\\0\\x1)\n"
                 "[broken\nno equals sign\n"
                 "[general]\ncontinued=a\\\nb\n"
                 "[a]\n\\b\\\\c\\ = 2\n");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QSettings::SettingsMap map;
    // The broken lines are skipped with a word; every other key is kept.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^Settings .* : ignored the lines that do not parse: 9, 10$")));
    QVERIFY(Platform::readIniSettings(file, map));
    QCOMPARE(map.value(QStringLiteral("top")), QVariant(QStringLiteral("1")));
    QCOMPARE(map.value(QStringLiteral("General/x")), QVariant(QStringLiteral("quoted ; value")));
    QCOMPARE(map.value(QStringLiteral("geometry/windowmain/state")),
             QVariant(QByteArray("\0\x01", 2)));
    QCOMPARE(map.value(QStringLiteral("continued")), QVariant(QStringLiteral("ab")));
    // Keys come out as QSettings' own reader spells them, empty groups and all.
    QCOMPARE(map.value(QStringLiteral("a//b//c/")), QVariant(QStringLiteral("2")));
}

void TestIniSettings::handWrittenReadsAsQtReads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty value") << QByteArray("[a]\nx=\ny= \nlist=,\n");
    QTest::newRow("UTF-8 mark, values in UTF-8")
        << QByteArray("\xEF\xBB\xBF[Common]\nlastPath=/home/Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n");
    QTest::newRow("group %GENERAL spelled as written") << QByteArray("[%GENERAL]\ntheme=1\n");
    QTest::newRow("NUL in a group name") << QByteArray("[general\0x]\ntheme=1\n", 20);
    QTest::newRow("blanks before a backslash that ends the file") << QByteArray("[a]\nx=a  \\");
    QTest::newRow("empty groups and slashes at the ends")
        << QByteArray("[a]\n\\b\\\\c\\ = 2\n[]\ne=4\n");
    QTest::newRow("\")\" inside a rectangle, size or point")
        << QByteArray("[a]\nr=@Rect(1)2 3 4)\ns=@Size(5)6)\np=@Point()7)\n");
    // Found by fuzz_settings: a hand-edited "@Rect(" value holding bytes and a "[General]".
    QFile found(
        QStringLiteral(DALMIX_TEST_DATA_DIR "/platform/data/fuzz/settings-qt-disagrees.ini"));
    QVERIFY(found.open(QIODevice::ReadOnly));
    QTest::newRow("fuzz: rectangle of bytes holding \"[General]\"") << found.readAll();
}

void TestIniSettings::handWrittenReadsAsQtReads()
{
    QFETCH(QByteArray, text);
    const QString path = m_dir.filePath(QStringLiteral("hand.ini"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Every key QSettings lists, with its value; a null text differs from an empty one.
    const auto read = [&](const QString &file, QSettings::Format format) {
        const QSettings settings(copyOf(file), format);
        QStringList lines;
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys) {
            const QVariant value = settings.value(key);
            QString shown;
            QDebug(&shown) << key << value << (value.toString().isNull() ? "null" : "");
            lines.append(shown);
        }
        return lines;
    };
    const QStringList qtReads = read(path, QSettings::IniFormat);
    QCOMPARE(read(path, Platform::durableIniFormat()), qtReads);

    // Once the program has stored a key, both read the file alike, and no key is gone.
    {
        QSettings settings(path, Platform::durableIniFormat());
        settings.setValue(QStringLiteral("Common/lastFile"), QStringLiteral("x"));
    }
    const QStringList afterWrite = read(path, QSettings::IniFormat);
    QCOMPARE(read(path, Platform::durableIniFormat()), afterWrite);
    for (const QString &line : qtReads) {
        const QString key = line.section(QLatin1Char('"'), 1, 1);
        QVERIFY2(!afterWrite.filter(key, Qt::CaseInsensitive).isEmpty(), qPrintable(key));
    }
}

QTEST_GUILESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
