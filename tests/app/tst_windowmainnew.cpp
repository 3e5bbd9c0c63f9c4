/*
 * Creates profiles as a user would, by selecting rows and pressing buttons, and reads the result
 * from the page number, the editor's protocol and the settings. Page 0 is the welcome page, page 1
 * the editor. The longer tests go full circle: choose a built-in profile and a device type, save
 * to a temporary folder, open the file again and compare bytes with those taken before. The
 * answers to dialogs are registered before the step that raises them, and they also record a
 * question that should not have come.
 */
#include <memory>

#include "model/devicetypes.h"
#include "support/storedsettings.h"
#include "windowmainfixture.h"

// New profiles and built-in profiles, from the welcome page and from the New profile dialog.
class TestWindowMainNew : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void welcomeToMainPage();
    void welcomeBuiltInProfile_data();
    void welcomeBuiltInProfile();
    void welcomeCancelCloses();
    void newProfileDialog_data();
    void newProfileDialog();
    void builtInProfileKeepsDisplayModel();
    void builtInDeviceTypeIsAskedOnce_data();
    void builtInDeviceTypeIsAskedOnce();
};

void TestWindowMainNew::welcomeToMainPage()
{
    {
        WindowMain window(TestStore());
        window.show();
        auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
        Child<QToolButton>(welcome, "btnCreate")->click();
        Child<QTableWidget>(welcome, "twdDevices")->selectRow(2); // "LD-2 LARGE"
        Child<QPushButton>(welcome, "btnAccept")->click();
        // The page has changed by the time click() returns, so nothing is waited for.
        QCOMPARE(Page(window), 1);
        // The row in the device list is not the class: row 2 gives class 0 here, while other tests
        // get class 1 from row 4 and class 2 from row 6.
        QCOMPARE(Editor(window)->protocol.commonData.deviceType, 0);
        // Creating a profile isn't an edit, so a new one starts with nothing to undo.
        QVERIFY(!Editor(window)->CanUndo());
        QVERIFY(!Child<QToolButton>(&window, "btnFile")->isHidden());
        QCOMPARE(LastToast(window), QString());

        const auto shortcuts = DocumentShortcuts(window);
        QCOMPARE(shortcuts.size(), 5);
        // A key held down must run its document command once, not again and again.
        for (const QShortcut *shortcut : shortcuts)
            QVERIFY(!shortcut->autoRepeat());

        const auto settings = OpenSettings();
        // Leaving the welcome page stores its geometry at once. The main page's is still missing,
        // as it is written when the window ends.
        QVERIFY(SettingsContains(*settings, SettingsKey::WelcomePageGeometry));
        QVERIFY(SettingsContains(*settings, SettingsKey::WelcomePageState));
        QVERIFY(!SettingsContains(*settings, SettingsKey::WindowMainGeometry));
    }
    // Read after the block has destroyed the window, whose end writes these three keys.
    const auto settings = OpenSettings();
    QVERIFY(SettingsContains(*settings, SettingsKey::WindowMainGeometry));
    QVERIFY(SettingsContains(*settings, SettingsKey::WindowMainState));
    QVERIFY(SettingsContains(*settings, SettingsKey::MarkerEditSplitterGeo));
}

void TestWindowMainNew::welcomeBuiltInProfile_data()
{
    QTest::addColumn<bool>("select");
    QTest::newRow("Select opens the editor without the frame view") << true;
    QTest::newRow("Escape keeps the welcome page") << false;
}

void TestWindowMainNew::welcomeBuiltInProfile()
{
    QFETCH(bool, select);
    WindowMain window(TestStore());
    window.show();
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    Child<QTableWidget>(welcome, "twdProtocolList")->selectRow(2);
    // Registered before the click, because the pick dialog opens while the click is still being
    // handled and the page is checked right after it.
    AnswerNext<DialogDevicePick>(&window, [select](DialogDevicePick *pick) {
        if (!select) {
            pick->Neutral();
            return;
        }
        Child<QTableWidget>(pick, "twdDevices")->selectRow(4); // "SB-300"
        pick->Positive();
    });
    Child<QPushButton>(welcome, "btnAccept")->click();
    QCOMPARE(Page(window), select ? 1 : 0);
    // After Escape there is no chosen profile in the editor to look at.
    if (!select)
        return;
    QVERIFY(!Editor(window)->protocol.ownProtocol);
    QCOMPARE(Editor(window)->protocol.commonData.deviceType, 1);
    // A built-in profile is shown without the frame view, in contrast to an own profile.
    QVERIFY(Child<QWidget>(&window, "wdtProtocolFrame")->isHidden());
    QVERIFY(!Editor(window)->CanUndo());
}

void TestWindowMainNew::welcomeCancelCloses()
{
    WindowMain window(TestStore());
    window.show();
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    Child<QPushButton>(welcome, "btnCancel")->click();
    QVERIFY(!window.isVisible());
    // The window still exists here, so this is about closing and not about the destructor: the
    // main page was not reached and has no geometry to store.
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));
}

void TestWindowMainNew::newProfileDialog_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("deviceClass");

    QTest::newRow("own profile for the traffic-light unit") << "create" << 2;
    QTest::newRow("Escape keeps the profile") << "escape" << 0;
    // The same class 0 as for Escape: it is the class of the profile loaded beforehand, which must
    // stay.
    QTest::newRow("Enter with nothing chosen creates nothing") << "enter" << 0;
}

void TestWindowMainNew::newProfileDialog()
{
    QFETCH(QString, answer);
    QFETCH(int, deviceClass);
    WindowMain window(TestStore());
    window.show();
    // Loads a profile with a file behind it, so that a kept profile can be told from a created
    // one.
    LoadOwnProfile(window, ProfilePath("newprofile.zepdx3"));
    AnswerNext<DialogNewProtocol>(&window, [answer](DialogNewProtocol *dialog) {
        if (answer == QLatin1String("escape")) {
            dialog->Neutral();
        } else if (answer == QLatin1String("enter")) {
            dialog->Positive();
        } else {
            Child<QToolButton>(dialog, "btnCreate")->click();
            Child<QTableWidget>(dialog, "twdDevices")->selectRow(6); // "SG-20 TRAFFIC LIGHTS"
            Child<QPushButton>(dialog, "btnAccept")->click();
        }
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionNew_triggered"));
    QCOMPARE(Page(window), 1);
    QCOMPARE(Editor(window)->protocol.commonData.deviceType, deviceClass);
    // A created profile has no file yet and so an empty path. In the other two rows the path of
    // the loaded file must remain.
    QCOMPARE(Editor(window)->protocol.filePath.isEmpty(), answer == QLatin1String("create"));
    // The busy state must have ended in each row, also when the dialog was left without a choice.
    QVERIFY(!window.IsBusy());
}

void TestWindowMainNew::builtInProfileKeepsDisplayModel()
{
    constexpr int SmallRow = 0;    // "LD-1 SMALL"
    constexpr int NoLightsRow = 4; // "SB-300": a type without traffic lights
    // Declared before both windows and used by both, so it outlives them.
    LocalDisplay display;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Makes an answer that raises the caller's flag and picks the type. The flag is held by
    // pointer, so it has to live as long as the answer may still be called.
    const auto pickType = [](bool *asked) {
        return [asked](DialogDevicePick *pick) {
            *asked = true;
            Child<QTableWidget>(pick, "twdDevices")->selectRow(NoLightsRow);
            pick->Positive();
        };
    };

    QByteArray before;
    {
        WindowMain window(TestStore());
        // Qt's own file dialog is asked for because a native one has no widgets that the test
        // could type into.
        window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
        window.show();
        // The last path makes the bare name typed below end up in the temporary folder.
        TestStore().SetLastPath(folder.path());
        auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
        Child<QTableWidget>(welcome, "twdProtocolList")->selectRow(SmallRow);
        bool asked = false;
        AnswerNext<DialogDevicePick>(&window, pickType(&asked));
        Child<QPushButton>(welcome, "btnAccept")->click();
        QVERIFY(asked);
        QCOMPARE(Page(window), 1);
        QVERIFY(!Editor(window)->protocol.ownProtocol);
        QVERIFY(!Editor(window)->protocol.commonData.trafficLights);
        QVERIFY(Activate(window));
        // The bytes sent before saving are the measure for those sent after reopening.
        before = SendByButton(window, display);
        QVERIFY(!before.isEmpty());

        AnswerModal<QFileDialog>(&window, [](QFileDialog *dialog) {
            TypeIntoFileDialog(dialog, QStringLiteral("small.zepdx3"));
        });
        Child<QAction>(&window, "actionSaveAs")->trigger();
        QVERIFY(QFileInfo::exists(folder.filePath("small.zepdx3")));
    }

    WindowMain reopened(TestStore());
    reopened.show();
    bool asked = false;
    // No question is expected, but one that came would be answered and raise the flag. The test
    // then fails at the check and isn't left with an open dialog.
    AnswerNext<DialogDevicePick>(&reopened, pickType(&asked));
    Drop(reopened, {folder.filePath("small.zepdx3")});
    // The file keeps the answer given before.
    QVERIFY(!asked);
    QCOMPARE(Page(reopened), 1);
    QVERIFY(!Editor(reopened)->protocol.commonData.trafficLights);
    QVERIFY(Activate(reopened));
    const QByteArray after = SendByButton(reopened, display);
    // The sizes go first, so that a length difference is reported as plain numbers.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after, before);
}

void TestWindowMainNew::builtInDeviceTypeIsAskedOnce_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("reopened from the File menu") << "menu";
    QTest::newRow("reopened from the command line") << "command line";
}

void TestWindowMainNew::builtInDeviceTypeIsAskedOnce()
{
    QFETCH(QString, road);
    constexpr int RadwagRow = 36;
    constexpr int LightsRow = 5; // "SB-300TL": class 1 with traffic lights
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("radwag.zepdx3"));
    // Counted across both openings: 1 after choosing, and still 1 after the file is opened again.
    int asked = 0;
    const auto pick = [&asked](DialogDevicePick *dialog) {
        ++asked;
        Child<QTableWidget>(dialog, "twdDevices")->selectRow(LightsRow);
        dialog->Positive();
    };

    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    TestStore().SetLastPath(folder.path());
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    Child<QTableWidget>(welcome, "twdProtocolList")->selectRow(RadwagRow);
    AnswerNext<DialogDevicePick>(&window, pick);
    Child<QPushButton>(welcome, "btnAccept")->click();
    QCOMPARE(asked, 1);
    QCOMPARE(Page(window), 1);
    // A copy, not a reference: on the menu road the same window loads the file, and its editor's
    // protocol is replaced.
    const Protocol chosen = Editor(window)->protocol;
    QVERIFY(!chosen.ownProtocol);
    // The expected class is looked up by the row that the answer selects, so the two stay in step.
    QCOMPARE(chosen.commonData.deviceType, DeviceTypes::At(LightsRow).deviceClass);
    const QByteArray image = chosen.ToByteArray();
    QCOMPARE(image.size(), 542);
    AnswerModal<QFileDialog>(&window, [](QFileDialog *dialog) {
        TypeIntoFileDialog(dialog, QStringLiteral("radwag.zepdx3"));
    });
    // The window must be active first, because focusWidget() is null in an application without
    // focus and the key needs a receiver.
    QVERIFY(Activate(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // Saving may still be going on after the key press, so the file is looked for once the window
    // is no longer busy.
    QTRY_VERIFY_WITH_TIMEOUT(!window.IsBusy(), LongWaitMs);
    QVERIFY(QFileInfo::exists(path));

    // Declared outside the branch, so that a second window lives until the final checks. On the
    // menu road it stays empty and the first window is used again.
    std::unique_ptr<WindowMain> started;
    WindowMain *reopened = &window;
    // A question would be answered, and counted.
    if (road == QLatin1String("menu")) {
        AnswerNext<DialogDevicePick>(&window, pick);
        AnswerModal<QFileDialog>(&window,
                                 [path](QFileDialog *dialog) { TypeIntoFileDialog(dialog, path); });
        Child<QAction>(&window, "actionOpen")->trigger();
    } else {
        started = std::make_unique<WindowMain>(TestStore());
        reopened = started.get();
        AnswerNext<DialogDevicePick>(reopened, pick);
        reopened->ShowWindow();
        // Returns before the file is loaded, which is why the outcome is waited for below.
        reopened->OpenFileLater(path);
    }
    // The toast is awaited before the busy state: a load that hasn't begun yet also looks idle, so
    // asking IsBusy() first could let the test go on too early.
    QTRY_COMPARE_WITH_TIMEOUT(LastToast(*reopened), QStringLiteral("File loaded succesfully."),
                              LongWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!reopened->IsBusy(), LongWaitMs);
    QCOMPARE(asked, 1);
    QCOMPARE(Page(*reopened), 1);
    const Protocol &loaded = Editor(*reopened)->protocol;
    QCOMPARE(loaded.filePath, path);
    QCOMPARE(loaded.commonData.deviceType, chosen.commonData.deviceType);
    QCOMPARE(loaded.commonData.trafficLights, chosen.commonData.trafficLights);
    // Equal bytes cover the whole saved image, beyond the fields compared one by one above.
    QCOMPARE(loaded.ToByteArray(), image);
}

QTEST_MAIN(TestWindowMainNew)
#include "tst_windowmainnew.moc"
