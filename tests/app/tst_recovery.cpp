#include "recoveryfixture.h"

#ifdef DALMIX_QT_GUI_PRIVATE
#include <QtGui/private/qguiapplication_p.h>
#endif

#include <cerrno>

#include <QLabel>

#include "app/recoverykeeper.h"
#include "support/toastshown.h"
#include "support/when.h"
#include "ui/toast.h"

namespace {

// The copy of this test program that cannot write its recovery file: the profile it opens.
const char *const CannotWriteVariable = "DALMIX_RECOVERY_CHILD_CANNOT_WRITE";
// The system's own words for why it cannot write, which its toast names.
const char *const CauseVariable = "DALMIX_RECOVERY_CHILD_CAUSE";

} // namespace

// The copy of the unsaved changes is written at once before the end, goes with a clean end,
// and its failure loses no edit; the title shows the unsaved state.
class TestRecovery : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init();
    void keptAtOnceBeforeTheEnd_data();
    void keptAtOnceBeforeTheEnd();
    void cleanEndsLeaveNoRecoveryFile_data();
    void cleanEndsLeaveNoRecoveryFile();
    void childThatCannotWrite();
    void failedWriteKeepsTheEdit_data();
    void failedWriteKeepsTheEdit();
    void titleShowsUnsavedExactlyWhenCloseAsks();
};

void TestRecovery::init()
{
    if (!qEnvironmentVariableIsSet(CannotWriteVariable))
        CleanStart();
}

void TestRecovery::keptAtOnceBeforeTheEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the end of the session") << "session";
    QTest::newRow("a send") << "send";
}

void TestRecovery::keptAtOnceBeforeTheEnd()
{
    QFETCH(QString, end);
    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath(QStringLiteral("atonce.zepdx3")));
    // Long before the copy would be written by itself.
    ChangeName(window, QStringLiteral("Kept at once"));
    const QString file = window.Recovery().Store().FilePath();
    if (end == QLatin1String("session")) {
#ifndef DALMIX_QT_GUI_PRIVATE
        QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#else
        AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) {
            QTest::mouseClick(Child<QPushButton>(question, "btnNeutral"), Qt::LeftButton);
        });
        QTest::ignoreMessage(
            QtInfoMsg, "The end of the session is held back: The profile has unsaved changes.");
        // The system waits for the answer, and may end the program at any moment after it.
        QGuiApplicationPrivate::instance()->commitData();
        QVERIFY(QFile::exists(file));
        QTRY_VERIFY(!window.IsBusy());
#endif
    } else {
        bool kept = false;
        AnswerNext<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog) {
            window.Recovery().Store().WaitForWrites();
            kept = QFile::exists(file);
            dialog->Neutral();
        });
        QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
        QVERIFY(kept);
    }
    RecoveryRecord record;
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(RecoveryRecord::FromBytes(written.readAll(), record, nullptr));
    Protocol kept(DeviceType::Unset, false);
    QVERIFY(record.Restore(kept));
    QCOMPARE(kept.commonData.name, QStringLiteral("Kept at once"));
}

void TestRecovery::cleanEndsLeaveNoRecoveryFile_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("saved") << "save";
    QTest::newRow("discarded at the close") << "discard";
    QTest::newRow("all undone") << "undo";
}

void TestRecovery::cleanEndsLeaveNoRecoveryFile()
{
    QFETCH(QString, end);
    const QString path = ProfilePath(QStringLiteral("clean.zepdx3"));
    {
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, path);
        QVERIFY(Activate(window));
        TypeInto(window, "ledName", QStringLiteral("Soon gone"));
        QTRY_VERIFY_WITH_TIMEOUT(!RecoveryFiles().isEmpty(), KeptMs);

        if (end == QLatin1String("save")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (end == QLatin1String("discard")) {
            AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) {
                QTest::mouseClick(Child<QPushButton>(question, "btnNegative"), Qt::LeftButton);
            });
            QTest::mouseClick(Child<QToolButton>(&window, "btnClose"), Qt::LeftButton);
            QVERIFY(!window.isVisible());
        } else {
            // Leaving the field ends its change; the Edit menu's Undo takes it back.
            Child<QWidget>(Editor(window), "twdDataList")->setFocus();
            window.findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
            QVERIFY(!window.isWindowModified());
        }
        QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles().isEmpty(), KeptMs);
    }
    QVERIFY(RecoveryFiles().isEmpty());
}

void TestRecovery::childThatCannotWrite()
{
    const QString path = qEnvironmentVariable(CannotWriteVariable);
    if (path.isEmpty())
        QSKIP("the copy that cannot write, which failedWriteKeepsTheEdit starts");
    WindowMain window(TestStore());
    ShowProfileFile(window, path);
    ChangeName(window, QStringLiteral("Not lost"));
    window.Recovery().KeepNow(true);
    QVERIFY(!QFile::exists(window.Recovery().Store().FilePath()));
    // Told in the window, once.
    const QString told = QStringLiteral("The unsaved changes cannot be kept for recovery: ");
    const auto toldCount = [&window, &told] {
        const QStringList texts = ToastTexts(window);
        return int(std::count_if(texts.cbegin(), texts.cend(),
                                 [&told](const QString &text) { return text.startsWith(told); }));
    };
    QTRY_COMPARE(toldCount(), 1);
    const Toast *toast = nullptr;
    for (const Toast *shown : window.Toaster()->Toasts()) {
        if (shown->Text().startsWith(told))
            toast = shown;
    }
    QVERIFY(toast);
    // The reason is the system's own, and the toast shows all of it.
    const QString cause = qEnvironmentVariable(CauseVariable);
    QVERIFY2(toast->Text().contains(cause), qPrintable(toast->Text()));
    QVERIFY2(!toast->Text().contains(QStringLiteral("nknown error")), qPrintable(toast->Text()));
    QTRY_VERIFY2(ToastShownWhole(toast, window.Toaster()), qPrintable(toast->Text()));
    QCOMPARE(Editor(window)->protocol.commonData.name, QStringLiteral("Not lost"));
    QVERIFY(window.isWindowModified());
    ChangeName(window, QStringLiteral("Still editing"));
    QCOMPARE(Editor(window)->protocol.commonData.name, QStringLiteral("Still editing"));
    window.Recovery().KeepNow(true);
    // The store's word comes as a posted event: delivered by now if it came.
    QCoreApplication::processEvents();
    QCOMPARE(toldCount(), 1);
}

void TestRecovery::failedWriteKeepsTheEdit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("cause");
    // Files stop at 512 bytes; a profile's record is larger.
    QTest::newRow("full disk") << "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""
                               << qt_error_string(EFBIG);
    // Read-only even for root, as tests in CI run: a mount of the folder of its own.
    QTest::newRow("read-only data folder")
        << "mkdir -p \"$RECOVERY\" && mount --bind \"$RECOVERY\" \"$RECOVERY\""
           " && mount -o remount,ro,bind \"$RECOVERY\" && exec \"$0\" \"$@\""
        << QString();
}

void TestRecovery::failedWriteKeepsTheEdit()
{
#ifndef Q_OS_UNIX
    QSKIP("a size limit and a mount of its own are POSIX means");
#else
    QFETCH(QString, command);
    QFETCH(QString, cause);
    const bool mounted = command.contains(QLatin1String("mount"));
    if (mounted
        && QProcess::execute(QStringLiteral("unshare"),
                             {QStringLiteral("--mount"), QStringLiteral("true")})
               != 0)
        QSKIP("no mount namespace of its own for a read-only folder");
    const QString path = ProfilePath(QStringLiteral("cannotwrite.zepdx3"));
    QVERIFY(WriteProfile(path, 0));
    // A fresh process rather than a fork: the window's jobs need the pool threads that a fork
    // leaves behind.
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(CannotWriteVariable), path);
    environment.insert(QString::fromLatin1(CauseVariable), cause);
    environment.insert(QStringLiteral("RECOVERY"), Platform::recoveryFolder());
    QStringList shell = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), command};
    if (mounted)
        shell = QStringList{QStringLiteral("unshare"), QStringLiteral("--mount")} + shell;
    ChildCopy copy(QStringLiteral("childThatCannotWrite"), environment, shell);
    QVERIFY(copy.WaitForEnd());
    const QString output = copy.Output();
    QVERIFY2(copy.Passed(QStringLiteral("TestRecovery::childThatCannotWrite()")),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Cannot keep a recovery copy")), qPrintable(output));
    QVERIFY(RecoveryFiles().isEmpty());
#endif
}

void TestRecovery::titleShowsUnsavedExactlyWhenCloseAsks()
{
    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    QCOMPARE(ShownTitle(window), Unmarked);
    LoadOwnProfile(window, ProfilePath(QStringLiteral("title.zepdx3")));
    QVERIFY(Activate(window));
    auto *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
    auto *redo = window.findChild<QAction *>(QStringLiteral("actionRedo"));
    auto *list = Child<QWidget>(Editor(window), "twdDataList");

    // Each step, and whether the close question asks after it.
    const QVector<QPair<std::function<void()>, bool>> steps = {
        {[] {}, false},
        {[&] { TypeInto(window, "ledName", QStringLiteral("Typed")); }, true},
        {[&] { list->setFocus(); }, true},
        {[&] { undo->trigger(); }, false},
        {[&] { redo->trigger(); }, true},
        {[&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); }, false},
    };
    for (int step = 0; step < steps.size(); ++step) {
        steps.at(step).first();
        const bool unsaved = steps.at(step).second;
        QCOMPARE(ShownTitle(window), unsaved ? Marked : Unmarked);
        // The close question, cancelled: asked exactly when marked. The answer waits no
        // longer than the step.
        QObject answering;
        bool asked = false;
        const auto question = [&window]() -> DialogQuestion * {
            WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
            auto *dialog = overlay ? qobject_cast<DialogQuestion *>(overlay->Content()) : nullptr;
            return dialog && !dialog->IsFinished() && !overlay->IsAnimating() ? dialog : nullptr;
        };
        When(
            &answering, [&question] { return question() != nullptr; },
            [&] {
                asked = true;
                QTest::mouseClick(Child<QPushButton>(question(), "btnNeutral"), Qt::LeftButton);
            });
        QCloseEvent event;
        QCoreApplication::sendEvent(&window, &event);
        QCOMPARE(asked, unsaved);
        QCOMPARE(event.isAccepted(), !unsaved);
        QCOMPARE(ShownTitle(window), unsaved ? Marked : Unmarked);
    }
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
