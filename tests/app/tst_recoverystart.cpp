#include "recoveryfixture.h"

// The start's question among the other things of the start: a profile named on the command
// line, a signal that ends the program while it asks.
class TestRecoveryStart : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void commandLineFileOpensAfterTheQuestion();
};

void TestRecoveryStart::commandLineFileOpensAfterTheQuestion()
{
    {
        WindowMain window;
        window.show();
        LoadOwnProfile(window, ProfilePath(QStringLiteral("left.zepdx3")));
        ChangeName(window, QStringLiteral("Left behind"));
    }
    const QString named = ProfilePath(QStringLiteral("named.zepdx3"));
    QVERIFY(WriteProfile(named, 1));

    WindowMain window;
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

QTEST_MAIN(TestRecoveryStart)
#include "tst_recoverystart.moc"
