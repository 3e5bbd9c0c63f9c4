#include "windowmainfixture.h"

#include "support/programlog.h"
#include "support/storedsettings.h"

namespace {
constexpr int RunWaitMs = 60000;
const QString ProfileLine = QStringLiteral("Profile loaded from ");
const QString ProfileName = QStringLiteral("Scale 1.5.zepdx3");

// How the profile's path reaches the program: whole, as the file type's open command gets it
// from Explorer (with "\" between folders on Windows), or relative to the folder the program
// was started in, as typed in a terminal.
QString PathAs(bool relative, const QString &path)
{
    return relative ? QFileInfo(path).fileName() : QDir::toNativeSeparators(path);
}
} // namespace

// A profile named on the command line: the folder it came from becomes the last folder, in
// which the next new profile's Save As starts.
class TestCommandLine : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { OpenSettings()->clear(); }
    void fileTypeCommandKeepsTheFolder_data();
    void fileTypeCommandKeepsTheFolder();
    void nextNewProfileIsSavedBesideIt_data();
    void nextNewProfileIsSavedBesideIt();

private:
    QString m_folder;
    QString m_profile;
};

void TestCommandLine::initTestCase()
{
    InitFixture();
    m_folder = ProfilePath(QStringLiteral("Profiles of the plant"));
    QVERIFY(QDir().mkpath(m_folder));
    m_profile = m_folder + QLatin1Char('/') + ProfileName;
    QVERIFY(WriteProfile(m_profile, 0));
}

void TestCommandLine::fileTypeCommandKeepsTheFolder_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("the file type's open command") << false;
    QTest::newRow("relative to the working folder") << true;
}

void TestCommandLine::fileTypeCommandKeepsTheFolder()
{
    QFETCH(bool, relative);
    const QString argument = PathAs(relative, m_profile);
    const QString program = QDir::toNativeSeparators(QStringLiteral(DALMIX_PROGRAM));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("dalmix.*.debug=true"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_folder);
    process.setProgram(program);
#ifdef Q_OS_WIN
    // Byte for byte what the installer registers, "…\dalmix3.exe" "%1", with the path in.
    // CreateProcessW may write into the command line: a buffer of the test's own.
    QString command = QStringLiteral("\"%1\" \"%2\"").arg(program, argument);
    process.setCreateProcessArgumentsModifier([&command](QProcess::CreateProcessArguments *call) {
        call->arguments = reinterpret_cast<wchar_t *>(command.data());
    });
#else
    // The desktop entry's "dalmix3 %f".
    process.setArguments({argument});
#endif
    QString output;
    connect(&process, &QProcess::readyRead, this,
            [&] { output += QString::fromLocal8Bit(process.readAll()); });
    process.start();
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    // Ended once the folder is in the store, whatever the program has logged by then.
    const bool settled = QTest::qWaitFor(
        [&] {
            return (!LineAfter(output, ProfileLine).isNull() && TestStore().LastPath() == m_folder)
                   || process.state() == QProcess::NotRunning;
        },
        RunWaitMs);
    process.kill();
    process.waitForFinished();
    QVERIFY2(settled && !LineAfter(output, ProfileLine).isNull(), qPrintable(output));

    QCOMPARE(TestStore().LastPath(), m_folder);
}

void TestCommandLine::nextNewProfileIsSavedBesideIt_data()
{
    fileTypeCommandKeepsTheFolder_data();
}

void TestCommandLine::nextNewProfileIsSavedBesideIt()
{
    QFETCH(bool, relative);
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(m_folder);
    const auto restore = qScopeGuard([&workingFolder] { QDir::setCurrent(workingFolder); });

    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.ShowWindow();
    window.OpenFileLater(PathAs(relative, m_profile));
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QCOMPARE(Editor(window)->protocol.filePath, m_profile);

    // File > New, an own profile of the first device type.
    AnswerNext<DialogNewProtocol>(&window, [](DialogNewProtocol *dialog) {
        Child<QToolButton>(dialog, "btnCreate")->click();
        Child<QTableWidget>(dialog, "twdDevices")->selectRow(0);
        Child<QPushButton>(dialog, "btnAccept")->click();
    });
    window.findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
    QVERIFY(Editor(window)->protocol.filePath.isEmpty());
    ChangeName(window, QStringLiteral("Line 2"));

    QString proposed;
    AnswerModal<QFileDialog>(&window, [&proposed](QFileDialog *dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QVERIFY(!window.Documents().SaveProfileAs());
    QCOMPARE(proposed, m_folder + QStringLiteral("/Line 2 - profile.zepdx3"));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
