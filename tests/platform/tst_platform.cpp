/*
 * Checks where the platform layer keeps settings and shared data, how it encodes text in the local
 * code page, in what order it searches for data files, and what FirstWindowWithoutGl does to the
 * environment. Before each data row init() points the XDG variables at one temporary folder, which
 * keeps the files of a Unix run out of the user's home. Q_OS_WIN selects between registry
 * expectations and those for files and XDG folders. Settings written in one test stay for the
 * next, so a test that depends on a key being absent has to clear them first.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/apptheme.h"
#include "platform/datafolders.h"
#include "platform/firstwindowwithoutgl.h"
#include "platform/localcodec.h"
#include "platform/osversion.h"
#include "platform/settingslocation.h"
#include "platform/shareddata.h"
#include "support/codepage.h"
#include "support/registry.h"

namespace {
// Windows uses this path as it stands; elsewhere it is only the key from which settingsLocation
// derives a .conf file below the XDG config folder.
const QString registryPath = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\TELVA\\Dalmix3\\");
#ifdef Q_OS_WIN
// Without the hive, which the registry helper takes as an argument of its own.
const QString personalizeKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
#endif
} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_xdg.isValid());
        qputenv("XDG_CONFIG_HOME", m_xdg.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_xdg.filePath(QStringLiteral("data")).toLocal8Bit());
    }

#ifdef Q_OS_WIN
    void settingsLiveInTheRegistry()
    {
        QCOMPARE(Platform::settingsLocation(registryPath), registryPath);
        {
            // The block ends the life of the settings object before the registry is read, since
            // QSettings may hold writes back until it is synced or destroyed.
            auto settings = Platform::openSettings(registryPath);
            settings->setValue(QStringLiteral("general/numberFormat"), 1);
            settings->setValue(QStringLiteral("Common/lastPath"), QStringLiteral("C:/Profiles"));
        }
        // The part of a settings key before the slash becomes a subkey and the rest a value name:
        // general/numberFormat is the value numberFormat below the subkey general.
        const QString key = QStringLiteral("SOFTWARE\\TELVA\\Dalmix3\\");
        QCOMPARE(RegistryValue(RegistryRoot::CurrentUser, key + QStringLiteral("general"),
                               QStringLiteral("numberFormat"))
                     .toInt(),
                 1);
        QCOMPARE(RegistryValue(RegistryRoot::CurrentUser, key + QStringLiteral("Common"),
                               QStringLiteral("lastPath")),
                 QVariant(QStringLiteral("C:/Profiles")));
        QVERIFY(
            !QDir::current().entryList().join(QLatin1Char(' ')).contains(QStringLiteral("HKEY_")));
    }
#else
    void settingsLiveBelowXdgConfig()
    {
        const QString location = Platform::settingsLocation(registryPath);
        QCOMPARE(location, m_xdg.filePath(QStringLiteral("config/TELVA/Dalmix3.conf")));
        {
            // The object has to be gone before the file is looked for, because QSettings may write
            // it only on destruction.
            auto settings = Platform::openSettings(registryPath);
            settings->setValue(QStringLiteral("general/numberFormat"), 1);
        }
        QVERIFY(QFile::exists(location));
        // The registry string must never turn into a file in the working folder.
        QVERIFY(!QFile::exists(QDir::current().filePath(registryPath)));
        // The check above knows one exact name. Searching the joined listing also finds a file or
        // folder that carries the hive's name in another spelling of the path.
        QVERIFY(
            !QDir::current().entryList().join(QLatin1Char(' ')).contains(QStringLiteral("HKEY_")));
    }

#endif

    void keyPresenceIgnoresCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("present");
        QTest::newRow("same case") << "Common/lastPath"
                                   << "Common/lastPath" << true;
        QTest::newRow("other case") << "common/LASTPATH"
                                    << "Common/lastPath" << true;
        QTest::newRow("absent") << "Common/other"
                                << "Common/lastPath" << false;
        // The whole key has to match: the stored key begins with the one asked for and still does
        // not count.
        QTest::newRow("prefix only") << "Common/lastPathX"
                                     << "Common/lastPath" << false;
    }

    void keyPresenceIgnoresCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, present);
        auto settings = Platform::openSettings(registryPath);
        // All rows write to the same settings. Without this, the key stored by "same case" would
        // still be there for "absent" and "prefix only", and both would find it.
        settings->clear();
        settings->setValue(stored, QStringLiteral("x"));
        QCOMPARE(Platform::containsKeyNoCase(*settings, asked), present);
    }

#ifdef Q_OS_WIN
    void sharedDataIsCommonAppData()
    {
        const QString common = CommonAppDataFolder();
        QVERIFY(!common.isEmpty());
        QCOMPARE(Platform::commonAppDataLocation(), common);
    }
#else
    void sharedDataIsPerUser()
    {
        // Away from Windows the shared data follows XDG_DATA_HOME, the folder that init() has just
        // set.
        QCOMPARE(Platform::commonAppDataLocation(), m_xdg.filePath(QStringLiteral("data")));
    }
#endif

    void localCodecIsTheAnsiCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("cp1250");
        QTest::newRow("ascii") << QStringLiteral("Overload") << QByteArray("Overload");
        QTest::newRow("polish lower")
            << QStringLiteral("ąćęłńóśź") << QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F");
        QTest::newRow("polish upper")
            << QStringLiteral("ĄĆĘŁŃÓŚŹ") << QByteArray("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F");
        // The literal is split after \xB9 and \xBF because the d and a that follow are hexadecimal
        // digits and would be read as part of the escape.
        QTest::newRow("mixed") << QStringLiteral("Błąd żar")
                               << QByteArray("B\xB3\xB9"
                                             "d \xBF"
                                             "ar");
    }

    void localCodecIsTheAnsiCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, cp1250);
        const QByteArray bytes = Platform::encodeLocal(text);
        // Each character of the rows is one UTF-16 unit and must become one byte: "Błąd żar" has 8
        // of them and gives 8 bytes, where UTF-8 would take 11.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(bytes, LocalBytes(text, cp1250));
        QCOMPARE(Platform::decodeLocal(bytes), LocalRoundTrip(text));
    }

    void codePageFollowsTheLocale()
    {
        // Under wine the runner names the code page its locale gives.
        const QByteArray expected = qgetenv("DALMIX_EXPECTED_CODE_PAGE");
        // The number is compared only where the environment names one; the length check below
        // applies to each run.
        if (!expected.isEmpty())
            QCOMPARE(AnsiCodePage(), expected.toUInt());
        // This letter takes two bytes in UTF-8, so a length of 1 shows that a single-byte code
        // page is in use.
        QCOMPARE(Platform::encodeLocal(QStringLiteral("Ł")).size(), 1);
    }

    void unknownCharacterTakesOneByte()
    {
        // The middle character has no place in a single-byte code page and must become one
        // substitute byte, neither dropped nor spelt out: UTF-8 would give 5 bytes here.
        const QByteArray bytes = Platform::encodeLocal(QStringLiteral("a\u4e2db"));
        QCOMPARE(bytes.size(), 3);
    }

#ifdef Q_OS_WIN
    void appThemeFromTheRegistry()
    {
        // Must come before the loop, which writes the value: with no value in the registry the
        // answer is "unknown", which differs from an optional that holds false.
        QVERIFY(!Platform::appsUseLightTheme().has_value());
        for (const bool light : {false, true}) {
            QVERIFY(SetRegistryDword(RegistryRoot::CurrentUser, personalizeKey,
                                     QStringLiteral("AppsUseLightTheme"), light));
            QCOMPARE(Platform::appsUseLightTheme(), std::optional<bool>(light));
        }
    }

    void windowsTenKeepsTheFramelessFlags()
    {
        // The test prefix reports Windows 10.
        QCOMPARE(QSysInfo::productVersion(), QStringLiteral("10"));
        QVERIFY(!Platform::needsPlainWindowFlags());
    }
#else
    void noWindowsOnlyAnswers()
    {
        QVERIFY(!Platform::appsUseLightTheme().has_value());
        QVERIFY(!Platform::needsPlainWindowFlags());
    }
#endif

    void dataFoldersInSearchOrder()
    {
        const QString working = QDir::currentPath();
        const QString program = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
        // A Windows installation keeps its data folders beside the program.
        const QStringList installed;
#else
        // The comparison is by text, so the ".." is resolved here: a program in /opt/x/bin gives
        // /opt/x/share/dalmix3.
        const QStringList installed{QDir::cleanPath(program + QStringLiteral("/../share/dalmix3"))};
#endif
        // The argument only swaps the first two roots; the installed folder comes last either way.
        QCOMPARE(Platform::dataFolderRoots(Platform::DataSearch::WorkingFolderFirst),
                 QStringList({working, program}) + installed);
        QCOMPARE(Platform::dataFolderRoots(Platform::DataSearch::ProgramFolderFirst),
                 QStringList({program, working}) + installed);
    }

    void firstRootWithTheFileWins()
    {
        QTemporaryDir roots;
        QVERIFY(roots.isValid());
        const QString name = QStringLiteral("translation/DXT_en.qm");
        QStringList folders;
        QStringList files;
        for (const char *root : {"a", "b", "c"}) {
            folders << roots.filePath(QLatin1String(root));
            files << folders.last() + QLatin1Char('/') + name;
            // Makes the parent folders alone, so that the first search below meets three roots
            // without the file.
            QVERIFY(QDir().mkpath(QFileInfo(files.last()).path()));
        }
        QCOMPARE(Platform::findDataFile(name, folders), QString());
        // A folder by that name is no file: the search goes on to the next root.
        QVERIFY(QDir().mkpath(files.at(0)));
        // The unnamed QFile creates an empty file and closes it at the end of the statement. The
        // last root is filled before the second, so the answer moving from c to b shows that the
        // order of the roots decides, not the age of the files.
        QVERIFY(QFile(files.at(2)).open(QIODevice::WriteOnly));
        QCOMPARE(Platform::findDataFile(name, folders), files.at(2));
        QVERIFY(QFile(files.at(1)).open(QIODevice::WriteOnly));
        QCOMPARE(Platform::findDataFile(name, folders), files.at(1));
    }

    // The first window is made without the OpenGL driver; the user's own choice and the
    // environment of what the program starts afterwards are left as they were.
    void firstWindowWithoutGl_data()
    {
        QTest::addColumn<QByteArray>("before");
        // qgetenv returns an empty array both for an unset variable and for an empty one, so the
        // row has to say which of them it means.
        QTest::addColumn<bool>("wasSet");
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::newRow("unset") << QByteArray() << false
#ifdef Q_OS_WIN
                               << QByteArray();
#else
                               << QByteArray("none");
#endif
        QTest::newRow("the user's") << QByteArray("xcb_egl") << true << QByteArray("xcb_egl");
#ifndef Q_OS_WIN
        // Windows has no empty variables.
        QTest::newRow("the user's, empty") << QByteArray() << true << QByteArray();
#endif
    }

    void firstWindowWithoutGl()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, wasSet);
        QFETCH(QByteArray, meanwhile);
        const char *name = "QT_XCB_GL_INTEGRATION";
        if (wasSet)
            qputenv(name, before);
        else
            qunsetenv(name);
        {
            // The variable is changed for the life of this object only; the closing brace ends it,
            // and what was there before must then be back.
            const Platform::FirstWindowWithoutGl scope;
            QCOMPARE(qgetenv(name), meanwhile);
        }
        // Checked apart from the value: restoring an unset variable as an empty one would pass the
        // next comparison but not this one.
        QCOMPARE(qEnvironmentVariableIsSet(name), wasSet);
        QCOMPARE(qgetenv(name), before);
        qunsetenv(name);
    }

private:
    QTemporaryDir m_xdg;
};

// A QCoreApplication is enough for applicationDirPath(), and the tests then run without a display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
