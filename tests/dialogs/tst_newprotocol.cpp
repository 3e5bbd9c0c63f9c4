#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialognewprotocol.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "support/teststore.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/toolbuttonmenu.h"
#include "ui/uiutils.h"

#include "dialoghost.h"

using namespace DialogTest;

namespace {

QStringList RowTexts(QTableWidget *table)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 0)->text();
    return texts;
}

// The names of the catalogue's device types whose class is not excluded.
QStringList Names(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

struct NewProtocolForm
{
    explicit NewProtocolForm(DialogNewProtocol *dialog)
        : predefined(Child<ToolButtonMenu>(dialog, "btnPredefined"))
        , create(Child<ToolButtonMenu>(dialog, "btnCreate"))
        , load(Child<ToolButtonMenu>(dialog, "btnLoadProtocol"))
        , displaySettings(Child<ToolButtonMenu>(dialog, "btnDisplaySettings"))
        , accept(Child<QPushButton>(dialog, "btnAccept"))
        , cancel(Child<QPushButton>(dialog, "btnCancel"))
        , devices(Child<QTableWidget>(dialog, "twdDevices"))
        , profiles(Child<QTableWidget>(dialog, "twdProtocolList"))
        , pages(Child<QStackedWidget>(dialog, "swdWelcome"))
        , splitter(Child<QSplitter>(dialog, "splitterWelcomePage"))
    {}

    ToolButtonMenu *predefined;
    ToolButtonMenu *create;
    ToolButtonMenu *load;
    ToolButtonMenu *displaySettings;
    QPushButton *accept;
    QPushButton *cancel;
    QTableWidget *devices;
    QTableWidget *profiles;
    QStackedWidget *pages;
    QSplitter *splitter;
};

} // namespace

class TestNewProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void newDialogShowsProfiles();
    void acceptChoice_data();
    void acceptChoice();
    void pageSwitchClearsSelection_data();
    void pageSwitchClearsSelection();
    void markedButtonDecidesChoice();
    void cancelChoosesNothing();
    void overlayCloses_data();
    void overlayCloses();
    void loadClickedLeavesDialog();
    void successfulLoadClosesNewProfileDialog();
    void retranslateKeepsAcceptText_data();
    void retranslateKeepsAcceptText();
    void splitterLayoutIsRestored();
    void displaySettingsOpenInNearestOverlay_data();
    void displaySettingsOpenInNearestOverlay();

    void devicePickRows_data();
    void devicePickRows();
    void devicePickGetters_data();
    void devicePickGetters();
    void devicePickSelectFollowsSelection();
    void devicePickEverythingExcluded();
    void devicePickNewExclusionDropsSelection();
    void devicePickOverlayKeys_data();
    void devicePickOverlayKeys();
    void listKeysActOnTheMarkedRow_data();
    void listKeysActOnTheMarkedRow();
    void namedAsDialogAfterAnother();
};

void TestNewProtocol::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
}

void TestNewProtocol::cleanup()
{
    DeleteDeferred();
}

void TestNewProtocol::newDialogShowsProfiles()
{
    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    QCOMPARE(form.pages->currentIndex(), 1);
    QVERIFY(form.predefined->IsSelected());
    QVERIFY(!form.create->IsSelected());
    QCOMPARE(form.accept->text(), QStringLiteral("Choose"));
    QVERIFY(!form.accept->isEnabled());
    QCOMPARE(form.devices->rowCount(), DeviceTypes::Instance().size());
    QCOMPARE(form.devices->rowCount(), 7);
    QCOMPARE(form.devices->item(6, 0)->text(), QStringLiteral("SG-20 TRAFFIC LIGHTS"));
    QCOMPARE(form.profiles->rowCount(), 53);
    for (int row = 0; row < form.profiles->rowCount(); ++row) {
        QCOMPARE(form.profiles->item(row, 0)->text(), PredefinedProfiles::At(row).first);
        QVERIFY(!(form.profiles->item(row, 0)->flags() & Qt::ItemIsEditable));
    }
    QVERIFY(form.devices->selectedItems().isEmpty());
    QVERIFY(form.profiles->selectedItems().isEmpty());
    QCOMPARE(dialog.Choice(), DialogNewProtocol::ChoiceNone);
    QCOMPARE(dialog.SelectedRow(), -1);
    QCOMPARE(dialog.size(), QSize(600, 400));
    QCOMPARE(dialog.minimumSize(), QSize(600, 400));
}

void TestNewProtocol::acceptChoice_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("name");

    QTest::newRow("third built-in profile")
        << false << 2 << false << 1 << PredefinedProfiles::At(2).first;
    QTest::newRow("last built-in profile, double click")
        << false << 52 << true << 1 << PredefinedProfiles::At(52).first;
    QTest::newRow("own profile for LD-2 LARGE") << true << 2 << false << 0 << "LD-2 LARGE";
    QTest::newRow("traffic-light unit is offered")
        << true << 6 << false << 0 << "SG-20 TRAFFIC LIGHTS";
    QTest::newRow("double click on a device accepts at once") << true << 4 << true << 0 << "SB-300";
}

void TestNewProtocol::acceptChoice()
{
    QFETCH(bool, create);
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(int, choice);
    QFETCH(QString, name);

    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (create) {
        QTest::mouseClick(form.create, Qt::LeftButton);
        QCOMPARE(form.accept->text(), QStringLiteral("Create"));
    }
    QTableWidget *table = create ? form.devices : form.profiles;
    table->scrollToItem(table->item(row, 0));
    QSignalSpy closed(&dialog, &WidgetOverlayContent::Closed);
    if (doubleClick) {
        DoubleClickRow(table, row);
    } else {
        ClickRow(table, row);
        QVERIFY(form.accept->isEnabled());
        QVERIFY(!dialog.IsFinished());
        QTest::mouseClick(form.accept, Qt::LeftButton);
    }
    QVERIFY(dialog.IsFinished());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(int(dialog.Result()), 0);
    QCOMPARE(dialog.Choice(), choice);
    QCOMPARE(dialog.SelectedRow(), row);
    QCOMPARE(table->item(dialog.SelectedRow(), 0)->text(), name);
}

void TestNewProtocol::pageSwitchClearsSelection_data()
{
    QTest::addColumn<bool>("selectOnCreatePage");
    QTest::addColumn<bool>("clickCreate");

    QTest::newRow("back to the profiles clears their old selection") << false << false;
    QTest::newRow("back to the devices clears their old selection") << true << true;
}

// Selects a row on one page, goes to the other page and back (or clicks the marked
// button again): the list that comes into view has no selection and accept is off.
void TestNewProtocol::pageSwitchClearsSelection()
{
    QFETCH(bool, selectOnCreatePage);
    QFETCH(bool, clickCreate);

    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ToolButtonMenu *own = selectOnCreatePage ? form.create : form.predefined;
    ToolButtonMenu *other = selectOnCreatePage ? form.predefined : form.create;
    QTableWidget *table = selectOnCreatePage ? form.devices : form.profiles;

    QTest::mouseClick(own, Qt::LeftButton);
    ClickRow(table, 1);
    QVERIFY(form.accept->isEnabled());
    QTest::mouseClick(other, Qt::LeftButton);
    QVERIFY(!form.accept->isEnabled());
    QTest::mouseClick(own, Qt::LeftButton);
    QVERIFY(table->selectedItems().isEmpty());
    QVERIFY(!form.accept->isEnabled());
    QCOMPARE(form.pages->currentIndex(), selectOnCreatePage ? 0 : 1);
    QCOMPARE(form.create->IsSelected(), clickCreate);
    QCOMPARE(form.predefined->IsSelected(), !clickCreate);

    // The marked button once more does the same.
    ClickRow(table, 3);
    QVERIFY(form.accept->isEnabled());
    QTest::mouseClick(own, Qt::LeftButton);
    QVERIFY(table->selectedItems().isEmpty());
    QVERIFY(!form.accept->isEnabled());
}

void TestNewProtocol::markedButtonDecidesChoice()
{
    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(form.create, Qt::LeftButton);
    ClickRow(form.devices, 3);
    QTest::mouseClick(form.predefined, Qt::LeftButton);
    // The device row stays selected on the hidden page, but does not count.
    QCOMPARE(SelectedRow(form.devices), 3);
    QVERIFY(!form.accept->isEnabled());
    ClickRow(form.profiles, 0);
    QTest::mouseClick(form.accept, Qt::LeftButton);
    QCOMPARE(dialog.Choice(), 1);
    QCOMPARE(dialog.SelectedRow(), 0);
}

void TestNewProtocol::cancelChoosesNothing()
{
    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ClickRow(form.profiles, 4);
    QTest::mouseClick(form.accept, Qt::LeftButton);
    QCOMPARE(dialog.Choice(), 1);
    // The welcome page lives on and may be answered again.
    QTest::mouseClick(form.cancel, Qt::LeftButton);
    QCOMPARE(int(dialog.Result()), 2);
    QCOMPARE(dialog.Choice(), 3);
    QCOMPARE(dialog.SelectedRow(), -1);
}

void TestNewProtocol::overlayCloses_data()
{
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("state");

    QTest::newRow("Enter accepts with nothing chosen") << int(OverlayClose::Enter) << 0;
    QTest::newRow("Escape is neutral") << int(OverlayClose::Escape) << 1;
    QTest::newRow("close button is negative") << int(OverlayClose::CloseButton) << 2;
}

void TestNewProtocol::overlayCloses()
{
    QFETCH(int, close);
    QFETCH(int, state);

    DialogHost host;
    host.show();
    auto *dialog = new DialogNewProtocol(&host);
    Later(&host, [dialog, close] {
        ClickRow(Child<QTableWidget>(dialog, "twdProtocolList"), 1);
        CloseThroughOverlay(dialog, OverlayClose(close));
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, "New profile")), state);
    QCOMPARE(dialog->Choice(), 3);
    QCOMPARE(dialog->SelectedRow(), -1);
}

void TestNewProtocol::loadClickedLeavesDialog()
{
    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(form.create, Qt::LeftButton);
    ClickRow(form.devices, 2);
    QSignalSpy load(&dialog, &DialogNewProtocol::LoadClicked);
    QSignalSpy closed(&dialog, &WidgetOverlayContent::Closed);
    QTest::mouseClick(form.load, Qt::LeftButton);
    QCOMPARE(load.count(), 1);
    QCOMPARE(load.at(0).at(0).value<DialogNewProtocol *>(), &dialog);
    QCOMPARE(closed.count(), 0);
    QVERIFY(!dialog.IsFinished());
    QCOMPARE(dialog.Choice(), 3);
    QCOMPARE(form.pages->currentIndex(), 0);
    QVERIFY(form.create->IsSelected());
    QVERIFY(!form.load->IsSelected());
    QCOMPARE(SelectedRow(form.devices), 2);
    QVERIFY(form.accept->isEnabled());
}

// The load's receiver closes the "New profile" dialog positively once the file has loaded.
void TestNewProtocol::successfulLoadClosesNewProfileDialog()
{
    DialogHost host;
    host.show();
    auto *dialog = new DialogNewProtocol(&host);
    connect(dialog, &DialogNewProtocol::LoadClicked, dialog,
            [](DialogNewProtocol *sender) { sender->Positive(); });
    Later(&host, [dialog] {
        ClickRow(Child<QTableWidget>(dialog, "twdProtocolList"), 3);
        QTest::mouseClick(Child<ToolButtonMenu>(dialog, "btnLoadProtocol"), Qt::LeftButton);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, "New profile")), 0);
    QCOMPARE(dialog->Choice(), 3);
    QCOMPARE(dialog->SelectedRow(), -1);
}

void TestNewProtocol::retranslateKeepsAcceptText_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("text");

    QTest::newRow("profiles page reads Choose") << false << "Choose";
    QTest::newRow("devices page reads Create") << true << "Create";
}

void TestNewProtocol::retranslateKeepsAcceptText()
{
    QFETCH(bool, create);
    QFETCH(QString, text);

    DialogNewProtocol dialog;
    NewProtocolForm form(&dialog);
    if (create)
        form.create->click();
    form.create->setText(QString());
    dialog.Retranslate();
    QCOMPARE(form.accept->text(), text);
    QCOMPARE(form.create->text(), QStringLiteral("Create own string"));
    QCOMPARE(form.devices->rowCount(), 7);
}

void TestNewProtocol::splitterLayoutIsRestored()
{
    QList<int> saved;
    {
        DialogNewProtocol dialog;
        dialog.SetSettingsStore(TestStore());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *splitter = Child<QSplitter>(&dialog, "splitterWelcomePage");
        const QList<int> formSizes = splitter->sizes();
        QVERIFY(!dialog.RestoreSplitter());
        QCOMPARE(splitter->sizes(), formSizes);
        splitter->setSizes({350, 247});
        saved = splitter->sizes();
        QVERIFY(saved != formSizes);
        dialog.SaveSplitter();
    }
    DialogNewProtocol dialog;
    dialog.SetSettingsStore(TestStore());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(Child<QSplitter>(&dialog, "splitterWelcomePage")->sizes(), saved);
    QVERIFY(dialog.RestoreSplitter());
}

void TestNewProtocol::displaySettingsOpenInNearestOverlay_data()
{
    QTest::addColumn<bool>("inOverlay");

    QTest::newRow("welcome page uses the window's overlay") << false;
    QTest::newRow("new-profile dialog uses its nested overlay") << true;
}

void TestNewProtocol::displaySettingsOpenInNearestOverlay()
{
    QFETCH(bool, inOverlay);

    DialogHost host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *dialog = new DialogNewProtocol(&host);
    if (!inOverlay)
        dialog->setGeometry(0, 0, 600, 400);
    dialog->show();

    WidgetOverlay *expected = nullptr;
    bool seen = false;
    auto openSettings = [&] {
        QTest::mouseClick(Child<ToolButtonMenu>(dialog, "btnDisplaySettings"), Qt::LeftButton);
    };
    auto inSettings = [&] {
        auto *settings = host.findChild<DialogDisplaySettings *>();
        QVERIFY(settings);
        WidgetOverlay *overlay = OverlayOf(settings);
        QVERIFY(overlay);
        QCOMPARE(overlay, expected);
        QCOMPARE(overlay->Content(), settings);
        seen = true;
        QTest::mouseClick(Child<QPushButton>(settings, "btnNegative"), Qt::LeftButton);
    };
    if (inOverlay) {
        Later(&host, [&] {
            expected = OverlayOf(dialog)->GetOverlayComponent()->Overlay();
            Later(&host, inSettings);
            openSettings();
            // Back from the service commands, the new-profile dialog is still open.
            QVERIFY(!dialog->IsFinished());
            QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        });
        QCOMPARE(int(ShowOverlayModal(&host, dialog, true, "New profile")), 2);
    } else {
        expected = host.Overlay();
        Later(&host, inSettings);
        openSettings();
        QVERIFY(!dialog->IsFinished());
        delete dialog;
    }
    QVERIFY(seen);
}

void TestNewProtocol::devicePickRows_data()
{
    QTest::addColumn<QVector<int>>("excluded");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("traffic-light unit left out")
        << QVector<int>{2}
        << Names({"LD-1 SMALL", "LD-1 MEDIUM", "LD-2 LARGE", "LD-2 LARGE STEEL", "SB-300",
                  "SB-300TL"});
    QTest::newRow("nothing excluded")
        << QVector<int>{}
        << Names({"LD-1 SMALL", "LD-1 MEDIUM", "LD-2 LARGE", "LD-2 LARGE STEEL", "SB-300",
                  "SB-300TL", "SG-20 TRAFFIC LIGHTS"});
    QTest::newRow("class 0 left out")
        << QVector<int>{0} << Names({"SB-300", "SB-300TL", "SG-20 TRAFFIC LIGHTS"});
    QTest::newRow("every class left out") << QVector<int>{0, 1, 2} << QStringList();
    QTest::newRow("unknown class changes nothing")
        << QVector<int>{-1, 7}
        << Names({"LD-1 SMALL", "LD-1 MEDIUM", "LD-2 LARGE", "LD-2 LARGE STEEL", "SB-300",
                  "SB-300TL", "SG-20 TRAFFIC LIGHTS"});
}

void TestNewProtocol::devicePickRows()
{
    QFETCH(QVector<int>, excluded);
    QFETCH(QStringList, rows);

    DialogDevicePick dialog;
    dialog.SetExcludedClasses(excluded);
    QCOMPARE(RowTexts(Child<QTableWidget>(&dialog, "twdDevices")), rows);
}

void TestNewProtocol::devicePickGetters_data()
{
    QTest::addColumn<QVector<int>>("excluded");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("SB-300TL") << QVector<int>{2} << 5 << 1 << true << false;
    QTest::newRow("LD-1 MEDIUM") << QVector<int>{2} << 1 << 0 << false << false;
    QTest::newRow("row 0 after excluding class 0 is SB-300")
        << QVector<int>{0} << 0 << 1 << false << false;
    QTest::newRow("SG-20 TRAFFIC LIGHTS") << QVector<int>{} << 6 << 2 << true << false;
    QTest::newRow("double click accepts at once") << QVector<int>{2} << 4 << 1 << false << true;
}

void TestNewProtocol::devicePickGetters()
{
    QFETCH(QVector<int>, excluded);
    QFETCH(int, row);
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(bool, doubleClick);

    DialogDevicePick dialog;
    dialog.SetExcludedClasses(excluded);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.SelectedDeviceClass(), -1);
    QCOMPARE(dialog.SelectedTrafficLights(), false);
    auto *table = Child<QTableWidget>(&dialog, "twdDevices");
    if (doubleClick) {
        DoubleClickRow(table, row);
    } else {
        ClickRow(table, row);
        QVERIFY(!dialog.IsFinished());
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnAccept"), Qt::LeftButton);
    }
    QVERIFY(dialog.IsFinished());
    QCOMPARE(int(dialog.Result()), 0);
    QCOMPARE(dialog.SelectedDeviceClass(), deviceClass);
    QCOMPARE(dialog.SelectedTrafficLights(), trafficLights);
}

void TestNewProtocol::devicePickSelectFollowsSelection()
{
    DialogDevicePick dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *accept = Child<QPushButton>(&dialog, "btnAccept");
    auto *table = Child<QTableWidget>(&dialog, "twdDevices");
    QVERIFY(!accept->isEnabled());
    ClickRow(table, 2);
    QVERIFY(accept->isEnabled());
    ClickRow(table, 2, Qt::ControlModifier);
    QVERIFY(!accept->isEnabled());
    QCOMPARE(dialog.SelectedDeviceClass(), -1);
    QCOMPARE(dialog.SelectedTrafficLights(), false);
}

void TestNewProtocol::devicePickEverythingExcluded()
{
    DialogDevicePick dialog;
    dialog.SetExcludedClasses({0, 1, 2});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = Child<QTableWidget>(&dialog, "twdDevices");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!Child<QPushButton>(&dialog, "btnAccept")->isEnabled());
    QCOMPARE(dialog.SelectedDeviceClass(), -1);
}

void TestNewProtocol::devicePickNewExclusionDropsSelection()
{
    DialogDevicePick dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = Child<QTableWidget>(&dialog, "twdDevices");
    ClickRow(table, 6);
    QCOMPARE(dialog.SelectedDeviceClass(), 2);
    dialog.SetExcludedClasses({2});
    QCOMPARE(table->rowCount(), 6);
    QVERIFY(table->selectedItems().isEmpty());
    QVERIFY(!Child<QPushButton>(&dialog, "btnAccept")->isEnabled());
    QCOMPARE(dialog.SelectedDeviceClass(), -1);
}

void TestNewProtocol::devicePickOverlayKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("deviceClass");

    QTest::newRow("Escape gives up") << 1 << int(Qt::Key_Escape) << 1 << 0;
    QTest::newRow("Enter accepts the selected type") << 5 << int(Qt::Key_Return) << 0 << 1;
    // Enter without a selection would hand on class -1; the following Escape ends it.
    QTest::newRow("Enter needs a selection") << -1 << int(Qt::Key_Return) << 1 << -1;
}

void TestNewProtocol::devicePickOverlayKeys()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, state);
    QFETCH(int, deviceClass);

    DialogHost host;
    host.show();
    auto *dialog = new DialogDevicePick(&host);
    dialog->SetExcludedClasses({2});
    Later(&host, [&] {
        if (row >= 0)
            ClickRow(Child<QTableWidget>(dialog, "twdDevices"), row);
        QTest::keyClick(OverlayOf(dialog), Qt::Key(key));
        if (row < 0) {
            QVERIFY(!dialog->IsFinished());
            QTest::keyClick(OverlayOf(dialog), Qt::Key_Escape);
        }
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, false, "Choose device type")), state);
    QCOMPARE(dialog->SelectedDeviceClass(), deviceClass);
    QVERIFY(!OverlayOf(dialog)->IsClosable());
}

namespace {

// A key into whatever has the keyboard, as the user types it.
void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

void TestNewProtocol::listKeysActOnTheMarkedRow_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("deselect");

    for (const char *list : {"welcome devices", "welcome profiles", "device type"}) {
        QTest::addRow("%s: Down, Enter", list) << QString::fromLatin1(list) << false;
        QTest::addRow("%s: Down, Ctrl+Space, Enter", list) << QString::fromLatin1(list) << true;
    }
}

// The row that shows the keyboard's mark is the row Enter takes: none before the user moves
// onto one, so the first Down marks the first row, and Enter takes a marked row even when it
// is not chosen yet.
void TestNewProtocol::listKeysActOnTheMarkedRow()
{
    QFETCH(QString, list);
    QFETCH(bool, deselect);
    DialogHost host;
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));

    WidgetOverlayContent *dialog = nullptr;
    QTableWidget *table = nullptr;
    std::function<int()> chosen;
    if (list == QLatin1String("device type")) {
        auto *pick = new DialogDevicePick(&host);
        pick->SetExcludedClasses({2});
        QVERIFY(OverlayComponent::Show(&host, pick, false, QStringLiteral("Choose device type")));
        table = Child<QTableWidget>(pick, "twdDevices");
        chosen = [pick] { return pick->SelectedDeviceClass(); };
        dialog = pick;
    } else {
        // The welcome page's role: in the window, not in an overlay.
        auto *welcome = new DialogNewProtocol(&host);
        welcome->resize(host.size());
        welcome->show();
        NewProtocolForm form(welcome);
        if (list == QLatin1String("welcome devices"))
            form.create->click();
        table = list == QLatin1String("welcome devices") ? form.devices : form.profiles;
        chosen = [welcome] { return welcome->IsFinished() ? welcome->SelectedRow() : -2; };
        dialog = welcome;
    }
    QTRY_VERIFY(table->isVisible());
    table->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), table);

    // Arrived by Tab: no row is marked, so Enter has nothing to take.
    QCOMPARE(table->currentRow(), -1);
    KeyToFocus(Qt::Key_Return);
    QVERIFY(!dialog->IsFinished());

    KeyToFocus(Qt::Key_Down);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(SelectedRow(table), 0);
    if (deselect) {
        KeyToFocus(Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(SelectedRow(table), -1);
        QCOMPARE(table->currentRow(), 0);
    }
    KeyToFocus(Qt::Key_Return);
    QVERIFY(dialog->IsFinished());
    if (list == QLatin1String("device type"))
        QCOMPARE(chosen(), DeviceTypes::At(0).deviceClass);
    else
        QCOMPARE(chosen(), 0);
}

QTEST_MAIN(TestNewProtocol)
// The new-profile dialog often follows a question in the same overlay: a reader names a dialog
// as it opens only when it has not met it with the one before.
void TestNewProtocol::namedAsDialogAfterAnother()
{
    InstallAccessibleFactories();
    DialogHost host;
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));

    auto *pick = new DialogDevicePick(&host);
    QVERIFY(OverlayComponent::Show(&host, pick, true, QStringLiteral("Choose device type")));
    WidgetOverlay *overlay = OverlayOf(pick);
    QVERIFY(overlay);
    QAccessibleInterface *before = QAccessible::queryAccessibleInterface(overlay);
    QCOMPARE(before->text(QAccessible::Name), QStringLiteral("Choose device type"));
    const QAccessible::Id beforeId = QAccessible::uniqueId(before);
    KeyToFocus(Qt::Key_Escape);
    QTRY_VERIFY(pick->IsFinished());

    auto *dialog = new DialogNewProtocol(&host);
    QVERIFY(OverlayComponent::Show(&host, dialog, true, QStringLiteral("New profile")));
    QCOMPARE(OverlayOf(dialog), overlay);
    QVERIFY(overlay->isAncestorOf(QApplication::focusWidget()));
    // Up from the keyboard's control, as a reader goes: a dialog it has not met, named.
    QAccessibleInterface *met = nullptr;
    for (QAccessibleInterface *up =
             QAccessible::queryAccessibleInterface(QApplication::focusWidget());
         up && !met; up = up->parent()) {
        if (up->role() == QAccessible::Dialog)
            met = up;
    }
    QVERIFY(met);
    QCOMPARE(met->object(), overlay);
    QCOMPARE(met->text(QAccessible::Name), QStringLiteral("New profile"));
    QVERIFY(QAccessible::uniqueId(met) != beforeId);
}

#include "tst_newprotocol.moc"
