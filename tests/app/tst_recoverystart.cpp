#include "recoveryfixture.h"

#ifdef Q_OS_UNIX
#include <csignal>
#endif

#include "app/quitonsignal.h"

namespace {

// The copy of this test program that a signal ends while it asks.
const char *const AskedVariable = "DALMIX_RECOVERY_CHILD";
const QString AskingLine = QStringLiteral("Asking about ");

} // namespace

// The start's question among the other things of the start: a profile named on the command
// line, a signal that ends the program while it asks.
class TestRecoveryStart : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void commandLineFileOpensAfterTheQuestion();
    void recoveredChangesKeepTheNamedFileOut();
    void childAskedAtStart();
    void signalDuringTheQuestionKeepsTheFile_data();
    void signalDuringTheQuestionKeepsTheFile();
};

void TestRecoveryStart::commandLineFileOpensAfterTheQuestion()
{
    {
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, ProfilePath(QStringLiteral("left.zepdx3")));
        ChangeName(window, QStringLiteral("Left behind"));
    }
    const QString named = ProfilePath(QStringLiteral("named.zepdx3"));
    QVERIFY(WriteProfile(named, 1));

    WindowMain window(TestStore());
    int pageWhenAsked = -1;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        pageWhenAsked = Page(window);
        QTest::mouseClick(Child<QPushButton>(question, "btnNeutral"), Qt::LeftButton);
    });
    StartWindow(window);
    window.OpenFileLater(named);
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QCOMPARE(pageWhenAsked, 0);
    QCOMPARE(Editor(window)->protocol.filePath, named);
    QCOMPARE(RecoveryFiles().size(), 1);
}

void TestRecoveryStart::recoveredChangesKeepTheNamedFileOut()
{
    LeaveChangesBehind(QStringLiteral("left.zepdx3"), QStringLiteral("Left behind"));
    const QString named = ProfilePath(QStringLiteral("named.zepdx3"));
    QVERIFY(WriteProfile(named, 1));

    // As the program starts with a file named: on the editor page.
    WindowMain window(TestStore(), nullptr, WindowMain::Start::Editor);
    QString loadedWhenAsked = QStringLiteral("(not asked)");
    bool askedAgain = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        loadedWhenAsked = Editor(window)->protocol.filePath;
        AnswerNext<DialogQuestion>(&window, [&askedAgain](DialogQuestion *again) {
            askedAgain = true;
            again->Neutral();
        });
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    StartWindow(window);
    window.OpenFileLater(named);
    QTRY_VERIFY_WITH_TIMEOUT(!LastToast(window).isEmpty(), LongWaitMs);
    QTRY_VERIFY(!window.IsBusy());
    // Asked before anything was loaded; the recovered changes stay, the named file does not
    // come over them, and no second question asks about it.
    QCOMPARE(loadedWhenAsked, QString());
    QCOMPARE(Editor(window)->protocol.commonData.name, QStringLiteral("Left behind"));
    QVERIFY(Editor(window)->protocol.filePath != named);
    QVERIFY(!askedAgain);
    QCOMPARE(LastToast(window),
             QStringLiteral(
                 "named.zepdx3 was not opened: the recovered changes are in the editor."));
    QVERIFY(window.isWindowModified());
}

void TestRecoveryStart::childAskedAtStart()
{
    if (!qEnvironmentVariableIsSet(AskedVariable))
        QSKIP(
            "the copy that a signal ends while it asks, which signalDuringTheQuestionKeepsTheFile "
            "starts");
    // As the program has it.
    const QuitOnSignal quitOnSignal;
    WindowMain window(TestStore());
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
        asked = true;
        std::printf("%s%s\n", qPrintable(AskingLine),
                    qPrintable(Child<QLabel>(question, "label")->text()));
        std::fflush(stdout);
    });
    StartWindow(window);
    QTRY_VERIFY_WITH_TIMEOUT(asked, LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window.IsBusy(), LongWaitMs * 2);
}

void TestRecoveryStart::signalDuringTheQuestionKeepsTheFile_data()
{
    QTest::addColumn<int>("signalNumber");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM (a log-off)") << int(SIGTERM);
    QTest::newRow("SIGHUP (a closed terminal)") << int(SIGHUP);
#endif
}

void TestRecoveryStart::signalDuringTheQuestionKeepsTheFile()
{
#ifndef Q_OS_UNIX
    QSKIP("the signals of a log-off are POSIX signals");
#else
    QFETCH(int, signalNumber);
    LeaveChangesBehind(QStringLiteral("signal.zepdx3"), QStringLiteral("Left behind"));
    const QStringList before = RecoveryFiles();
    QCOMPARE(before.size(), 1);

    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(AskedVariable), QStringLiteral("1"));
    ChildCopy copy(QStringLiteral("childAskedAtStart"), environment);
    QVERIFY2(copy.WaitForLine(AskingLine), qPrintable(copy.Output()));
    QCOMPARE(::kill(pid_t(copy.ProcessId()), signalNumber), 0);
    QVERIFY2(copy.WaitForEnd(), qPrintable(copy.Output()));
    QVERIFY2(copy.Passed(QStringLiteral("TestRecoveryStart::childAskedAtStart()")),
             qPrintable(copy.Output()));
    // Nobody answered: the file waits for the next start.
    QCOMPARE(RecoveryFiles(), before);
#endif
}

QTEST_MAIN(TestRecoveryStart)
#include "tst_recoverystart.moc"
