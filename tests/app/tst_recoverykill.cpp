#include "recoveryfixture.h"

// Unsaved edits survive a copy that does not end cleanly (killed, its display lost): its
// recovery copy is offered at the next start.
class TestRecoveryKill : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void childKeepsUnsavedEdits();
    void killedCopyLeavesItsEditsToRecover_data();
    void killedCopyLeavesItsEditsToRecover();
};

void TestRecoveryKill::childKeepsUnsavedEdits()
{
    RunEditingCopy();
}

void TestRecoveryKill::killedCopyLeavesItsEditsToRecover_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("killed (SIGKILL, TerminateProcess)") << "kill";
#ifdef Q_OS_UNIX
    QTest::newRow("its X server killed") << "display";
#endif
}

void TestRecoveryKill::killedCopyLeavesItsEditsToRecover()
{
    QFETCH(QString, end);
    const QString path = ProfilePath(QStringLiteral("killed.zepdx3"));
    QVERIFY(WriteProfile(path, 0));
    {
        QProcessEnvironment extra;
#ifdef Q_OS_UNIX
        PrivateXServer server;
        if (end == QLatin1String("display")) {
            if (server.Display().isEmpty())
                QSKIP("no Xvfb to start");
            extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            extra.insert(QStringLiteral("DISPLAY"), server.Display());
            // The X platform's keyboard library reads past its strings, which the strict
            // check reports, and an X connection that breaks ends the program without its
            // teardown.
            extra.insert(QStringLiteral("ASAN_OPTIONS"),
                         qEnvironmentVariable("ASAN_OPTIONS")
                             + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
        }
#endif
        EditingCopy copy(path, extra);
        QVERIFY2(copy.WaitUntilKept(), qPrintable(copy.Output()));
#ifdef Q_OS_UNIX
        if (end == QLatin1String("display")) {
            server.Kill();
            QVERIFY2(copy.WaitForEnd(), qPrintable(copy.Output()));
        }
#endif
        copy.End();
        QVERIFY2(QFile::exists(copy.RecoveryFile()), qPrintable(copy.Output()));
    }

    WindowMain window(TestStore());
    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    // Named by its file, as the user knows it.
    QVERIFY2(message.startsWith(
                 QStringLiteral("Recover the unsaved changes of killed.zepdx3 from ")),
             qPrintable(message));

    const Protocol expected = EditedProfile(path);
    const Protocol &recovered = Editor(window)->protocol;
    QCOMPARE(recovered.ToByteArray().size(), Protocol::ImageSize);
    QCOMPARE(recovered.ToByteArray(), expected.ToByteArray());
    QCOMPARE(recovered.commonData.name, ChildName);
    QVERIFY(recovered == expected);
    // Unsaved: marked, the close question asks, Save As proposes the file it came from.
    QCOMPARE(ShownTitle(window), Marked);
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
        asked = true;
        QTest::mouseClick(Child<QPushButton>(question, "btnNeutral"), Qt::LeftButton);
    });
    QVERIFY(!window.close());
    QVERIFY(asked);
    QString proposed;
    AnswerModal<QFileDialog>(&window, [&proposed](QFileDialog *dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QVERIFY(!window.Documents().SaveProfileAs());
    QCOMPARE(QFileInfo(proposed).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    // This copy keeps it from now on, in one file.
    QTRY_COMPARE(RecoveryFiles().size(), 1);
}

QTEST_MAIN(TestRecoveryKill)
#include "tst_recoverykill.moc"
