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
#include "platform/localcodec.h"
#include "platform/osversion.h"
#include "platform/settingslocation.h"
#include "platform/shareddata.h"

namespace {
const QString registryPath = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\TELVA\\Dalmix3\\");
}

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

    void settingsLiveBelowXdgConfig()
    {
        const QString location = Platform::settingsLocation(registryPath);
        QCOMPARE(location, m_xdg.filePath(QStringLiteral("config/TELVA/Dalmix3.conf")));
        {
            auto settings = Platform::openSettings(registryPath);
            settings->setValue(QStringLiteral("general/numberFormat"), 1);
        }
        QVERIFY(QFile::exists(location));
        // The registry string must never turn into a file in the working folder.
        QVERIFY(!QFile::exists(QDir::current().filePath(registryPath)));
        QVERIFY(
            !QDir::current().entryList().join(QLatin1Char(' ')).contains(QStringLiteral("HKEY_")));
    }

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
        QTest::newRow("prefix only") << "Common/lastPathX"
                                     << "Common/lastPath" << false;
    }

    void keyPresenceIgnoresCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, present);
        auto settings = Platform::openSettings(registryPath);
        settings->clear();
        settings->setValue(stored, QStringLiteral("x"));
        QCOMPARE(Platform::containsKeyNoCase(*settings, asked), present);
    }

    void sharedDataIsPerUser()
    {
        QCOMPARE(Platform::commonAppDataLocation(), m_xdg.filePath(QStringLiteral("data")));
    }

    void localCodecIsSingleByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("Overload");
        QTest::newRow("polish lower") << QStringLiteral("ąćęłńóśź");
        QTest::newRow("polish upper") << QStringLiteral("ĄĆĘŁŃÓŚŹ");
        QTest::newRow("mixed") << QStringLiteral("Błąd żar");
    }

    void localCodecIsSingleByte()
    {
        QFETCH(QString, text);
        const QByteArray bytes = Platform::encodeLocal(text);
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(Platform::decodeLocal(bytes), text);
    }

    void unknownCharacterTakesOneByte()
    {
        const QByteArray bytes = Platform::encodeLocal(QStringLiteral("a\u4e2db"));
        QCOMPARE(bytes.size(), 3);
    }

    void noWindowsOnlyAnswers()
    {
        QVERIFY(!Platform::appsUseLightTheme().has_value());
        QVERIFY(!Platform::needsPlainWindowFlags());
    }

    void dataFoldersInSearchOrder()
    {
        const QString working = QDir::currentPath();
        const QString program = QCoreApplication::applicationDirPath();
        const QString installed = QDir::cleanPath(program + QStringLiteral("/../share/dalmix3"));
        QCOMPARE(Platform::dataFolderRoots(Platform::DataSearch::WorkingFolderFirst),
                 QStringList({working, program, installed}));
        QCOMPARE(Platform::dataFolderRoots(Platform::DataSearch::ProgramFolderFirst),
                 QStringList({program, working, installed}));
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
            QVERIFY(QDir().mkpath(QFileInfo(files.last()).path()));
        }
        QCOMPARE(Platform::findDataFile(name, folders), QString());
        // A folder by that name is no file: the search goes on to the next root.
        QVERIFY(QDir().mkpath(files.at(0)));
        QVERIFY(QFile(files.at(2)).open(QIODevice::WriteOnly));
        QCOMPARE(Platform::findDataFile(name, folders), files.at(2));
        QVERIFY(QFile(files.at(1)).open(QIODevice::WriteOnly));
        QCOMPARE(Platform::findDataFile(name, folders), files.at(1));
    }

private:
    QTemporaryDir m_xdg;
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
