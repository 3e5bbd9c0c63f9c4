#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include "platform/settingslocation.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/settings.h"

// A settings file someone edited by hand, opened as the program opens its store.
class TestHandEditedSettings : public QObject
{
    Q_OBJECT

private slots:
    void badLineKeepsEveryOtherKey_data();
    void badLineKeepsEveryOtherKey();
    void sectionWithoutBracketHoldsTheKeysBelow();

private:
    // Writes the store's file as someone's editor leaves it.
    static bool WriteStore(const QByteArray &text);
};

bool TestHandEditedSettings::WriteStore(const QByteArray &text)
{
    const QString path = Platform::settingsLocation(SettingsPath);
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path())
           && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(text) == text.size();
}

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
    QVERIFY(WriteStore("[%General]\ntheme=1\nnumberFormat=1\n" + badLine
                       + "\n\n[Common]\nlastPath=" + QFile::encodeName(folder) + "\n"));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral(
                          "^Settings .*Dalmix3.conf : ignored the lines that do not parse: 4$")));

    // Start-up reads, then writes the language it starts in.
    TestStore().LoadNumberFormat();
    QCOMPARE(TestStore().NumberFormat(), int(HexadecimalFormat));
    QCOMPARE(TestStore().LastPath(), folder);
    QCOMPARE(SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt(), 1);
    TestStore().InitLanguage();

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

void TestHandEditedSettings::sectionWithoutBracketHoldsTheKeysBelow()
{
#ifdef Q_OS_WIN
    QSKIP("the store is the registry: there is no text to edit by hand");
#endif
    // The "]" forgotten: the line still names the section of the keys below it, as Qt reads it.
    const QString folder = QDir::homePath() + QStringLiteral("/chosen");
    QVERIFY(
        WriteStore("[%General]\ntheme=1\n[Common\nlastPath=" + QFile::encodeName(folder) + "\n"));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral(
                          "^Settings .*Dalmix3.conf : ignored the lines that do not parse: 3$")));

    // Start-up keeps a last folder that is there, and the file dialogs start in it.
    TestStore().InitLastPath();
    QCOMPARE(TestStore().LastPath(), folder);
    QCOMPARE(SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestHandEditedSettings)
#include "tst_handeditedsettings.moc"
