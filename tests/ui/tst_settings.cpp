#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "platform/settingslocation.h"
#include "support/filesizelimit.h"
#include "support/hostilelock.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "support/warningcapture.h"
#include "ui/languagestate.h"
#include "ui/settings.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString fixtures = QStringLiteral(DALMIX_TEST_DATA_DIR "/ui/data/settings/");

QString hello()
{
    return QCoreApplication::translate("TestSettings", "Hello");
}

using Setter = void (*)(const QVariant &);

} // namespace

Q_DECLARE_METATYPE(Setter)

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void globalNames();
    void firstStartWithEmptyStore();
    void storedLanguageIsNotUsedAtStart();
    void setLanguageSwitchesTranslator_data();
    void setLanguageSwitchesTranslator();
    void missingTranslationRemovesOldTexts();
    void translatorInstalledOnce();
    void numberFormatRoundTrip_data();
    void numberFormatRoundTrip();
    void lastPathFromFile_data();
    void lastPathFromFile();
    void presentLastPathIsKept_data();
    void presentLastPathIsKept();
    void lastPathAbsentReadsEmpty();
    void storeOfAnEarlierRunReads_data();
    void storeOfAnEarlierRunReads();
    void settersKeepStoredSpelling_data();
    void settersKeepStoredSpelling();
    void pipeInPlaceOfTheStoreDoesNotBlock();
    void hostileLockOfTheStoreIsSetAside_data() { AddHostileLockRows(); }
    void hostileLockOfTheStoreIsSetAside();
    void fullDiskKeepsTheStore_data();
    void fullDiskKeepsTheStore();
    void storeFolderIsPrivate_data();
    void storeFolderIsPrivate();

private:
    void putTranslation(const QString &code, bool present);

    QTemporaryDir m_root;
    QString m_oldCurrent;
};

void TestSettings::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Nothing may reach the real settings or documents of the user running the tests.
    qputenv("HOME", m_root.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toLocal8Bit());
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("work/translation"))));
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_root.filePath(QStringLiteral("work"))));
}

void TestSettings::init()
{
    OpenSettings()->clear();
}

void TestSettings::cleanupTestCase()
{
    QDir::setCurrent(m_oldCurrent);
}

void TestSettings::putTranslation(const QString &code, bool present)
{
    const QString target = QStringLiteral("translation/DXT_") + code + QStringLiteral(".qm");
    QFile::remove(target);
    if (present)
        QVERIFY(
            QFile::copy(fixtures + QStringLiteral("DXT_") + code + QStringLiteral(".qm"), target));
}

void TestSettings::globalNames()
{
    QCOMPARE(OrganizationName, QStringLiteral("TELVA"));
    QCOMPARE(ApplicationName, QStringLiteral("Dalmix 3"));
    QCOMPARE(ApplicationKey, QStringLiteral("Dalmix3"));
    QCOMPARE(ApplicationTitle, QStringLiteral("TELVA Dalmix 3"));
    QCOMPARE(SettingsPath, QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\TELVA\\Dalmix3\\"));
}

void TestSettings::firstStartWithEmptyStore()
{
    TestStore().LoadNumberFormat();
    TestStore().InitLastPath();
    TestStore().InitLanguage();

    const auto settings = OpenSettings();
    QCOMPARE(settings->value(SettingsKey::AppLanguage).toInt(), 0);
    QVERIFY(settings->contains(SettingsKey::AppLanguage));
    QVERIFY(!settings->contains(SettingsKey::NumberFormat));
    QCOMPARE(TestStore().NumberFormat(), 0);
    const QString documents = DocumentsPath();
    QCOMPARE(documents, QDir::homePath() + QStringLiteral("/Documents/TELVA/Dalmix 3"));
    QCOMPARE(settings->value(SettingsKey::LastPath).toString(), documents);
    QVERIFY(QFileInfo(documents).isDir());
}

void TestSettings::storedLanguageIsNotUsedAtStart()
{
    OpenSettings()->setValue(SettingsKey::AppLanguage, 1);
    putTranslation(QStringLiteral("pl"), true);
    TestStore().SetLanguage(1);
    OpenSettings()->setValue(SettingsKey::AppLanguage, 1);

    TestStore().InitLanguage();
    QCOMPARE(Language(), 0);
    QCOMPARE(LanguageCode(), QStringLiteral("EN"));
    QCOMPARE(OpenSettings()->value(SettingsKey::AppLanguage).toInt(), 1);
    QCOMPARE(hello(), QStringLiteral("Hello"));
}

void TestSettings::setLanguageSwitchesTranslator_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("polish loads DXT_pl") << 1 << "PL" << QStringLiteral("Cześć");
    QTest::newRow("english loads DXT_en") << 0 << "EN" << QStringLiteral("Hi");
    QTest::newRow("unknown language is english") << 7 << "EN" << QStringLiteral("Hi");
}

void TestSettings::setLanguageSwitchesTranslator()
{
    QFETCH(int, language);
    QFETCH(QString, code);
    QFETCH(QString, text);
    putTranslation(QStringLiteral("en"), true);
    putTranslation(QStringLiteral("pl"), true);

    TestStore().SetLanguage(language == 1 ? 0 : 1);
    TestStore().SetLanguage(language);
    QCOMPARE(Language(), language);
    QCOMPARE(LanguageCode(), code);
    QCOMPARE(hello(), text);
    QCOMPARE(OpenSettings()->value(SettingsKey::AppLanguage).toInt(), language);
}

void TestSettings::missingTranslationRemovesOldTexts()
{
    putTranslation(QStringLiteral("pl"), true);
    putTranslation(QStringLiteral("en"), false);
    TestStore().SetLanguage(1);
    QCOMPARE(hello(), QStringLiteral("Cześć"));
    TestStore().SetLanguage(0);
    QVERIFY(LanguageState::Instance().translator.isEmpty());
    QCOMPARE(hello(), QStringLiteral("Hello"));
}

void TestSettings::translatorInstalledOnce()
{
    putTranslation(QStringLiteral("pl"), true);
    TestStore().SetLanguage(1);
    TestStore().SetLanguage(1);
    TestStore().SetLanguage(1);
    QCOMPARE(hello(), QStringLiteral("Cześć"));
    QCoreApplication::removeTranslator(&LanguageState::Instance().translator);
    QCOMPARE(hello(), QStringLiteral("Hello"));
    LanguageState::Instance().InstallTranslator();
    QCOMPARE(hello(), QStringLiteral("Cześć"));
}

void TestSettings::numberFormatRoundTrip_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("loaded");
    QTest::newRow("absent is decimal") << QVariant() << 0;
    QTest::newRow("hexadecimal") << QVariant(1) << 1;
    QTest::newRow("out of range kept") << QVariant(7) << 7;
    QTest::newRow("not a number is decimal") << QVariant(QStringLiteral("hex")) << 0;
}

void TestSettings::numberFormatRoundTrip()
{
    QFETCH(QVariant, stored);
    QFETCH(int, loaded);
    TestStore().SetNumberFormat(5);
    OpenSettings()->remove(SettingsKey::NumberFormat);
    if (stored.isValid())
        OpenSettings()->setValue(SettingsKey::NumberFormat, stored);
    TestStore().LoadNumberFormat();
    QCOMPARE(TestStore().NumberFormat(), loaded);

    TestStore().SetNumberFormat(1);
    QCOMPARE(TestStore().NumberFormat(), 1);
    QCOMPARE(OpenSettings()->value(SettingsKey::NumberFormat).toInt(), 1);
}

void TestSettings::lastPathFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder before the name") << "/data/profiles/a.zepdx3"
                                            << "/data/profiles";
    QTest::newRow("bare file name kept whole") << "a.zepdx3"
                                               << "a.zepdx3";
    QTest::newRow("backslashes alone kept whole") << "C:\\data\\a.zepdx3"
                                                  << "C:\\data\\a.zepdx3";
    QTest::newRow("root file gives empty folder") << "/a.zepdx3"
                                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSettings::lastPathFromFile()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    TestStore().SetLastPathFromFile(file);
    QCOMPARE(TestStore().LastPath(), folder);
}

void TestSettings::presentLastPathIsKept_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("same case") << "Common/lastPath";
    QTest::newRow("other case") << "common/LASTPATH";
}

void TestSettings::presentLastPathIsKept()
{
    QFETCH(QString, key);
    OpenSettings()->setValue(key, QStringLiteral("/kept"));
    TestStore().InitLastPath();
    QCOMPARE(TestStore().LastPath(), QStringLiteral("/kept"));
    QCOMPARE(OpenSettings()->allKeys(), QStringList{key});
}

void TestSettings::lastPathAbsentReadsEmpty()
{
    QCOMPARE(TestStore().LastPath(), QString());
}

void TestSettings::storeOfAnEarlierRunReads_data()
{
    // Keys as the stores of earlier versions spell them; a value as the store hands it back.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");
    const QByteArray layout("\x01\xd9\xd0\xcb layout", 12);
    QTest::newRow("theme") << "general/theme" << QVariant("0") << QVariant(0);
    QTest::newRow("theme absent is the system's") << "general/theme" << QVariant() << QVariant();
    QTest::newRow("number format") << "general/numberFormat" << QVariant("1") << QVariant(1);
    QTest::newRow("number format absent") << "general/numberFormat" << QVariant() << QVariant(0);
    QTest::newRow("number format not a number")
        << "general/numberFormat" << QVariant("hex") << QVariant(0);
    QTest::newRow("language") << "general/appLanguage" << QVariant("1") << QVariant(1);
    QTest::newRow("language absent") << "general/appLanguage" << QVariant() << QVariant(0);
    QTest::newRow("last folder") << "Common/lastPath" << QVariant("/data/profiles")
                                 << QVariant("/data/profiles");
    QTest::newRow("last folder absent") << "Common/lastPath" << QVariant() << QVariant(QString());
    for (const char *key :
         {"geometry/windowmain/geometry", "geometry/windowmain/state",
          "geometry/welcomePage/geometry", "geometry/welcomePage/state",
          "geometry/WidgetMarkerEdit/splitterGeo", "geometry/WidgetMarkerEdit/splitterState",
          "geometry/DialogNewProtocol/splitterGeo", "geometry/DialogNewProtocol/splitterState"}) {
        QTest::addRow("%s", key) << key << QVariant(layout) << QVariant(layout);
        QTest::addRow("%s absent", key) << key << QVariant() << QVariant(QByteArray());
    }
}

void TestSettings::storeOfAnEarlierRunReads()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    QVERIFY2(std::any_of(std::cbegin(StoredSettings), std::cend(StoredSettings),
                         [&key](const StoredSetting &row) { return *row.key == key; }),
             qPrintable(key));
    if (stored.isValid())
        OpenSettings()->setValue(key, stored);
    const QVariant value = StoredValue(*OpenSettings(), key);
    QCOMPARE(value, read);
    QCOMPARE(value.isNull(), read.isNull());
}

void TestSettings::settersKeepStoredSpelling_data()
{
    // The registry ignores case; the INI store must not grow a second key beside the first.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number format")
        << "General/NUMBERFORMAT"
        << Setter([](const QVariant &v) { TestStore().SetNumberFormat(v.toInt()); }) << QVariant(1);
    QTest::newRow("language") << "GENERAL/applanguage" << Setter([](const QVariant &v) {
        TestStore().SetLanguage(v.toInt());
    }) << QVariant(1);
    QTest::newRow("last path") << "common/LastPath" << Setter([](const QVariant &v) {
        TestStore().SetLastPath(v.toString());
    }) << QVariant(QStringLiteral("/new"));
}

void TestSettings::settersKeepStoredSpelling()
{
    QFETCH(QString, stored);
    QFETCH(Setter, setter);
    QFETCH(QVariant, value);
    OpenSettings()->setValue(stored, QStringLiteral("old"));
    setter(value);
    const auto settings = OpenSettings();
    QCOMPARE(settings->allKeys(), QStringList{stored});
    QCOMPARE(settings->value(stored).toString(), value.toString());
}

void TestSettings::fullDiskKeepsTheStore_data()
{
    AddFileSizeLimitRows(4096);
}

void TestSettings::fullDiskKeepsTheStore()
{
#ifdef Q_OS_UNIX
    QFETCH(qint64, limit);
    // A store as a few sessions leave it: folders and window layouts.
    TestStore().InitLastPath();
    TestStore().SetNumberFormat(1);
    {
        const auto settings = OpenSettings();
        SetSettingsValue(*settings, SettingsKey::WindowMainGeometry, QByteArray(3000, '\x01'));
        SetSettingsValue(*settings, SettingsKey::WindowMainState, QByteArray(2000, 'x'));
    }
    const QString path = Platform::settingsLocation(SettingsPath);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(before.size() > 4096);
    if (limit < 0)
        limit = before.size() - 1;

    // The next folder is longer than the one stored: the file cannot be written whole.
    const QString folder = TestStore().LastPath() + QStringLiteral("/one/more/folder");
    QCOMPARE(RunWithFileSizeLimit(limit,
                                  [&] {
                                      const WarningCapture warnings;
                                      TestStore().SetLastPath(folder);
                                      return warnings.Contains(QRegularExpression(QStringLiteral(
                                          "^Cannot (write|sync) settings .*Dalmix3.conf : .+")));
                                  }),
             1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
    // With room again the value is stored.
    TestStore().SetLastPath(folder);
    QCOMPARE(TestStore().LastPath(), folder);
#else
    QSKIP("needs a process file-size limit");
#endif
}

void TestSettings::pipeInPlaceOfTheStoreDoesNotBlock()
{
#ifdef Q_OS_UNIX
    // Reading a pipe without a writer waits for ever: start-up would never show the window.
    const QString path = Platform::settingsLocation(SettingsPath);
    QVERIFY(QFile::remove(path) || !QFileInfo::exists(path));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const auto removePipe = qScopeGuard([&] { QFile::remove(path); });

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("is not a regular file: starting "
                                                           "with defaults")));
    QString lastPath;
    int numberFormat = -1;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        TestStore().InitLastPath();
        TestStore().LoadNumberFormat();
        numberFormat = TestStore().NumberFormat();
        TestStore().SetLastPath(QStringLiteral("/kept/for/this/run"));
        lastPath = TestStore().LastPath();
    }));
    thread->start();
    const auto release = qScopeGuard([&] {
        // A reader stuck on the pipe is let go by a writer that comes and goes.
        for (int i = 0; i < 20 && !thread->isFinished(); ++i) {
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            thread->wait(250);
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 5000);
    QCOMPARE(numberFormat, 0);
    QCOMPARE(lastPath, QStringLiteral("/kept/for/this/run"));
    // The pipe is left as it was.
    QFileInfo pipe(path);
    QVERIFY(pipe.exists() && !pipe.isFile());
#else
    QSKIP("needs a named pipe");
#endif
}

// Each write locks the store's `.lock` file, which QSettings opens, reads and waits on.
void TestSettings::hostileLockOfTheStoreIsSetAside()
{
#ifdef Q_OS_WIN
    QSKIP("the settings are in the registry, which takes no lock file");
#endif
    QFETCH(QString, kind);
    const QString path = Platform::settingsLocation(SettingsPath);
    const QString lock = path + QStringLiteral(".lock");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QTemporaryDir scratch;
    const PipeWatch watch(MakeHostileLock(lock, kind, scratch.path()));
    const auto removeAside = qScopeGuard([&] {
        QDir(lock).removeRecursively();
        QFile::remove(lock);
        QDir(lock + QStringLiteral(".refused")).removeRecursively();
        QFile::remove(lock + QStringLiteral(".refused"));
    });
    const QString folder = QStringLiteral("/kept/on/disk");
    RunWithin([&] { TestStore().SetLastPath(folder); }, "Writing a setting");
    QVERIFY2(!watch.Opened(), "the write opened the pipe in the lock's place");
    const QFileInfo aside(lock + QStringLiteral(".refused"));
    QVERIFY(aside.exists() || aside.isSymLink());
    // In the store's own file, not only in memory.
    QFile stored(path);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().contains(folder.toUtf8()));
}

QTEST_GUILESS_MAIN(TestSettings)
void TestSettings::storeFolderIsPrivate_data()
{
    QTest::addColumn<bool>("madeBefore");
    QTest::newRow("made by the program") << false;
    QTest::newRow("left open before") << true;
}

// The file and the lock Qt makes beside it while it writes (this machine's names in it) are
// the user's alone, whatever the umask.
void TestSettings::storeFolderIsPrivate()
{
#ifdef Q_OS_WIN
    QSKIP("the settings are in the registry");
#else
    QFETCH(bool, madeBefore);
    const QString folder = QFileInfo(Platform::settingsLocation(SettingsPath)).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    const mode_t old = umask(022);
    const auto restore = qScopeGuard([old] { umask(old); });
    if (madeBefore)
        QVERIFY(QDir().mkpath(folder));
    TestStore().SetLastPath(QStringLiteral("/kept/on/disk"));
    struct stat info
    {};
    QCOMPARE(stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(TestStore().LastPath(), QStringLiteral("/kept/on/disk"));
#endif
}

#include "tst_settings.moc"
