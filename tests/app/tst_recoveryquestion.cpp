#include "recoveryfixture.h"

// The start's question about the unsaved changes that copies left behind: what it says, and
// what each of its answers does with the recovery files.
class TestRecoveryQuestion : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void laterKeepsAndDiscardRemoves_data();
    void laterKeepsAndDiscardRemoves();
};

void TestRecoveryQuestion::laterKeepsAndDiscardRemoves_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Later") << "btnNeutral" << true;
    QTest::newRow("Discard") << "btnNegative" << false;
    QTest::newRow("the question's close button") << "close" << true;
}

void TestRecoveryQuestion::laterKeepsAndDiscardRemoves()
{
    QFETCH(QString, button);
    QFETCH(bool, kept);
    {
        // A copy that ends without a clean close: its destruction keeps the unsaved edit.
        WindowMain window;
        window.show();
        LoadOwnProfile(window, ProfilePath(QStringLiteral("later.zepdx3")));
        ChangeName(window, QStringLiteral("Left behind"));
    }
    QCOMPARE(RecoveryFiles().size(), 1);

    WindowMain window;
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        asked = true;
        QWidget *host = window.GetOverlayComponent()->Overlay();
        QTest::mouseClick(button == QLatin1String("close")
                              ? Child<QAbstractButton>(host, "btnClose")
                              : Child<QAbstractButton>(question, qPrintable(button)),
                          Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_VERIFY(asked);
    QTRY_VERIFY(!window.IsBusy());
    QCOMPARE(Page(window), 0);
    QCOMPARE(RecoveryFiles().size(), kept ? 1 : 0);
    QVERIFY(!window.isWindowModified());
}

QTEST_MAIN(TestRecoveryQuestion)
#include "tst_recoveryquestion.moc"
