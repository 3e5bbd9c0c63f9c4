#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "model/protocol.h"
#include "platform/appnames.h"
#include "support/programlog.h"
#include "support/versionrecord.h"

namespace {
constexpr int RunWaitMs = 120000;
const QString Suffix = QStringLiteral(".zepdx3");
const QString UninstallKey =
    QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Uninstall/Dalmix3");

// The package under test: this build's, or another build's named in the environment.
QString PackagePath(const char *variable, const char *ownBuilds)
{
    return QDir::fromNativeSeparators(qEnvironmentVariable(variable, QLatin1String(ownBuilds)));
}
const QString Unpacked = PackagePath("DALMIX_PACKAGE_UNPACKED", DALMIX_PACKAGE_UNPACKED);
const QString Installer = PackagePath("DALMIX_PACKAGE_INSTALLER", DALMIX_PACKAGE_INSTALLER);

// Every file below `folder`, relative to it.
QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The environment of a program that Explorer starts: none of the test's Qt and compiler
// folders on PATH and no plugin path, so a DLL or plugin missing beside the program shows.
QProcessEnvironment DesktopEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList path;
    const QString windows =
        QDir::fromNativeSeparators(environment.value(QStringLiteral("SystemRoot")));
    const QStringList entries =
        environment.value(QStringLiteral("PATH")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (QDir::fromNativeSeparators(entry).startsWith(windows, Qt::CaseInsensitive))
            path << entry;
    }
    environment.insert(QStringLiteral("PATH"), path.join(QLatin1Char(';')));
    for (const char *name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("dalmix.*.debug=true"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    return environment;
}

const QString ProfileLine = QStringLiteral("Profile loaded from ");
const QString TranslationLine = QStringLiteral("Translation loaded from ");

// The profile that the log says was loaded (logged as a quoted, escaped string).
QString LoadedProfile(const QString &output)
{
    QString path = LineAfter(output, ProfileLine);
    if (path.size() < 2 || !path.startsWith(QLatin1Char('"')) || !path.endsWith(QLatin1Char('"')))
        return QString();
    return path.mid(1, path.size() - 2).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

// Starts a program as the desktop does and returns its log once it has loaded a profile
// (or ended).
QString RunUntilProfileLoaded(const QString &program, const QStringList &arguments,
                              const QString &workingFolder)
{
    QProcess process;
    process.setProcessEnvironment(DesktopEnvironment());
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    QObject::connect(&process, &QProcess::readyRead,
                     [&] { output += QString::fromLocal8Bit(process.readAll()); });
    process.start(program, arguments);
    if (!process.waitForStarted())
        return process.errorString();
    // The caller's checks tell what the log lacks when this gives up.
    const bool ended = QTest::qWaitFor(
        [&] {
            return !LineAfter(output, ProfileLine).isNull()
                   || process.state() == QProcess::NotRunning;
        },
        RunWaitMs);
    Q_UNUSED(ended)
    process.kill();
    process.waitForFinished();
    return output;
}

// The program takes a path that Explorer hands it in Qt's form, with "/" between folders.
QString OpenedAs(const QString &nativePath)
{
    return QDir::fromNativeSeparators(nativePath);
}

bool SameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// The default value of a registry key below `root`, through the 64-bit view the program's
// own keys are in.
QString DefaultValue(const QString &root, const QString &key)
{
    QSettings settings(root, QSettings::Registry64Format);
    return settings.value(key + QStringLiteral("/.")).toString();
}

bool KeyExists(const QString &root, const QString &key)
{
    QSettings settings(root, QSettings::Registry64Format);
    const int split = key.lastIndexOf(QLatin1Char('/'));
    if (split > 0)
        settings.beginGroup(key.left(split));
    return settings.childGroups().contains(key.mid(split + 1), Qt::CaseInsensitive);
}
} // namespace

// The Windows program as a user gets it: the zip unpacked anywhere, or the installer run
// silently; then a profile opened the way Explorer opens it.
class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unpackedZipOpensAProfile();
    void installerRegistersTheFileTypeAndUninstallerLeavesTheUsersFiles_data();
    void installerRegistersTheFileTypeAndUninstallerLeavesTheUsersFiles();

private:
    QTemporaryDir m_dir;
    QString m_profile;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // As the program's own Save As names a profile.
    m_profile =
        QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("Scale 1.5 - profile") + Suffix));
    QVERIFY(Protocol(0, false).Save(m_profile, nullptr));
}

void TestPackage::unpackedZipOpensAProfile()
{
    const QString folder = Unpacked;
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));

    const QString output =
        RunUntilProfileLoaded(folder + QStringLiteral("/dalmix3.exe"), {m_profile}, elsewhere);
    QCOMPARE(LoadedProfile(output), OpenedAs(m_profile));
    QVERIFY2(SameFile(LineAfter(output, TranslationLine),
                      folder + QStringLiteral("/translation/DXT_en.qm")),
             qPrintable(output));
    QVERIFY(QFileInfo(folder + QStringLiteral("/manuals")).isDir());
    QVERIFY(QDir(elsewhere).isEmpty());
}

void TestPackage::installerRegistersTheFileTypeAndUninstallerLeavesTheUsersFiles_data()
{
    const QString programs = QStringLiteral("/Microsoft/Windows/Start Menu/Programs");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("installFolder");
    QTest::addColumn<QString>("startMenu");
    QTest::newRow("per machine") << "/AllUsers"
                                 << "HKEY_LOCAL_MACHINE"
                                 << QDir::fromNativeSeparators(qEnvironmentVariable("ProgramW6432"))
                                 << QDir::fromNativeSeparators(qEnvironmentVariable("ProgramData"))
                                        + programs;
    QTest::newRow("per user") << "/CurrentUser"
                              << "HKEY_CURRENT_USER"
                              << QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"))
                                     + QStringLiteral("/Programs")
                              << QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"))
                                     + programs;
}

void TestPackage::installerRegistersTheFileTypeAndUninstallerLeavesTheUsersFiles()
{
    QFETCH(QString, option);
    QFETCH(QString, registry);
    QFETCH(QString, installFolder);
    QFETCH(QString, startMenu);
    const QString folder = installFolder + QLatin1Char('/') + ApplicationName;
    const QString shortcut =
        startMenu + QLatin1Char('/') + ApplicationName + QStringLiteral(".lnk");
    const QString classes = registry + QStringLiteral("\\Software\\Classes");
    const QString installer = QDir::toNativeSeparators(Installer);

    // What the user has of the program already: settings from an earlier installation.
    QSettings(SettingsPath, QSettings::NativeFormat).setValue(QStringLiteral("general/theme"), 1);

    QCOMPARE(QProcess::execute(installer, {QStringLiteral("/S"), option}), 0);

    // The installation holds the zip's files and its uninstaller.
    QStringList expected = FilesBelow(Unpacked);
    expected << QStringLiteral("uninstall.exe");
    expected.sort();
    QCOMPARE(FilesBelow(folder), expected);
    QVERIFY(QFileInfo(folder + QStringLiteral("/manuals")).isDir());
    const QString program = QDir::toNativeSeparators(folder + QStringLiteral("/dalmix3.exe"));
    QVERIFY(QFileInfo(shortcut).isFile());
    QVERIFY(SameFile(QFileInfo(shortcut).symLinkTarget(), program));

    const QString type = DefaultValue(classes, Suffix);
    QVERIFY(!type.isEmpty());
    QCOMPARE(DefaultValue(classes, type + QStringLiteral("/DefaultIcon")),
             program + QStringLiteral(",0"));
    const QString command = DefaultValue(classes, type + QStringLiteral("/shell/open/command"));
    QCOMPARE(command, QLatin1Char('"') + program + QStringLiteral("\" \"%1\""));

    // Apps & Features names the program, its maker and version as its version record does.
    QSettings uninstallEntry(
        registry + QLatin1Char('\\')
            + QString(UninstallKey).replace(QLatin1Char('/'), QLatin1Char('\\')),
        QSettings::Registry64Format);
    QCOMPARE(uninstallEntry.value(QStringLiteral("DisplayName")).toString(), ApplicationName);
    QCOMPARE(uninstallEntry.value(QStringLiteral("Publisher")).toString(),
             VersionRecordText(program, "CompanyName"));
    QCOMPARE(uninstallEntry.value(QStringLiteral("DisplayVersion")).toString(),
             VersionRecordText(program, "ProductVersion"));
    for (const char *name : {"ProductName", "CompanyName", "ProductVersion"})
        QCOMPARE(VersionRecordText(installer, name), VersionRecordText(program, name));

    // The file type's command opens a profile, started from the profile's folder.
    QStringList arguments = QProcess::splitCommand(command);
    QVERIFY(!arguments.isEmpty());
    const QString commandProgram = arguments.takeFirst();
    arguments.replaceInStrings(QStringLiteral("%1"), m_profile);
    const QString output =
        RunUntilProfileLoaded(commandProgram, arguments, QFileInfo(m_profile).path());
    QCOMPARE(LoadedProfile(output), OpenedAs(m_profile));
    QVERIFY2(SameFile(LineAfter(output, TranslationLine),
                      folder + QStringLiteral("/translation/DXT_en.qm")),
             qPrintable(output));

    // A manual the user put beside the program is the user's.
    const QString manual = folder + QStringLiteral("/manuals/Dalmix 3 EN.pdf");
    {
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

    const QString quietUninstall =
        uninstallEntry.value(QStringLiteral("QuietUninstallString")).toString();
    QStringList uninstall = QProcess::splitCommand(quietUninstall);
    QVERIFY2(!uninstall.isEmpty(), qPrintable(quietUninstall));
    const QString uninstaller = uninstall.takeFirst();
    QCOMPARE(QProcess::execute(uninstaller, uninstall), 0);
    // The uninstaller goes on from a copy of itself and ends with its Apps & Features entry.
    QTRY_VERIFY_WITH_TIMEOUT(!KeyExists(registry, UninstallKey), RunWaitMs);

    QCOMPARE(FilesBelow(folder), QStringList{QStringLiteral("manuals/Dalmix 3 EN.pdf")});
    QVERIFY(!QFileInfo::exists(shortcut));
    QVERIFY(!KeyExists(classes, Suffix));
    QVERIFY(!KeyExists(classes, type));
    QCOMPARE(
        QSettings(SettingsPath, QSettings::NativeFormat).value(QStringLiteral("general/theme")),
        QVariant(1));
    QVERIFY(QFileInfo(m_profile).isFile());
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
