#include "recoveryfixture.h"

#include "model/predefinedprofiles.h"

// A recovery file that does not hold a whole record of this program is set aside with the
// reason, never offered again.
class TestRecoveryHostile : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void hostileRecoveryFileIsRefused_data();
    void hostileRecoveryFileIsRefused();
};

void TestRecoveryHostile::hostileRecoveryFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    Protocol profile(0, false);
    profile.commonData.name = QStringLiteral("Hostile");
    const QByteArray valid =
        RecoveryRecord::FromProfile(profile, QDateTime::currentDateTimeUtc()).ToBytes();
    QByteArray flipped = valid;
    flipped[valid.size() / 2] = char(flipped.at(valid.size() / 2) ^ 0x20);
    QByteArray otherVersion = valid;
    otherVersion[16] = 2;
    RecoveryRecord noProfile;
    noProfile.document = QByteArrayLiteral("ZEPT-DX-3 but nothing of a profile after it");
    noProfile.time = QDateTime::currentDateTimeUtc();
    QFile builtIn(PredefinedProfiles::At(0).second);
    QVERIFY(builtIn.open(QIODevice::ReadOnly));

    QTest::newRow("cut in half") << valid.left(valid.size() / 2) << "the file is incomplete";
    QTest::newRow("cut before its checksum") << valid.chopped(1) << "the file is incomplete";
    QTest::newRow("one byte changed") << flipped << "the file is damaged";
    QTest::newRow("another version")
        << otherVersion << "the file was written by another version of the program";
    QTest::newRow("a profile file") << builtIn.readAll() << "the file is damaged";
    QTest::newRow("no profile inside") << noProfile.ToBytes() << "the profile in it does not load";
}

void TestRecoveryHostile::hostileRecoveryFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(Platform::recoveryFolder()));
    const QString path = QDir(Platform::recoveryFolder())
                             .filePath(QStringLiteral("hostile") + RecoveryStore::FileSuffix);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    {
        WindowMain window(TestStore());
        QString message;
        AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
            message = Child<QLabel>(question, "label")->text();
            QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
        });
        StartWindow(window);
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), LongWaitMs);
        QTRY_VERIFY(!window.IsBusy());
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("set aside")), qPrintable(message));
        QCOMPARE(Page(window), 0);
    }
    // Set aside, not deleted, and not offered again.
    QVERIFY(RecoveryFiles().isEmpty());
    QCOMPARE(RefusedFiles().size(), 1);
    QFile aside(QDir(Platform::recoveryFolder()).filePath(RefusedFiles().constFirst()));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);

    WindowMain next(TestStore());
    bool asked = false;
    StartNotingQuestion(next, asked);
    const QString named = ProfilePath(QStringLiteral("after.zepdx3"));
    QVERIFY(WriteProfile(named, 0));
    next.OpenFileLater(named);
    QTRY_COMPARE_WITH_TIMEOUT(Page(next), 1, LongWaitMs);
    QVERIFY(!asked);
}

QTEST_MAIN(TestRecoveryHostile)
#include "tst_recoveryhostile.moc"
