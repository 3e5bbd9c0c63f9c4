/*
 * Checks the ways a profile gets into the main window. A test writes its files into the fixture's
 * folder, builds a WindowMain on a settings store and starts a load through OpenFileLater(),
 * LoadProfile() with HandleLoadResult(), a drop or the new-profile dialog. It then judges the
 * outcome by the page shown (0 welcome, 1 editor), the toasts, the editor's protocol and the
 * stored last folder. Handlers for dialogs have to be registered before the call that opens the
 * dialog, because that call comes back after the dialog has been answered. The files stay in the
 * folder from one test to the next, so tests use names of their own or remove what a former row
 * left.
 */
#include "app/recoveryflow.h"
#include "support/storedsettings.h"
#include "support/threadrecordingstore.h"
#include "windowmainfixture.h"

// Opening and loading: the welcome page, the command line, the open dialog, drops and the
// device-type question.
class TestWindowMainOpen : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    // Qt Test runs this before each test function and again before each data row, so settings
    // written by one row are gone for the next. profileNamedAtStart() depends on that when it asks
    // which geometry key its own window has stored.
    void init() { OpenSettings()->clear(); }
    void startsOnWelcomePage();
    void windowIconIsTheInstalledOne();
    void commandLineFile();
    void profileNamedAtStart_data();
    void profileNamedAtStart();
    void loadFailures_data();
    void loadFailures();
    void namedPipeFailsToLoadAtOnce();
    void deviceTypeQuestion_data();
    void deviceTypeQuestion();
    void dragEnter_data();
    void dragEnter();
    void dropLoadsFirstThatLoads();
    void dropAsksAboutUnsavedChanges_data();
    void dropAsksAboutUnsavedChanges();
    void dropTakesNamesEndingInTheSuffix_data();
    void dropTakesNamesEndingInTheSuffix();
    void welcomeDisplaySettingsHoldsDrops();
    void loadStoresTheFolderOnTheGuiThread();
    void loadFromNewProfileDialog_data();
    void loadFromNewProfileDialog();
};

// The window is not shown here, so isVisible() would be false for every child. isHidden() tells
// which buttons were hidden explicitly, and that is what differs between the welcome page and the
// editor.
void TestWindowMainOpen::startsOnWelcomePage()
{
    WindowMain window(TestStore());
    QCOMPARE(Page(window), 0);
    QVERIFY(Child<QToolButton>(&window, "btnFile")->isHidden());
    QVERIFY(Child<QToolButton>(&window, "btnEdit")->isHidden());
    QVERIFY(!Child<QToolButton>(&window, "btnTheme")->isHidden());
    QCOMPARE(window.windowTitle(), QStringLiteral("TELVA Dalmix 3"));
    QCOMPARE(Child<QLabel>(&window, "lblTitle")->text(), QStringLiteral("TELVA Dalmix 3"));
    QCOMPARE(Child<QToolButton>(&window, "btnLanguage")->text(), QStringLiteral("Language"));
    QCOMPARE(window.minimumSize(), QSize(800, 500));
    QVERIFY(window.GetOverlayComponent()->Overlay());
    QVERIFY(window.Toaster());
    QCOMPARE(window.Toaster()->MaxToasts(), 5);
    QCOMPARE(window.Toaster()->TopOffset(), 28);
    // The editor exists behind the welcome page already, with an empty undo history.
    QVERIFY(!Editor(window)->CanUndo());
    // Ctrl+S, Ctrl+O and Ctrl+N do nothing on the welcome page.
    QVERIFY(DocumentShortcuts(window).isEmpty());
}

void TestWindowMainOpen::windowIconIsTheInstalledOne()
{
    WindowMain window(TestStore());
    window.show();
    // windowHandle() is null until the native window has been created, so the window is shown and
    // exposed before its icon is read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // What the window system is given, at every size the desktop's icon theme has.
    const QIcon icon = window.windowHandle()->icon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // QIcon::pixmap() can scale a larger image down for a size it lacks, so the size itself is
        // looked for first. The message names the size that failed.
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), QByteArray::number(size));
        // arg() replaces both %1 markers: size 48 reads "hicolor/48x48/apps/dalmix3.png".
        const QImage installed(QStringLiteral(DALMIX_TEST_DATA_DIR "/../resources/logos/hicolor/"
                                                                   "%1x%1/apps/dalmix3.png")
                                   .arg(size));
        QVERIFY(!installed.isNull());
        // Both images are brought to one pixel format, so that the comparison is about the picture
        // and not about how each side stores it.
        QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // The file dialogs, windows of their own, show it too.
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(256, 256)));
}

// Follows a path from OpenFileLater() to the editor. The call itself loads nothing: the page is
// still 0 right after it, and QTRY_COMPARE then runs the event loop until the load has finished or
// LongWaitMs is over.
void TestWindowMainOpen::commandLineFile()
{
    const QString path = ProfilePath("commandline.zepdx3");
    QVERIFY(WriteProfile(path, 0));
    WindowMain window(TestStore());
    window.ShowWindow();
    window.OpenFileLater(path);
    QCOMPARE(Page(window), 0); // only once the event loop runs
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QCOMPARE(LastToast(window), QStringLiteral("File loaded succesfully."));
    QCOMPARE(Editor(window)->protocol.filePath, path);
    QVERIFY(!Editor(window)->CanUndo());
    QVERIFY(!Child<QWidget>(&window, "wdtProtocolFrame")->isHidden());
    // A successful load stores the folder of the file, here the fixture's own folder, as the last
    // path.
    QCOMPARE(TestStore().LastPath(), m_dir.path());
    QVERIFY(!window.IsBusy());
}

void TestWindowMainOpen::profileNamedAtStart_data()
{
    // With -1 the file is written without a device type, which makes the load ask for one.
    QTest::addColumn<int>("deviceClass"); // of the file; -2 for no file
    QTest::addColumn<bool>("loads");

    QTest::newRow("a profile: the editor, no welcome page") << 0 << true;
    QTest::newRow("a missing file: the welcome page") << -2 << false;
    QTest::newRow("device type refused: the welcome page") << -1 << false;
}

// Starts the window as an editor and lets the load decide which page the user meets. A profile
// that loads keeps the editor; a missing file or a refused device type builds the welcome page
// after all. The window lives in a block of its own, because the last checks need what it stores
// when it is destroyed.
void TestWindowMainOpen::profileNamedAtStart()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, loads);
    const QString path = ProfilePath("atstart.zepdx3");
    // The rows share one path. Without this the row for a missing file would find the profile that
    // the row before it wrote.
    QFile::remove(path);
    if (deviceClass > -2)
        QVERIFY(WriteProfile(path, deviceClass));
    bool asked = false;
    {
        // As main starts it for a profile argument.
        WindowMain window(TestStore(), nullptr, WindowMain::Start::Editor);
        // Registered for every row, though one row alone has a file that raises the question. In
        // the others asked has to stay false.
        AnswerNext<DialogDevicePick>(&window, [&asked](DialogDevicePick *pick) {
            asked = true;
            pick->Neutral();
        });
        window.ShowWindow();
        window.OpenFileLater(path);
        // The event loop has not run yet, so the load is still pending and no welcome page may
        // have been built ahead of its result.
        QVERIFY(!window.findChild<DialogNewProtocol *>());
        // A refused device type leaves no toast, so waiting for a toast alone would time out in
        // that row; asked is the sign to wait for there.
        QTRY_VERIFY_WITH_TIMEOUT(!LastToast(window).isEmpty() || asked, LongWaitMs);
        // asked becomes true inside the handler, before the question has ended. The load is over
        // only when the window is no longer busy.
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsBusy(), LongWaitMs);
        QCOMPARE(asked, deviceClass == -1);
        QCOMPARE(Page(window), loads ? 1 : 0);
        QCOMPARE(!Child<QToolButton>(&window, "btnFile")->isHidden(), loads);
        // The editor page has five document shortcuts, the welcome page has none.
        QCOMPARE(DocumentShortcuts(window).size(), loads ? 5 : 0);
        // Three outcomes: -2 gives the failure toast, 0 the success toast, and -1 no toast, since
        // refusing the question is the user's choice and not an error.
        const QString toast = deviceClass == -2 ? QStringLiteral("Unable to load file.")
                              : loads           ? QStringLiteral("File loaded succesfully.")
                                                : QString();
        QCOMPARE(LastToast(window), toast);
        // Built only where the user meets it.
        const auto *welcome = window.findChild<DialogNewProtocol *>("wdtWelcomePage");
        // findChild() gives null when the page does not exist, so this tells a page that was not
        // built from one that is merely hidden.
        QCOMPARE(welcome != nullptr, !loads);
        if (!loads) {
            QVERIFY(welcome->isVisible());
            QCOMPARE(window.size(), window.minimumSize()); // the first start's welcome window
        }
    }
    // The page's geometry when the window goes, as always.
    const auto settings = OpenSettings();
    // The window has been destroyed at the end of the block above, so its geometry is stored by
    // now. Exactly one of the two keys may exist: the main window's after a load, the welcome
    // page's otherwise.
    QCOMPARE(SettingsContains(*settings, SettingsKey::WindowMainGeometry), loads);
    QCOMPARE(SettingsContains(*settings, SettingsKey::WelcomePageGeometry), !loads);
}

void TestWindowMainOpen::loadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    // QByteArray() is null and means that no file is written. QByteArray("") in the next row is
    // empty but not null, so there a file of zero bytes exists.
    QTest::newRow("missing file") << "missing.zepdx3" << QByteArray();
    QTest::newRow("empty file") << "empty.zepdx3" << QByteArray("");
    QTest::newRow("foreign file") << "foreign.zepdx3" << QByteArray(64, 'x');
    // The file ends after these nine bytes.
    QTest::newRow("truncated header") << "short.zepdx3" << QByteArray("ZEPT-DX-3");
}

// Runs the two steps of a load directly: LoadProfile() reads the file, HandleLoadResult() turns
// its result into a page and a toast and returns whether a profile was loaded. Each kind of bad
// file has to end with the same toast on the welcome page.
void TestWindowMainOpen::loadFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = ProfilePath(name);
    if (!content.isNull()) {
        // The QFile ends with this block, which flushes and closes it before the window reads the
        // path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A folder that no test file lies in, so that a store written by the failed load would show
    // below. A refused device type is different: that file could be read, and deviceTypeQuestion()
    // expects its folder to be stored.
    TestStore().SetLastPath(QStringLiteral("/somewhere"));
    WindowMain window(TestStore());
    window.show();
    QVERIFY(!window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    QCOMPARE(LastToast(window), QStringLiteral("Unable to load file."));
    QCOMPARE(Page(window), 0);
    QCOMPARE(TestStore().LastPath(), QStringLiteral("/somewhere"));
}

void TestWindowMainOpen::namedPipeFailsToLoadAtOnce()
{
#ifdef Q_OS_UNIX
    // Opening a pipe for reading waits for a writer: the progress overlay would stay, Cancel
    // and close would do nothing, and every later send would wait behind the pool thread.
    const QString path = ProfilePath("pipe.zepdx3");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    bool released = false;
    // A regression fails here instead of hanging: a writer that comes and goes lets it go.
    QTimer release;
    release.setSingleShot(true);
    // The timer fires through the event loop, so it can step in while the window waits for the
    // load. O_NONBLOCK keeps the handler itself from blocking: without a reader on the pipe open()
    // fails at once and there is nothing to close.
    connect(&release, &QTimer::timeout, this, [&] {
        released = true;
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    });
    release.start(5000);
    WindowMain window(TestStore());
    window.show();
    QVERIFY(!window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    // The load came back before the five seconds were over, so no writer was needed to end it.
    QVERIFY(!released);
    QCOMPARE(LastToast(window), QStringLiteral("Unable to load file."));
    QCOMPARE(Page(window), 0);
    QVERIFY(!window.IsBusy());
#else
    QSKIP("needs a named pipe");
#endif
}

void TestWindowMainOpen::deviceTypeQuestion_data()
{
    QTest::addColumn<bool>("select");

    QTest::newRow("Select sets the chosen model") << true;
    QTest::newRow("Escape loads nothing") << false;
}

// Loads a profile without a device type and answers the question in both ways. The handler runs
// within the nested calls below, so offered is filled in by the time they return.
void TestWindowMainOpen::deviceTypeQuestion()
{
    QFETCH(bool, select);
    const QString path = ProfilePath("nodevice.zepdx3");
    QVERIFY(WriteProfile(path, -1));
    WindowMain window(TestStore());
    window.show();
    int offered = 0;
    AnswerNext<DialogDevicePick>(&window, [&offered, select](DialogDevicePick *pick) {
        auto *list = Child<QTableWidget>(pick, "twdDevices");
        offered = list->rowCount();
        if (!select) {
            pick->Neutral();
            return;
        }
        // Rows count from 0, so 5 is the last of the six offered. It stands for deviceType 1 with
        // trafficLights set, which shows that the row number is not the device type.
        list->selectRow(5); // "SB-300TL" once the traffic-light unit is left out
        pick->Positive();
    });
    QCOMPARE(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)), select);
    QCOMPARE(offered, 6);
    QCOMPARE(Page(window), select ? 1 : 0);
    if (select) {
        QCOMPARE(Editor(window)->protocol.commonData.deviceType, 1);
        QCOMPARE(Editor(window)->protocol.commonData.trafficLights, true);
    } else {
        // Refusing is no failure: HandleLoadResult() returns false, but no toast appears.
        QCOMPARE(LastToast(window), QString());
        QCOMPARE(TestStore().LastPath(), m_dir.path()); // the worker read the file
    }
}

void TestWindowMainOpen::dragEnter_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");

    // Thirty-two names without a profile, for the limit on how many URLs are looked at. All 32
    // followed by a profile put it at place 33, where it is not seen; late.mid(1) leaves 31 names,
    // so the profile comes 32nd and is still found.
    QStringList late;
    for (int i = 0; i < 32; ++i)
        late.append(QStringLiteral("notes%1.txt").arg(i));
    QTest::newRow("a profile file") << QStringList{"a.zepdx3"} << true;
    QTest::newRow("a profile among other files") << QStringList{"a.txt", "b.zepdx3"} << true;
    QTest::newRow("profile only as the 33rd URL") << (late + QStringList{"a.zepdx3"}) << false;
    QTest::newRow("profile as the 32nd URL") << (late.mid(1) + QStringList{"a.zepdx3"}) << true;
    // The suffix is compared with regard to case.
    QTest::newRow("suffix in capitals") << QStringList{"a.ZEPDX3"} << false;
    QTest::newRow("further dot before the suffix")
        << QStringList{"Scale 1.5 - profile.zepdx3"} << true;
    QTest::newRow("further suffix after it") << QStringList{"a.zepdx3.bak"} << false;
    QTest::newRow("legacy file") << QStringList{"a.dx2"} << false;
}

// None of these files is written, so the answer has to come from the names alone, without opening
// anything.
void TestWindowMainOpen::dragEnter()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    QStringList paths;
    for (const QString &name : names)
        paths.append(ProfilePath(name));
    // The event keeps a pointer to this object, so it has to be declared before the event and
    // outlive it.
    QMimeData data;
    data.setUrls(Urls(paths));
    WindowMain window(TestStore());
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
}

// Drops four paths on a window with unsaved edits. The text file is passed over without a toast,
// the first profile fails with one, the second loads, and the third is left alone because a
// profile has been loaded by then.
void TestWindowMainOpen::dropLoadsFirstThatLoads()
{
    // This file is not written on purpose: it has a profile's name but fails to load.
    const QString first = ProfilePath("dropfirst.zepdx3");
    const QString second = ProfilePath("dropsecond.zepdx3");
    const QString third = ProfilePath("dropthird.zepdx3");
    QVERIFY(WriteProfile(second, 1));
    QVERIFY(WriteProfile(third, 0));
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("dropbase.zepdx3"));
    ChangeName(window, QStringLiteral("Unsaved"));
    // One question for the whole drop, though its first profile fails to load.
    int questions = 0;
    AnswerNext<DialogQuestion>(&window, [&questions](DialogQuestion *question) {
        ++questions;
        // This button goes on without saving, as the rows of dropAsksAboutUnsavedChanges_data()
        // show.
        QTest::mouseClick(Child<QPushButton>(question, "btnNegative"), Qt::LeftButton);
    });

    const bool taken = Drop(window, {ProfilePath("dropnotes.txt"), first, second, third});
    QCOMPARE(questions, 1);
    QVERIFY(taken);
    // If the drop went on after its first success, the third path would stand here.
    QCOMPARE(Editor(window)->protocol.filePath, second);
    QVERIFY(!Editor(window)->CanUndo());
    const QStringList toasts = ToastTexts(window);
    // One failure toast for four paths: the missing profile counts as a failure, the text file
    // does not.
    QCOMPARE(toasts.count(QStringLiteral("Unable to load file.")), 1);
    QCOMPARE(toasts.last(), QStringLiteral("File loaded succesfully."));
}

void TestWindowMainOpen::dropAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("saves");

    QTest::newRow("Load without saving") << "btnNegative" << true << false;
    QTest::newRow("Save and load") << "btnPositive" << true << true;
    QTest::newRow("Cancel keeps the edits and their copy") << "btnNeutral" << false << false;
    // "close" is not the name of a button in the question. The test takes it as the sign to click
    // btnClose of the overlay around the question.
    QTest::newRow("the question's close button keeps them") << "close" << false << false;
}

// Drops a profile on unsaved edits and answers the question in each of the four ways. It then
// looks at three places that have to agree: the editor, the file of the old profile on disk, and
// the recovery copy of the edits.
void TestWindowMainOpen::dropAsksAboutUnsavedChanges()
{
    QFETCH(QString, button);
    QFETCH(bool, loads);
    QFETCH(bool, saves);
    const QString base = ProfilePath("dropunsavedbase.zepdx3");
    const QString dropped = ProfilePath("dropunsaved.zepdx3");
    const QString late = ProfilePath("droplate.zepdx3");
    QVERIFY(WriteProfile(dropped, 1));
    QVERIFY(WriteProfile(late, 0));
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, base);
    ChangeName(window, QStringLiteral("Unsaved edit"));
    // Makes the recovery copy exist before the drop, so that the last check can tell whether the
    // answer removed it or left it.
    window.Recovery().KeepNow(true);
    const QString copy = window.Recovery().Store().FilePath();
    QVERIFY(QFile::exists(copy));

    QString asked;
    // Both start as true, the wrong result, so that the test also fails if the handler does not
    // run.
    bool lateTaken = true;
    bool lateLoaded = true;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        asked = Child<QLabel>(question, "label")->text();
        // The window waits for the answer: a second drop meanwhile is refused.
        lateTaken = Drop(window, {late});
        // True if the question has lost its place in the overlay or the late file has reached the
        // editor; either would mean that the second drop was not held off.
        lateLoaded = window.GetOverlayComponent()->Overlay()->Content() != question
                     || Editor(window)->protocol.filePath == late;
        QWidget *host = window.GetOverlayComponent()->Overlay();
        // The click ends the question, and with it the wait inside the outer Drop() call. The
        // close button belongs to the overlay, so it is looked up there and not in the question.
        QTest::mouseClick(button == QLatin1String("close")
                              ? Child<QAbstractButton>(host, "btnClose")
                              : Child<QAbstractButton>(question, qPrintable(button)),
                          Qt::LeftButton);
    });
    const bool taken = Drop(window, {dropped});
    QCOMPARE(asked, QStringLiteral("There are some unsaved changes.\n"
                                   "Are you sure to load profile without saving?"));
    QVERIFY(taken);
    QVERIFY(!lateTaken);
    QVERIFY(!lateLoaded);
    QVERIFY(!window.IsBusy());
    QCOMPARE(Editor(window)->protocol.filePath, loads ? dropped : base);
    QCOMPARE(Editor(window)->CanUndo(), !loads);
    // The dropped file was written without a name, so an empty name means that its content has
    // replaced the edits.
    QCOMPARE(Editor(window)->protocol.commonData.name,
             loads ? QString() : QStringLiteral("Unsaved edit"));
    // Read from disk into a fresh Protocol, because the editor cannot tell whether the old file
    // was written. Only "Save and load" may have put the edit there.
    Protocol onDisk(-1, false);
    QVERIFY(onDisk.Load(base, nullptr));
    QCOMPARE(onDisk.commonData.name, saves ? QStringLiteral("Unsaved edit") : QString());
    // Kept edits keep their recovery copy too.
    window.Recovery().Store().WaitForWrites();
    // The wait above comes first, so that work still pending in the store cannot change the
    // answer. Loading removes the copy whether the edits were saved or given up.
    QCOMPARE(QFile::exists(copy), !loads);
}

void TestWindowMainOpen::dropTakesNamesEndingInTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("name Save As proposes") << "Scale 1.5 - profile.zepdx3" << true;
    QTest::newRow("version in the name") << "Scale v1.2.zepdx3" << true;
    QTest::newRow("backup of a profile") << "scale.zepdx3.bak" << false;
}

// Every row writes a valid profile, so nothing but the name can keep the backup out. A name that
// does not fit is passed over silently: no toast, unlike a profile that fails to load.
void TestWindowMainOpen::dropTakesNamesEndingInTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QString path = ProfilePath(name);
    QVERIFY(WriteProfile(path, 1));
    WindowMain window(TestStore());
    window.show();
    Drop(window, {path});
    QCOMPARE(Page(window), loaded ? 1 : 0);
    QCOMPARE(Editor(window)->protocol.filePath, loaded ? path : QString());
    QCOMPARE(LastToast(window), loaded ? QStringLiteral("File loaded succesfully.") : QString());
}

// While a dialog opened from the welcome page is up, the window counts as busy and a drop must not
// load behind it. The drop is made from inside the dialog's handler, the one moment when the
// dialog is known to be open.
void TestWindowMainOpen::welcomeDisplaySettingsHoldsDrops()
{
    const QString dropped = ProfilePath("welcomedrop.zepdx3");
    QVERIFY(WriteProfile(dropped, 0));
    WindowMain window(TestStore());
    window.show();
    QVERIFY(Activate(window));
    bool busy = false;
    bool held = false;
    AnswerNext<DialogDisplaySettings>(&window, [&](DialogDisplaySettings *dialog) {
        busy = window.IsBusy();
        Drop(window, {dropped});
        // Taken before the dialog is ended: it still fills the overlay, and the welcome page is
        // still the current one.
        held = window.GetOverlayComponent()->Overlay()->Content() == dialog && Page(window) == 0;
        dialog->Neutral();
    });
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    QTest::mouseClick(Child<QToolButton>(welcome, "btnDisplaySettings"), Qt::LeftButton);
    QVERIFY(busy);
    QVERIFY(held);
    QCOMPARE(Page(window), 0);
    QVERIFY(!window.IsBusy());
}

void TestWindowMainOpen::loadFromNewProfileDialog_data()
{
    // An empty name stands for cancelling the file dialog.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("toast");

    QTest::newRow("a file that loads ends the dialog with it") << "fromdialog.zepdx3"
                                                               << "File loaded succesfully.";
    QTest::newRow("a file that fails ends the dialog as cancelled") << "foreignfromdialog.zepdx3"
                                                                    << "Unable to load file.";
    QTest::newRow("a cancelled file dialog keeps the dialog open") << ""
                                                                   << "";
}

// Loads from within the new-profile dialog while another profile is open. Three dialogs' worth of
// control is nested here: the New action opens the dialog, its load button opens the file dialog,
// and the handlers answer from the inside out.
void TestWindowMainOpen::loadFromNewProfileDialog()
{
    QFETCH(QString, file);
    QFETCH(QString, toast);
    const QString base = ProfilePath("newdialogbase.zepdx3");
    const QString path = file.isEmpty() ? QString() : ProfilePath(file);
    // The expected toast also decides what is written: a real profile for success, 64 bytes of "x"
    // for failure, and nothing when the file dialog is cancelled.
    if (toast == QLatin1String("File loaded succesfully.")) {
        QVERIFY(WriteProfile(path, 0));
    } else if (!path.isEmpty()) {
        QFile foreign(path);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write(QByteArray(64, 'x'));
    }
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, base);
    const int toasts = window.Toaster()->Toasts().size();

    QString title, folder;
    QStringList filters;
    bool keptOpen = false;
    AnswerNext<DialogNewProtocol>(&window, [&](DialogNewProtocol *dialog) {
        // Has to be registered before the click below, which returns after the file dialog has
        // closed.
        AnswerModal<QFileDialog>(&window, [&](QFileDialog *files) {
            title = files->windowTitle();
            filters = files->nameFilters();
            folder = files->directory().absolutePath();
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(path);
            // accept() is protected in QFileDialog, but as a slot it can be called by name.
            QMetaObject::invokeMethod(files, "accept");
        });
        Child<QAbstractButton>(dialog, "btnLoadProtocol")->click();
        if (path.isEmpty()) {
            // After a cancelled file dialog the new-profile dialog has to be there still,
            // unfinished. The test then ends it itself, or the New action would go on waiting.
            keptOpen = window.GetOverlayComponent()->Overlay()->Content() == dialog
                       && !dialog->IsFinished();
            dialog->Neutral();
        }
    });
    // Created after the base profile has been loaded, so that its page is not counted.
    const QSignalSpy pages(Editor(window), &WidgetMarkerEdit::PageLoaded);
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionNew_triggered"));
    QCOMPARE(title, QStringLiteral("Load profile"));
    QCOMPARE(filters, QStringList{QStringLiteral("Dalmix2 and Dalmix3 files (*.dx2 *.zepdx3)")});
    // Comparing after the load works because the base profile and the chosen file lie in the same
    // folder, so loading does not change the stored path.
    QCOMPARE(folder, TestStore().LastPath());
    QCOMPARE(keptOpen, path.isEmpty());
    QVERIFY(!window.IsBusy());
    QCOMPARE(Page(window), 1);
    const bool loaded = toast == QLatin1String("File loaded succesfully.");
    // A failed or cancelled load leaves the base profile in the editor.
    QCOMPARE(Editor(window)->protocol.filePath, loaded ? path : base);
    // The loaded profile's page once, and nothing again when the dialog then ends.
    QCOMPARE(pages.count(), loaded ? 1 : 0);
    if (toast.isEmpty())
        QCOMPARE(window.Toaster()->Toasts().size(), toasts);
    else
        QCOMPARE(LastToast(window), toast);
}

void TestWindowMainOpen::loadStoresTheFolderOnTheGuiThread()
{
    const QString folder = ProfilePath(QStringLiteral("threads"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/dropped.zepdx3");
    QVERIFY(WriteProfile(path, 1));
    // At the program's location, as the window's own store would be.
    ThreadRecordingStore store;
    WindowMain window(store);
    window.show();
    Drop(window, {path});
    QCOMPARE(Editor(window)->protocol.filePath, path);
    QCOMPARE(store.LastPath(), folder);
    // The list has to hold this thread and no other: reading a profile may happen on a worker,
    // storing its folder may not.
    QCOMPARE(store.Writers(), QList<QThread *>{QThread::currentThread()});
}

// The test class is declared in this source file, so the moc output has to be included after it;
// the Q_OBJECT members would otherwise have no definitions.
QTEST_MAIN(TestWindowMainOpen)
#include "tst_windowmainopen.moc"
