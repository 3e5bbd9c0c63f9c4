/*
 * Drives a document controller through loads, saves and a modal wait, and checks what it returns,
 * signals and stores. Load and Save give their result when they return, while handlers connected
 * to JobStarting and JobFinished run inside that call, so a test can look at or disturb a job
 * midway. Profiles go to one temporary folder shared by the tests, and the last used folder is
 * read back from the settings store that the controller was built on. Progress can arrive after
 * the call has returned, so it is waited for.
 */
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

#include "app/documentcontroller.h"
#include "model/devicetype.h"
#include "platform/appnames.h"
#include "support/overlayhost.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "support/threadrecordingstore.h"
#include "ui/settings.h"

// Lets a QVariant hold the job type and is the precondition for registering it in initTestCase.
Q_DECLARE_METATYPE(DocumentController::Job)

// The document jobs without a window: a receiver of the controller's signals stands in for
// the progress dialog.
class TestDocumentController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadReportsProgressAndKeepsTheProfile();
    void loadFailureKeepsNothing_data();
    void loadFailureKeepsNothing();
    void secondJobWhileOneRunsIsRefused_data();
    void secondJobWhileOneRunsIsRefused();
    void saveTakesItsCopyOnceTheProgressIsShown();
    void waitsCountAsBusy();
    void loadStoresTheFolderOnTheGuiThread();

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Lives as long as the test object and is removed with it. The tests share it, so each needs
    // file names of its own, and none may create missing.zepdx3, which a row of the failure test
    // expects to be absent.
    QTemporaryDir m_dir;
};

void TestDocumentController::initTestCase()
{
    // Qt needs the type registered at run time before it can copy a signal argument of it, as a
    // queued connection or a signal spy does.
    qRegisterMetaType<DocumentController::Job>();
    QVERIFY(m_dir.isValid());
}

void TestDocumentController::loadReportsProgressAndKeepsTheProfile()
{
    Protocol written(DeviceType::GrossNetDisplay, true);
    written.SetValue(QStringLiteral("Scale 7"), FieldName);
    const QString path = Path("load.zepdx3");
    QVERIFY(written.Save(path, nullptr));

    DocumentController controller(TestStore());
    QSignalSpy progress(&controller, &DocumentController::ProgressChanged);
    QList<bool> busyInSignals;
    // A failed QCOMPARE in here leaves just the lambda. The append is then skipped, so the list
    // compared after the load comes up one entry short and fails as well.
    connect(&controller, &DocumentController::JobStarting, this, [&](DocumentController::Job job) {
        QCOMPARE(job, DocumentController::LoadJob);
        busyInSignals.append(controller.IsBusy());
    });
    connect(&controller, &DocumentController::JobFinished, this,
            [&] { busyInSignals.append(controller.IsJobRunning()); });

    // Load answers 1 for a loaded file, 0 when nothing was started and -1 when the file could not
    // be read.
    QCOMPARE(controller.Load(path), 1);
    // One entry from the start and one from the finish: the job still counts as running while
    // JobFinished is delivered, and the controller is idle only once Load has returned.
    QCOMPARE(busyInSignals, (QList<bool>{true, true}));
    QVERIFY(!controller.IsBusy());
    // The worker's reports arrive on the GUI thread, the last one for the whole file.
    QTRY_VERIFY(!progress.isEmpty());
    QTRY_COMPARE(progress.constLast().constFirst().toDouble(), 1.0);
    // The folder is remembered, not the path of the file.
    QCOMPARE(TestStore().LastPath(), m_dir.path());

    // The same file read without the controller gives the value to compare with, so the job must
    // hand over just what a direct load yields.
    Protocol expected(DeviceType::Unset, false);
    QVERIFY(expected.Load(path, nullptr));
    const Protocol loaded = controller.TakeLoadedProfile();
    QCOMPARE(loaded.GetValue(FieldName).toString(), QStringLiteral("Scale 7"));
    QCOMPARE(loaded.commonData.deviceType, int(DeviceType::GrossNetDisplay));
    QCOMPARE(loaded, expected);
    // Taken once: the next take finds the empty profile.
    QCOMPARE(controller.TakeLoadedProfile(), Protocol(DeviceType::Unset, false));
}

void TestDocumentController::loadFailureKeepsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");

    QTest::newRow("no path") << QString() << 0;
    QTest::newRow("missing file") << "missing.zepdx3" << -1;
}

void TestDocumentController::loadFailureKeepsNothing()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    // Seeds a folder that no load here could produce, so that a failed load which still wrote its
    // folder would show. Separate TestStore() calls reach the same settings.
    TestStore().SetLastPath(QStringLiteral("/somewhere"));
    DocumentController controller(TestStore());
    // A null path is passed on untouched, because Path would turn it into the path of the folder
    // itself.
    QCOMPARE(controller.Load(path.isNull() ? path : Path(path)), result);
    QCOMPARE(controller.TakeLoadedProfile(), Protocol(DeviceType::Unset, false));
    QCOMPARE(TestStore().LastPath(), QStringLiteral("/somewhere"));
    QVERIFY(!controller.IsBusy());
}

void TestDocumentController::secondJobWhileOneRunsIsRefused_data()
{
    QTest::addColumn<bool>("secondIsSave");

    QTest::newRow("load during a load") << false;
    QTest::newRow("save during a load") << true;
}

void TestDocumentController::secondJobWhileOneRunsIsRefused()
{
    QFETCH(bool, secondIsSave);
    const QString path = Path("first.zepdx3");
    const QString secondPath = Path("second.zepdx3");
    QVERIFY(Protocol(DeviceType::WeightDisplay, false).Save(path, nullptr));
    QVERIFY(Protocol(DeviceType::WeightDisplay, false).Save(secondPath, nullptr));
    // Both rows run in the same folder; a file left by an earlier row would make the check at the
    // end fail without cause.
    QFile::remove(Path("refused.zepdx3"));

    DocumentController controller(TestStore());
    int starts = 0;
    // Neither 0, 1 nor -1, so the 0 expected below proves that the second call was made and
    // answered.
    int secondResult = 99;
    // As a drop or a shortcut would, while the first job's progress fades in.
    connect(&controller, &DocumentController::JobStarting, this, [&] {
        // If the second job did start, its own JobStarting would come back here; returning then
        // stops an endless chain of jobs and leaves starts at 2 for the check.
        if (++starts > 1)
            return;
        const Protocol profile(DeviceType::WeightDisplay, false);
        if (secondIsSave)
            secondResult = controller.Save(Path("refused.zepdx3"), profile);
        else
            secondResult = controller.Load(secondPath);
    });
    QCOMPARE(controller.Load(path), 1);
    QCOMPARE(starts, 1);
    // Refusal is answered at once with 0 and without a JobStarting, which is why starts stays at
    // 1.
    QCOMPARE(secondResult, 0);
    QVERIFY(!QFile::exists(Path("refused.zepdx3")));
    // The kept profile is still the first job's; the refused load has not replaced it.
    QCOMPARE(controller.TakeLoadedProfile().filePath, path);
}

void TestDocumentController::saveTakesItsCopyOnceTheProgressIsShown()
{
    Protocol edited(DeviceType::WeightDisplay, false);
    edited.SetValue(QStringLiteral("Before"), FieldName);
    DocumentController controller(TestStore());
    // The editor may still change while the progress appears; the file gets that state.
    connect(&controller, &DocumentController::JobStarting, this,
            [&edited] { edited.SetValue(QStringLiteral("While showing"), FieldName); });
    connect(&controller, &DocumentController::JobFinished, this,
            [&edited] { edited.SetValue(QStringLiteral("After"), FieldName); });
    QSignalSpy progress(&controller, &DocumentController::ProgressChanged);

    const QString path = Path("save.zepdx3");
    QVERIFY(controller.Save(path, edited));
    QTRY_VERIFY(!progress.isEmpty());
    Protocol onDisk(DeviceType::Unset, false);
    QVERIFY(onDisk.Load(path, nullptr));
    // Each wrong moment has its own text: "Before" would mean a copy taken at the call, "After"
    // one taken when the job was over.
    QCOMPARE(onDisk.GetValue(FieldName).toString(), QStringLiteral("While showing"));

    // The parent folders do not exist, so the file cannot be created; the failure must also leave
    // the controller idle.
    QVERIFY(!controller.Save(Path("no/such/folder/x.zepdx3"), edited));
    QVERIFY(!controller.IsBusy());
}

void TestDocumentController::waitsCountAsBusy()
{
    DocumentController controller(TestStore());
    OverlayHost host(QSize(640, 480));
    host.show();
    // Answered from inside the wait, once the dialog is waited on.
    QList<bool> busy;
    auto *content = new WidgetOverlayContent(&host);
    // A std::function, because the lambda has to name itself to queue another try. It is captured
    // by reference, so it must outlive the wait, which it does as ShowModal returns before this
    // scope ends.
    std::function<void()> answer = [&] {
        if (!content->IsWaitedOn()) {
            QTimer::singleShot(0, content, answer);
            return;
        }
        busy << controller.IsBusy() << controller.IsJobRunning();
        content->Positive();
    };
    // Queued before ShowModal, which does not return until the content is answered; the timer
    // fires in the event loop of the wait.
    QTimer::singleShot(0, content, answer);
    QCOMPARE(controller.ShowModal(&host, content, true, QStringLiteral("Waiting")),
             int(WidgetOverlayContent::DialogPositive));
    // A wait makes the controller busy without being a job: IsBusy is true and IsJobRunning false.
    QCOMPARE(busy, QList<bool>({true, false}));
    QVERIFY(!controller.IsBusy());
}

void TestDocumentController::loadStoresTheFolderOnTheGuiThread()
{
    const QString folder = Path("threads");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/load.zepdx3");
    QVERIFY(Protocol(DeviceType::WeightDisplay, false).Save(path, nullptr));
    // A store of its own, a file on Linux and a registry key on Windows as the program's is.
    ThreadRecordingStore store(SettingsPath + QStringLiteral("ThreadTest\\"));
    DocumentController controller(store);

    QCOMPARE(controller.Load(path), 1);
    QCOMPARE(store.LastPath(), folder);
    // Exactly one write, made by the thread of the test; a write from the worker or a second one
    // would change the list.
    QCOMPARE(store.Writers(), QList<QThread *>{QThread::currentThread()});
}

QTEST_MAIN(TestDocumentController)
#include "tst_documentcontroller.moc"
