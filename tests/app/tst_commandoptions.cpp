#include <cerrno>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/programlog.h"
#include "support/storedsettings.h"

Q_DECLARE_METATYPE(QProcessEnvironment)

namespace {
constexpr int RunWaitMs = 60000;
const QString LoadedLine = QStringLiteral("Profile loaded from ");
const QString FailedLine = QStringLiteral("Cannot load the profile ");
const QString NoDisplayLine =
    QStringLiteral("No display to open the window on; --help tells what runs without one.");

// A profile the program loads.
QByteArray ProfileImage()
{
    QFile file(QStringLiteral(DALMIX_TEST_DATA_DIR "/app/data/radwag-edited.zepdx3"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The program started from a terminal: the options a Linux program is expected to know, and
// the profile named after them.
class TestCommandOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsAndEnds_data();
    void printsAndEnds();
    void opensTheProfile_data();
    void opensTheProfile();
    void withoutDisplay_data();
    void withoutDisplay();
    void platformFails_data();
    void platformFails();
    void outputNotWritten_data();
    void outputNotWritten();
    void inEnglishWhateverStored_data();
    void inEnglishWhateverStored();

private:
    // Starts the program with `arguments`, its settings and data in folders of the test's own.
    void Start(QProcess &process, const QStringList &arguments, QString &output,
               const QProcessEnvironment &extra = QProcessEnvironment());
    // Starts the program and waits for its end by itself, the whole output in `output`.
    void Run(const QStringList &arguments, const QProcessEnvironment &extra, QString &output,
             int &status);

    QTemporaryDir m_dir;
    QString m_config;
    // Where the program's standard output goes, when not to the test.
    QString m_outputFile;
};

void TestCommandOptions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_config = m_dir.filePath(QStringLiteral("config"));
    QVERIFY(!ProfileImage().isEmpty());
}

void TestCommandOptions::Start(QProcess &process, const QStringList &arguments, QString &output,
                               const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("dalmix.*.debug=true"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    // A value of "" removes the variable: a start with no display.
    for (const QString &name : extra.keys()) {
        if (extra.value(name).isEmpty())
            environment.remove(name);
        else
            environment.insert(name, extra.value(name));
    }
    process.setProcessEnvironment(environment);
    if (m_outputFile.isEmpty()) {
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process.setStandardOutputFile(m_outputFile);
        process.setReadChannel(QProcess::StandardError);
    }
    process.setWorkingDirectory(m_dir.path());
    connect(&process, &QProcess::readyRead, this,
            [&] { output += QString::fromLocal8Bit(process.readAll()); });
    process.start(QStringLiteral(DALMIX_PROGRAM), arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

void TestCommandOptions::printsAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage:";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "--version";
    QTest::newRow("--help names the profile argument")
        << QStringList{"--help"} << 0 << "The profile file (.zepdx3) to open.";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "dalmix3 " DALMIX_FILE_VERSION;
    QTest::newRow("--version before a profile")
        << QStringList{"--version", "Scale.zepdx3"} << 0 << DALMIX_FILE_VERSION;
    QTest::newRow("an unknown option")
        << QStringList{"--frobnicate"} << 1 << "Unknown option 'frobnicate'.";
    QTest::newRow("an unknown option before a profile")
        << QStringList{"-x", "Scale.zepdx3"} << 1 << "Unknown option 'x'.";
    QTest::newRow("a long option with one dash")
        << QStringList{"-frobnicate"} << 1 << "Unknown option 'frobnicate'.";
    QTest::newRow("Qt's -platform before --version")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << DALMIX_FILE_VERSION;
    QTest::newRow("Qt's -style= before --help")
        << QStringList{"-style=fusion", "-reverse", "--help"} << 0 << "Usage:";
    QTest::newRow("Qt's option without its value")
        << QStringList{"-stylesheet"} << 1 << "Missing value after '-stylesheet'.";
    for (const char *option : {"-platform <", "-display <", "-style <", "-stylesheet <",
                               "-reverse ", "-qwindowgeometry <", "-platformtheme <"}) {
        QTest::newRow(qPrintable(QStringLiteral("--help-all lists %1").arg(option)))
            << QStringList{"--help-all"} << 0 << QString::fromLatin1(option);
    }
}

// Prints, ends by itself with the status, and neither opens a window (its event loop would
// keep the program running) nor writes the settings.
void TestCommandOptions::printsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    QDir(m_config).removeRecursively();

    QProcess process;
    QString output;
    Start(process, arguments, output);
    QVERIFY2(process.waitForFinished(RunWaitMs), qPrintable(output));
    output += QString::fromLocal8Bit(process.readAll());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(says), qPrintable(output));
    QCOMPARE(process.exitCode(), status);
#ifndef Q_OS_WIN
    QVERIFY2(!QFileInfo::exists(m_config), "the settings were written");
#endif
}

void TestCommandOptions::opensTheProfile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("afterDashes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("qtOptions");
    QTest::newRow("a profile") << "Scale.zepdx3" << false << true << QStringList();
    QTest::newRow("a name starting with a dash, after --")
        << "-Scale.zepdx3" << true << true << QStringList();
    QTest::newRow("a missing profile") << "Missing.zepdx3" << false << false << QStringList();
    QTest::newRow("a folder named as a profile")
        << "Folder.zepdx3" << false << false << QStringList();
    QTest::newRow("after Qt's options")
        << "Scale.zepdx3" << false << true
        << QStringList{"-platform",        "offscreen",     "-style",         "fusion", "-reverse",
                       "-qwindowgeometry", "900x600+10+10", "--qwindowtitle", "Scale"};
}

// The profile loads, or the load fails as any failed load does, with the program still
// running for the user.
void TestCommandOptions::opensTheProfile()
{
    QFETCH(QString, name);
    QFETCH(bool, afterDashes);
    QFETCH(bool, loads);
    QFETCH(QStringList, qtOptions);
    const QString path = m_dir.filePath(name);
    if (name.startsWith(QLatin1String("Folder")))
        QVERIFY(QDir().mkpath(path));
    else if (loads) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(ProfileImage()) > 0);
    }

    QProcess process;
    QString output;
    QStringList arguments{name};
    if (afterDashes)
        arguments.prepend(QStringLiteral("--"));
    arguments = qtOptions + arguments;
    Start(process, arguments, output);
    const QString line = loads ? LoadedLine : FailedLine;
    const bool reached = QTest::qWaitFor(
        [&] {
            return !LineAfter(output, line).isNull() || process.state() == QProcess::NotRunning;
        },
        RunWaitMs);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(reached && running, qPrintable(output));
    QVERIFY2(LineAfter(output, line).contains(name), qPrintable(output));
}

void TestCommandOptions::Run(const QStringList &arguments, const QProcessEnvironment &extra,
                             QString &output, int &status)
{
    QProcess process;
    Start(process, arguments, output, extra);
    QVERIFY2(process.waitForFinished(RunWaitMs), qPrintable(output));
    output += QString::fromLocal8Bit(process.readAll());
    // Ended by itself, not aborted by Qt for want of a display.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(output));
    status = process.exitCode();
}

namespace {
// Over ssh, on a console or in a script: no display and Qt's own choice of platform.
QProcessEnvironment NoDisplay()
{
    QProcessEnvironment environment;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.insert(QString::fromLatin1(name), QString());
    return environment;
}
} // namespace

void TestCommandOptions::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "The profile file (.zepdx3) to open.";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "dalmix3 " DALMIX_FILE_VERSION;
    QTest::newRow("an unknown option")
        << QStringList{"--frobnicate"} << 1 << "dalmix3: Unknown option 'frobnicate'.";
    QTest::newRow("a profile") << QStringList{"Scale.zepdx3"} << 1 << "dalmix3: " + NoDisplayLine;
    QTest::newRow("nothing") << QStringList() << 1 << "dalmix3: " + NoDisplayLine;
}

// What needs no window prints as with a display; a start that opens the window says in one
// line that it cannot, and ends with status 1.
void TestCommandOptions::withoutDisplay()
{
#ifdef Q_OS_WIN
    QSKIP("Windows always has its desktop");
#endif
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    QDir(m_config).removeRecursively();

    QString output;
    int exitCode = -1;
    Run(arguments, NoDisplay(), output, exitCode);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(output.contains(says), qPrintable(output));
    QCOMPARE(exitCode, status);
    if (status != 0)
        QCOMPARE(output.trimmed().count(QLatin1Char('\n')), 0);
    QVERIFY2(!QFileInfo::exists(m_config), "the settings were written");
}

void TestCommandOptions::platformFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QProcessEnvironment>("environment");
    QTest::addColumn<QString>("says");
    QProcessEnvironment bogus = NoDisplay();
    bogus.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("bogus"));
    const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"bogus\"");
    QTest::newRow("an unknown platform") << QStringList() << bogus << notFound;
    QTest::newRow("an unknown -platform")
        << QStringList{"-platform", "bogus"} << NoDisplay() << notFound;
    QProcessEnvironment unreachable = NoDisplay();
    unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
    QTest::newRow("a display that does not answer")
        << QStringList() << unreachable << "dalmix3: " + NoDisplayLine;
    QTest::newRow("a -display that does not answer")
        << QStringList{"-display", ":4711"} << NoDisplay() << "dalmix3: " + NoDisplayLine;
}

// A platform that cannot start for any other reason than a display out of reach is told in
// Qt's own words, and the program ends with status 1 all the same.
void TestCommandOptions::platformFails()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has one platform, always with its desktop");
#endif
    QFETCH(QStringList, arguments);
    QFETCH(QProcessEnvironment, environment);
    QFETCH(QString, says);

    QString output;
    int exitCode = -1;
    Run(arguments, environment, output, exitCode);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(output.contains(says), qPrintable(output));
    QCOMPARE(exitCode, 1);
    if (!says.endsWith(NoDisplayLine))
        QVERIFY2(!output.contains(NoDisplayLine), qPrintable(output));
}

void TestCommandOptions::outputNotWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("--help-all") << QStringList{"--help-all"};
    QTest::newRow("--version") << QStringList{"--version"};
}

// The text sent to a full device is not written: a script learns it from the status and a
// line on the error output.
void TestCommandOptions::outputNotWritten()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no full device to write to");
#endif
    QFETCH(QStringList, arguments);
    m_outputFile = QStringLiteral("/dev/full");
    QString errors;
    int exitCode = -1;
    Run(arguments, QProcessEnvironment(), errors, exitCode);
    m_outputFile.clear();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(exitCode, 1);
    QVERIFY2(errors.contains(QStringLiteral("dalmix3: Cannot write the output: ")
                             + qt_error_string(ENOSPC)),
             qPrintable(errors));
}

void TestCommandOptions::inEnglishWhateverStored_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QStringList{"Usage:", "The profile file (.zepdx3) to open.",
                                           "Displays version information."};
    QTest::newRow("an unknown option")
        << QStringList{"--frobnicate"} << 1 << QStringList{"Unknown option 'frobnicate'."};
#ifndef Q_OS_WIN
    QTest::newRow("no display") << QStringList{"Scale.zepdx3"} << 1 << QStringList{NoDisplayLine};
#endif
}

// Polish chosen in an earlier run: the window starts in English all the same, and so does what
// the command line prints, with no debug line unless one is asked for; the stored choice stays.
void TestCommandOptions::inEnglishWhateverStored()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, says);
    QDir(m_config).removeRecursively();
    // The program's own store, at the location the program reads.
    const QByteArray testConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    OpenSettings()->setValue(SettingsKey::AppLanguage, LanguagePolish);
    // The program reads its translations below its working folder.
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("translation"))));
    const QString translation = QStringLiteral("translation/DXT_pl.qm");
    QFile::remove(m_dir.filePath(translation));
    QVERIFY(QFile::copy(translation, m_dir.filePath(translation)));

    QProcessEnvironment environment = NoDisplay();
    // The user's own start: no logging rules of the test's.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QString());
    QString output;
    int exitCode = -1;
    Run(arguments, environment, output, exitCode);
    const int stored = OpenSettings()->value(SettingsKey::AppLanguage).toInt();
    // On Windows the store is the registry, shared with the next tests.
    OpenSettings()->remove(SettingsKey::AppLanguage);
    qputenv("XDG_CONFIG_HOME", testConfig);
    for (const QString &text : says)
        QVERIFY2(output.contains(text), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Translation loaded")), qPrintable(output));
    QCOMPARE(exitCode, status);
    QCOMPARE(stored, int(LanguagePolish));
}

QTEST_MAIN(TestCommandOptions)
#include "tst_commandoptions.moc"
