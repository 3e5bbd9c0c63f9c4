#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include "platform/settingslocation.h"
#include "ui/settings.h"

// A settings file someone edited by hand, opened as the program opens its store.
class TestHandEditedSettings : public QObject
{
    Q_OBJECT

private slots:
    void badLineKeepsEveryOtherKey_data();
    void badLineKeepsEveryOtherKey();
};

void TestHandEditedSettings::badLineKeepsEveryOtherKey_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::newRow("hash comment") << QByteArray("# light theme, hex bytes");
    QTest::newRow("stray word") << QByteArray("oops");
    QTest::newRow("section without bracket") << QByteArray("[geometry");
}

void TestHandEditedSettings::badLineKeepsEveryOtherKey()
{
#ifdef Q_OS_WIN
    QSKIP("the store is the registry: there is no text to edit by hand");
#endif
    QFETCH(QByteArray, badLine);
    const QString folder = QDir::homePath() + QStringLiteral("/profiles");
    const QString path = Platform::settingsLocation(SettingsPath);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[%General]\ntheme=1\nnumberFormat=1\n" + badLine
                   + "\n\n[Common]\nlastPath=" + QFile::encodeName(folder) + "\n");
    }
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral(
                          "^Settings .*Dalmix3.conf : ignored the lines that do not parse: 4$")));

    // Start-up reads, then writes the language it starts in.
    LoadNumberFormat();
    QCOMPARE(NumberFormat(), int(HexadecimalFormat));
    QCOMPARE(LastPath(), folder);
    QCOMPARE(SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt(), 1);
    InitLanguage();

    // What the next run finds in the file.
    const QString copy = path + QStringLiteral(".copy");
    QFile::remove(copy);
    QVERIFY(QFile::copy(path, copy));
    const QSettings stored(copy, QSettings::IniFormat);
    QCOMPARE(SettingsValue(stored, SettingsKey::Theme).toInt(), 1);
    QCOMPARE(SettingsValue(stored, SettingsKey::NumberFormat).toInt(), int(HexadecimalFormat));
    QCOMPARE(SettingsValue(stored, SettingsKey::LastPath).toString(), folder);
    QCOMPARE(SettingsValue(stored, SettingsKey::AppLanguage, -1).toInt(), int(LanguageEnglish));
}

QTEST_GUILESS_MAIN(TestHandEditedSettings)
#include "tst_handeditedsettings.moc"
