#include "recoveryfixture.h"

// Two copies at once keep a recovery file each; a running copy's file is never offered.
class TestRecoveryTwoCopies : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void childKeepsUnsavedEdits();
    void twoCopiesKeepTheirOwn();
};

void TestRecoveryTwoCopies::childKeepsUnsavedEdits()
{
    RunEditingCopy();
}

void TestRecoveryTwoCopies::twoCopiesKeepTheirOwn()
{
    const QString theirs = ProfilePath(QStringLiteral("theirs.zepdx3"));
    QVERIFY(WriteProfile(theirs, 0));
    EditingCopy copy(theirs);
    QVERIFY2(copy.WaitUntilKept(), qPrintable(copy.Output()));

    WindowMain window(TestStore());
    bool asked = false;
    StartNotingQuestion(window, asked);
    // The running copy's file is not offered: the profile given opens without a question.
    QVERIFY(WriteProfile(ProfilePath(QStringLiteral("mine.zepdx3")), 0));
    window.OpenFileLater(ProfilePath(QStringLiteral("mine.zepdx3")));
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QVERIFY(!asked);
    ChangeName(window, QStringLiteral("Mine"));
    window.Recovery().KeepNow(true);
    const QString mine = window.Recovery().Store().FilePath();
    QVERIFY(QFile::exists(mine));
    QVERIFY(QFile::exists(copy.RecoveryFile()));
    QVERIFY(QFileInfo(mine) != QFileInfo(copy.RecoveryFile()));
    QCOMPARE(RecoveryFiles().size(), 2);

    // Once it is gone, its file is the next start's to offer.
    copy.End();
    WindowMain next(TestStore());
    QString message;
    AnswerNext<DialogQuestion>(&next, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        question->Neutral();
    });
    StartWindow(next);
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), LongWaitMs);
    QVERIFY2(message.contains(QStringLiteral("theirs.zepdx3")), qPrintable(message));
    QVERIFY(QFile::exists(mine));
}

QTEST_MAIN(TestRecoveryTwoCopies)
#include "tst_recoverytwocopies.moc"
