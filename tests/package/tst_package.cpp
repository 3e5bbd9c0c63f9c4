#include <iterator>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "model/protocol.h"
#include "platform/appnames.h"
#include "support/programlog.h"
#include "support/versionrecord.h"

#include <windows.h>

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
// An older version's installer: another version number, and a plugin that the current
// version no longer ships.
const QString OlderInstaller =
    PackagePath("DALMIX_PACKAGE_OLDER_INSTALLER", DALMIX_PACKAGE_OLDER_INSTALLER);
const QString OlderOnlyFile = QStringLiteral("bearer/qgenericbearer.dll");

// The installer's and the uninstaller's exit code while a copy of the program runs.
constexpr int ExitProgramRunning = 3;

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

// Every file below `folder` with its content.
QMap<QString, QByteArray> ContentsBelow(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    for (const QString &name : FilesBelow(folder)) {
        QFile file(folder + QLatin1Char('/') + name);
        contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}

// The files that are in one of the two, or in both with different contents.
QStringList DifferingFiles(const QMap<QString, QByteArray> &a, const QMap<QString, QByteArray> &b)
{
    QStringList names = a.keys() + b.keys();
    names.removeDuplicates();
    names.sort();
    QStringList differing;
    for (const QString &name : qAsConst(names)) {
        if (!a.contains(name) || !b.contains(name) || a.value(name) != b.value(name))
            differing << name;
    }
    return differing;
}

qint64 BytesBelow(const QString &folder)
{
    qint64 bytes = 0;
    for (const QString &name : FilesBelow(folder))
        bytes += QFileInfo(folder + QLatin1Char('/') + name).size();
    return bytes;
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

// Waits for a started process to end, through the event loop. QProcess's own waits take the end
// past its notifier, whose callback may then still be running when the QProcess goes: a crash
// in Qt 5.15 that this test met under wine.
bool WaitForEnd(QProcess &process)
{
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, RunWaitMs);
}

// Starts the program that `process` names and returns its exit code once it has ended; -1 when
// it could not start, did not end in time or crashed.
int ExitCodeAtEnd(QProcess &process)
{
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted() || !WaitForEnd(process)
        || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// As QProcess::execute, waiting as above.
int Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return ExitCodeAtEnd(process);
}

// Starts a program as the desktop does and waits until it has loaded a profile (or ended).
// Its log so far is in `output`, which must outlive the process.
void StartUntilProfileLoaded(QProcess &process, QString &output, const QString &program,
                             const QStringList &arguments, const QString &workingFolder)
{
    process.setProcessEnvironment(DesktopEnvironment());
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process, &QProcess::readyRead,
                     [&] { output += QString::fromLocal8Bit(process.readAll()); });
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        output = process.errorString();
        return;
    }
    // The caller's checks tell what the log lacks when this gives up.
    const bool ended = QTest::qWaitFor(
        [&] {
            return !LineAfter(output, ProfileLine).isNull()
                   || process.state() == QProcess::NotRunning;
        },
        RunWaitMs);
    Q_UNUSED(ended)
}

// Starts a program as the desktop does and returns its log once it has loaded a profile
// (or ended).
QString RunUntilProfileLoaded(const QString &program, const QStringList &arguments,
                              const QString &workingFolder)
{
    QString output;
    QProcess process;
    StartUntilProfileLoaded(process, output, program, arguments, workingFolder);
    process.kill();
    WaitForEnd(process);
    return output;
}

// Runs an installation's uninstaller silently in its own folder and waits for its end, as
// an installer does: only so does its exit code tell. NSIS wants "_?=" last and unquoted.
int RunUninstallerInPlace(const QString &folder, const QString &option)
{
    QProcess process;
    process.setProgram(QDir::toNativeSeparators(folder + QStringLiteral("/uninstall.exe")));
    process.setNativeArguments(option + QStringLiteral(" /S _?=")
                               + QDir::toNativeSeparators(folder));
    return ExitCodeAtEnd(process);
}

// The texts of a window and of every control in it.
QStringList WindowTexts(HWND window)
{
    QStringList texts;
    const auto add = [](HWND control, LPARAM list) {
        wchar_t text[512] = {};
        if (::GetWindowTextW(control, text, int(std::size(text))) > 0)
            reinterpret_cast<QStringList *>(list)->append(QString::fromWCharArray(text));
        return TRUE;
    };
    add(window, reinterpret_cast<LPARAM>(&texts));
    ::EnumChildWindows(window, add, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// What a window that Setup shows is: its question about a running copy, or one of its pages.
enum class SetupWindow { None, RunningQuestion, Page };

struct ShownWindow
{
    DWORD processId = 0;
    SetupWindow kind = SetupWindow::None;
    HWND window = nullptr;
};

// The first window that process `processId` shows on the screen, once it shows one.
ShownWindow FirstWindowOf(DWORD processId)
{
    ShownWindow shown{processId};
    const auto look = [](HWND window, LPARAM found) {
        auto *shown = reinterpret_cast<ShownWindow *>(found);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != shown->processId || !::IsWindowVisible(window))
            return TRUE;
        for (const QString &text : WindowTexts(window)) {
            // In the installer's English or Polish, as the system's language chooses.
            if (text.contains(QLatin1String(" is running."))
                || text.contains(QLatin1String(" jest uruchomiony."))) {
                *shown = {owner, SetupWindow::RunningQuestion, window};
                return FALSE;
            }
            if (text.contains(QLatin1String("Next >")) || text.contains(QLatin1String("Dalej >"))) {
                *shown = {owner, SetupWindow::Page, window};
                return FALSE;
            }
        }
        return TRUE;
    };
    const bool seen = QTest::qWaitFor(
        [&] {
            ::EnumWindows(look, reinterpret_cast<LPARAM>(&shown));
            return shown.kind != SetupWindow::None;
        },
        RunWaitMs);
    Q_UNUSED(seen) // SetupWindow::None says so
    return shown;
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

// The Apps & Features entry of the installation below `registry`.
QString UninstallEntryPath(const QString &registry)
{
    return registry + QLatin1Char('\\')
           + QString(UninstallKey).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Where the installer puts an installation of each kind, chosen by its option.
struct InstallMode
{
    QString option;
    QString registry;
    QString installFolder; // the program's folder is below it
    QString startMenu;

    QString folder() const { return installFolder + QLatin1Char('/') + ApplicationName; }
    QString shortcut() const
    {
        return startMenu + QLatin1Char('/') + ApplicationName + QStringLiteral(".lnk");
    }
    QString classes() const { return registry + QStringLiteral("\\Software\\Classes"); }
};

InstallMode ModeOf(const QString &option)
{
    const QString programs = QStringLiteral("/Microsoft/Windows/Start Menu/Programs");
    if (option == QLatin1String("/AllUsers")) {
        return {option, QStringLiteral("HKEY_LOCAL_MACHINE"),
                QDir::fromNativeSeparators(qEnvironmentVariable("ProgramW6432")),
                QDir::fromNativeSeparators(qEnvironmentVariable("ProgramData")) + programs};
    }
    return {option, QStringLiteral("HKEY_CURRENT_USER"),
            QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"))
                + QStringLiteral("/Programs"),
            QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + programs};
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
    void upgradeWaitsForTheProgramAndReplacesTheOlderInstallation_data();
    void upgradeWaitsForTheProgramAndReplacesTheOlderInstallation();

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
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("installFolder");
    QTest::addColumn<QString>("startMenu");
    const std::pair<const char *, const char *> rows[] = {{"per machine", "/AllUsers"},
                                                          {"per user", "/CurrentUser"}};
    for (const auto &[name, option] : rows) {
        const InstallMode mode = ModeOf(QLatin1String(option));
        QTest::newRow(name) << mode.option << mode.registry << mode.installFolder << mode.startMenu;
    }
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

    QCOMPARE(Run(installer, {QStringLiteral("/S"), option}), 0);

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
    QCOMPARE(Run(uninstaller, uninstall), 0);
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

void TestPackage::upgradeWaitsForTheProgramAndReplacesTheOlderInstallation_data()
{
    QTest::addColumn<QString>("olderOption");
    QTest::addColumn<QString>("option");
    QTest::newRow("per machine over per machine") << "/AllUsers"
                                                  << "/AllUsers";
    QTest::newRow("per user over per user") << "/CurrentUser"
                                            << "/CurrentUser";
    // Side by side: a silent run removes the other kind's installation.
    QTest::newRow("per machine over per user") << "/CurrentUser"
                                               << "/AllUsers";
    QTest::newRow("per user over per machine") << "/AllUsers"
                                               << "/CurrentUser";
}

void TestPackage::upgradeWaitsForTheProgramAndReplacesTheOlderInstallation()
{
    QFETCH(QString, olderOption);
    QFETCH(QString, option);
    const InstallMode older = ModeOf(olderOption);
    const InstallMode newer = ModeOf(option);
    const bool sameKind = older.folder() == newer.folder();
    const QString installer = QDir::toNativeSeparators(Installer);
    const QString manualName = QStringLiteral("manuals/Dalmix 3 EN.pdf");
    // What an earlier test left: a user's manual in each folder.
    QDir(older.folder()).removeRecursively();
    QDir(newer.folder()).removeRecursively();

    QSettings(SettingsPath, QSettings::NativeFormat).setValue(QStringLiteral("general/theme"), 1);
    QCOMPARE(Run(QDir::toNativeSeparators(OlderInstaller), {QStringLiteral("/S"), olderOption}), 0);
    QVERIFY(QFileInfo(older.folder() + QLatin1Char('/') + OlderOnlyFile).isFile());
    {
        QFile file(older.folder() + QLatin1Char('/') + manualName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    const QMap<QString, QByteArray> olderFiles = ContentsBelow(older.folder());
    const QString olderVersion = VersionRecordText(OlderInstaller, "ProductVersion");
    QVERIFY(olderVersion != VersionRecordText(Installer, "ProductVersion"));

    {
        QString output;
        QProcess program;
        StartUntilProfileLoaded(program, output, older.folder() + QStringLiteral("/dalmix3.exe"),
                                {m_profile}, QFileInfo(m_profile).path());
        QCOMPARE(LoadedProfile(output), OpenedAs(m_profile));

        // A running copy holds the files: neither the installer nor the uninstaller starts.
        QCOMPARE(Run(installer, {QStringLiteral("/S"), option}), ExitProgramRunning);
        QCOMPARE(RunUninstallerInPlace(older.folder(), olderOption), ExitProgramRunning);
        // Run by the user, it asks before it shows its first page; Cancel ends it.
        QProcess setup;
        setup.setProgram(installer);
        setup.setArguments({option});
        setup.start();
        QVERIFY(setup.waitForStarted());
        const ShownWindow first = FirstWindowOf(DWORD(setup.processId()));
        if (first.kind != SetupWindow::RunningQuestion)
            setup.kill();
        QVERIFY2(first.kind == SetupWindow::RunningQuestion, first.kind == SetupWindow::Page
                                                                 ? "Setup showed a page first"
                                                                 : "Setup showed nothing");
        ::PostMessageW(first.window, WM_COMMAND, IDCANCEL, 0);
        QVERIFY(WaitForEnd(setup));
        QCOMPARE(setup.exitCode(), ExitProgramRunning);
        QCOMPARE(DifferingFiles(ContentsBelow(older.folder()), olderFiles), QStringList());
        QCOMPARE(QSettings(UninstallEntryPath(older.registry), QSettings::Registry64Format)
                     .value(QStringLiteral("DisplayVersion"))
                     .toString(),
                 olderVersion);
        if (!sameKind) {
            QVERIFY(!QFileInfo::exists(newer.folder()));
            QVERIFY(!KeyExists(newer.registry, UninstallKey));
        }
        program.kill();
        QVERIFY(WaitForEnd(program));
    }

    // Once the program has ended the same command installs, over the older version or in
    // place of the other kind's installation.
    QCOMPARE(Run(installer, {QStringLiteral("/S"), option}), 0);

    // Exactly the new version's files, and the user's manual where the user put it.
    QMap<QString, QByteArray> installed = ContentsBelow(newer.folder());
    QCOMPARE(installed.remove(QStringLiteral("uninstall.exe")), 1);
    if (sameKind)
        QCOMPARE(installed.remove(manualName), 1);
    else
        QCOMPARE(FilesBelow(older.folder()), QStringList{manualName});
    QCOMPARE(DifferingFiles(installed, ContentsBelow(Unpacked)), QStringList());
    QVERIFY(!QFileInfo::exists(newer.folder() + QStringLiteral("/bearer")));

    // One entry, one shortcut and one file type: the new installation's.
    const QString program =
        QDir::toNativeSeparators(newer.folder() + QStringLiteral("/dalmix3.exe"));
    QSettings entry(UninstallEntryPath(newer.registry), QSettings::Registry64Format);
    QCOMPARE(entry.value(QStringLiteral("DisplayVersion")).toString(),
             VersionRecordText(program, "ProductVersion"));
    QCOMPARE(entry.value(QStringLiteral("EstimatedSize")).toLongLong(),
             BytesBelow(newer.folder()) / 1024);
    QVERIFY(QFileInfo(newer.shortcut()).isFile());
    const QString type = DefaultValue(newer.classes(), Suffix);
    QCOMPARE(DefaultValue(newer.classes(), type + QStringLiteral("/shell/open/command")),
             QLatin1Char('"') + program + QStringLiteral("\" \"%1\""));
    if (!sameKind) {
        QVERIFY(!KeyExists(older.registry, UninstallKey));
        QVERIFY(!QFileInfo::exists(older.shortcut()));
        QVERIFY(!KeyExists(older.classes(), Suffix));
    }
    QCOMPARE(
        QSettings(SettingsPath, QSettings::NativeFormat).value(QStringLiteral("general/theme")),
        QVariant(1));

    QCOMPARE(RunUninstallerInPlace(newer.folder(), option), 0);
    QDir(newer.folder()).removeRecursively();
    QDir(older.folder()).removeRecursively();
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
