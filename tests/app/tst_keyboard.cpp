/*
 * Drives the main window with simulated key presses and checks that welcome page, editor, title
 * bar menus and dialogs can be worked from the keyboard and carry the right accessible names. Keys
 * go mostly to the widget that has the focus, so a test first activates its window and then walks
 * to a control with Tab. A dialog or menu holds up the key press that opens it, so the step that
 * answers it is handed to WhenDialog or WhenMenu before that key is sent. Such steps write to
 * locals of the test, which are checked once the key press returns. Most tests reach the editor
 * through StartEditor or StartBuiltInProfile and work on from there.
 */
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/windowmain.h"
#include "communication/recentconnections.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/dialogabout.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"
#include "editor/widgetmarkeredit.h"
#include "model/devicetypes.h"
#include "model/protocol.h"
#include "support/accessiblenames.h"
#include "support/fakedisplay.h"
#include "support/openerrecorder.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "support/urlrecorder.h"
#include "support/when.h"
#include "support/windowmainhelpers.h"
#include "ui/settings.h"
#include "ui/thememanager.h"
#include "ui/toolbuttonmenu.h"
#include "ui/widgetoverlay.h"

namespace {

// The Tab order is a ring, so a walk to a control that cannot be reached would go round without
// end. This bounds the walk and has to stay above the number of Tab stops in the fullest window.
constexpr int MaxTabs = 250;

QWidget *Focus()
{
    return QApplication::focusWidget();
}

// A key as the user types it: into whatever has the keyboard.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The focus is looked up at the moment of the press, so a run of Key calls follows the
    // keyboard from widget to widget. A failed check marks the test as failed but returns from
    // this helper alone; the calling test runs on.
    QWidget *focus = Focus();
    QVERIFY2(focus, "nothing has the keyboard");
    QTest::keyClick(focus, key, modifiers);
}

// Tab until target has the keyboard; false when it is never reached.
bool TabTo(QWidget *target)
{
    // The target is tested before each press, so no Tab is sent when it already has the keyboard.
    // The focus is read again on each round, because the Tab before has moved it.
    for (int i = 0; i < MaxTabs && Focus() != target; ++i) {
        if (!Focus())
            return false;
        QTest::keyClick(Focus(), Qt::Key_Tab);
    }
    return Focus() == target;
}

bool Activate(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Without an active window QApplication::focusWidget() is null and Key and TabTo fail. Tests
    // therefore call this again after a popup or a page change, not just once at the start.
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

WidgetOverlay *DialogOverlay(QWidget *dialog)
{
    // The climb starts at the dialog itself and stops at the nearest overlay. For a dialog opened
    // from another dialog this gives the inner overlay, not the one around both.
    for (QWidget *widget = dialog; widget; widget = widget->parentWidget()) {
        if (auto *overlay = qobject_cast<WidgetOverlay *>(widget))
            return overlay;
    }
    return nullptr;
}

// The next dialog of type T in the innermost shown overlay, once it has faded in.
template<typename T>
void WhenDialog(WindowMain *window, std::function<void(T *, WidgetOverlay *)> step)
{
    // The condition and the step are separate callbacks, so the dialog found by one reaches the
    // other through this shared pointer. As a QPointer it turns null if the dialog is deleted
    // while the step runs, which the check after the step relies on.
    auto found = std::make_shared<QPointer<T>>();
    When(
        window,
        [window, found] {
            // A match needs the right content type, an overlay that is open and a dialog without a
            // result. The last condition keeps a dialog that was already answered, but still
            // exists, from being taken for the next one.
            for (WidgetOverlay *overlay : window->findChildren<WidgetOverlay *>()) {
                auto *dialog = qobject_cast<T *>(overlay->Content());
                if (dialog && overlay->IsOpen() && !dialog->IsFinished()) {
                    *found = dialog;
                    return true;
                }
            }
            return false;
        },
        [found, step] {
            T *dialog = *found;
            step(dialog, DialogOverlay(dialog));
            // A failed check must not leave the test waiting on the dialog.
            if (*found && !(*found)->IsFinished())
                (*found)->Negative();
        });
}

// The menu that the next key opens: arrows and Enter, as keys to the open popup.
void WhenMenu(QObject *context, std::function<void(QMenu *)> step)
{
    // Must be set up before the key that opens the menu: the tests read what the step recorded as
    // soon as that key press returns.
    When(
        context, [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
        [step] {
            const QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            step(menu);
            // A step that leaves the menu open would keep the test waiting in it, so it is closed
            // here. The QPointer covers a menu that was deleted when an action was chosen.
            if (menu && menu->isVisible())
                menu->close();
        });
}

void ChooseInMenu(QMenu *menu, int downs)
{
    // A menu just opened has no current item, so the first Down lands on the first action and
    // downs counts from one. In the Theme menu 1 gives Light and 2 gives Dark.
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
}

// Records the first action of each menu that opens after previous, walking on with the keys of
// walk (L Left, R Right) and closing the last with Escape.
void WalkMenus(QObject *context, const QPointer<QMenu> &previous, QStringList *opened,
               const QString &walk)
{
    When(
        context,
        [previous] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Moving sideways replaces one popup by another, and for a moment the old one can
            // still be the active popup. Comparing with previous keeps the same menu from being
            // recorded twice; a null previous accepts whichever menu comes first.
            return menu && menu != previous;
        },
        [context, opened, walk] {
            const QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Menus are told apart by the object name of their first action, which does not change
            // with the language. A walk of n keys records n + 1 menus: "LRR" gives four entries,
            // the starting menu and one after each key.
            opened->append(menu->actions().value(0)->objectName());
            if (walk.isEmpty()) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            // The wait for the next menu has to be in place before the arrow is sent, since the
            // key may not return until that menu has closed. Each level takes one letter off walk,
            // so the recursion ends at the empty string.
            WalkMenus(context, menu, opened, walk.mid(1));
            QTest::keyClick(menu, walk.at(0) == QLatin1Char('L') ? Qt::Key_Left : Qt::Key_Right);
        });
}

// Walks to row with the arrow keys in the focused table.
void ArrowToRow(QTableWidget *table, int row)
{
    QCOMPARE(Focus(), table);
    // For row 2 the keys are Home, three times Down to row 3, and Up to row 2. The table therefore
    // needs at least one row below the wanted one; on the last row the final Up would end one row
    // short and the comparison would fail.
    Key(Qt::Key_Home);
    // One row past and back: Home alone selects nothing when the first row is current.
    for (int i = 0; i <= row; ++i)
        Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    QCOMPARE(table->currentRow(), row);
}

// On a port the send dialog's port field can hold.
bool ListenForSend(FakeDisplay &display)
{
    // Tries 9999 down to 1025 and keeps the first port that can be opened. A second display
    // listening at the same time finds that port taken and gets a lower one, so two displays can
    // be told apart by port.
    for (quint16 port = 9999; port > 1024; --port) {
        if (display.Listen(port))
            return true;
    }
    return false;
}

ConnectionData LocalConnection(quint16 port)
{
    // Describes a network connection to this machine, so whatever a test sends through it stays on
    // the loopback address.
    ConnectionData connection;
    connection.interface = ConnectionData::Lan;
    connection.address = QHostAddress(QHostAddress::LocalHost);
    connection.port = port;
    return connection;
}

// Replaces what is in the focused field with text, as select-all and typing do.
void Retype(const QString &text)
{
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), text);
}

QString AccessibleName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

QToolButton *AddRowButton(WidgetMarkerEdit *editor)
{
    // Several buttons can share this object name, so the visible one is taken. Tests call this
    // again after adding a part instead of keeping the old pointer, as the row may have been built
    // anew.
    const auto buttons = editor->findChildren<QToolButton *>(QStringLiteral("btnAction2"));
    for (QToolButton *button : buttons) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with the one of the
// same name ending in _data, whose rows it runs one by one. Each test makes its own WindowMain, so
// no window state passes from one to the next.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void welcomeChoice_data();
    void welcomeChoice();
    void editorByKeys();
    void questionHoldsKeys();
    void sendDialogHoldsKeys();
    void recentConnectionByKeys();
    void nestedSendDialogHandsKeysBack();
    void titleBarMenus_data();
    void titleBarMenus();
    void titleBarMenusHeldBehindDialog();
    void menusWalkedByArrows_data();
    void menusWalkedByArrows();
    void altLettersUnderlined_data();
    void altLettersUnderlined();
    void enterPressesFocusedButton();
    void accessibleNames();
    void polishNamesAndLetters();
    void addedPartBeforeTitleBar();
    void welcomeReadAsShown();

private:
    // From the welcome page to the editor with a new weight display, by keys only; press
    // is the key that presses the buttons.
    void StartEditor(WindowMain &window, Qt::Key press = Qt::Key_Space);
    // To the editor with a built-in profile, its device type chosen by keys; no port listed.
    void StartBuiltInProfile(WindowMain &window);

    // The directory and the profile saved in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestKeyboard::initTestCase()
{
    // Resources that come from a static library are not registered by themselves in Qt; these
    // calls do it, and must come before the first window is made.
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    // Registration lets the enum travel in a QVariant or a queued signal, which Qt refuses for an
    // unknown type.
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
    QVERIFY(m_dir.isValid());
}

void TestKeyboard::init()
{
    // Runs before every test function and before every data row, so a theme or language stored in
    // the settings by one row is not there for the next.
    OpenSettings()->clear();
}

void TestKeyboard::StartEditor(WindowMain &window, Qt::Key press)
{
    // The window must already be active, since the first TabTo needs a focus to start from. The
    // checks here return from this helper alone, so after a failure the calling test still goes on
    // with a window that is not on the editor page.
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    QVERIFY(TabTo(Child<QToolButton>(welcome, "btnCreate")));
    Key(press);
    auto *devices = Child<QTableWidget>(welcome, "twdDevices");
    QVERIFY(TabTo(devices));
    ArrowToRow(devices, 0);
    QVERIFY(TabTo(Child<QPushButton>(welcome, "btnAccept")));
    Key(press);
    // Page 1 of the main stack is the editor. The index is read right after the key, so the change
    // of page has to be complete when the press returns.
    QCOMPARE(Child<QStackedWidget>(&window, "swdMain")->currentIndex(), 1);
    // The window has to be visible before it can be activated, and the tests go on pressing keys
    // as soon as this returns.
    QVERIFY(QTest::qWaitFor([&window] { return window.isVisible(); }));
    QVERIFY(Activate(window));
}

void TestKeyboard::StartBuiltInProfile(WindowMain &window)
{
    window.SetConnectionListers(NoConnectionLists());
    QVERIFY(Activate(window));
    // Loading the profile brings up the device type dialog and returns after it is answered, so
    // the answer is prepared first. Down and Enter suffice because the list in the dialog has the
    // keyboard from the start.
    WhenDialog<DialogDevicePick>(&window, [](DialogDevicePick *, WidgetOverlay *) {
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    // The built-in profile leaves the welcome page for the editor page.
    QVERIFY(window.Documents().LoadPredefinedProfile(3));
    QVERIFY(QTest::qWaitFor([&window] { return window.isVisible(); }));
    QVERIFY(Activate(window));
}

void TestKeyboard::welcomeChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");

    QTest::newRow("device type") << "btnCreate"
                                 << "twdDevices" << 2;
    QTest::newRow("built-in profile") << "btnPredefined"
                                      << "twdProtocolList" << 3;
}

void TestKeyboard::welcomeChoice()
{
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(int, row);
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    QVERIFY(TabTo(Child<QToolButton>(welcome, qPrintable(button))));
    Key(Qt::Key_Space);
    auto *list = Child<QTableWidget>(welcome, qPrintable(table));
    QVERIFY(TabTo(list));
    ArrowToRow(list, row);
    // Tab goes on to the next control; the row stays chosen.
    Key(Qt::Key_Tab);
    // By default a Qt table uses Tab to go from cell to cell, which would hold the keyboard inside
    // the list. Leaving with Tab and coming back with Shift+Tab shows that the list is a single
    // stop.
    QVERIFY(Focus() != list);
    QCOMPARE(list->currentRow(), row);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focus(), list);
    QVERIFY(TabTo(Child<QPushButton>(welcome, "btnAccept")));
    // A built-in profile without a device type asks for one.
    WhenDialog<DialogDevicePick>(&window, [](DialogDevicePick *pick, WidgetOverlay *) {
        auto *devices = Child<QTableWidget>(pick, "twdDevices");
        QVERIFY(TabTo(devices));
        ArrowToRow(devices, 1);
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_Space);

    QCOMPARE(Child<QStackedWidget>(&window, "swdMain")->currentIndex(), 1);
    const Protocol &profile = Editor(window)->protocol;
    if (table == QLatin1String("twdDevices")) {
        QVERIFY(profile.ownProtocol);
        // The rows of the list follow the order of DeviceTypes, so row 2 of the list has to give
        // the class and the traffic lights of DeviceTypes::At(2).
        QCOMPARE(profile.commonData.deviceType, DeviceTypes::At(row).deviceClass);
        QCOMPARE(profile.commonData.trafficLights, DeviceTypes::At(row).trafficLights);
    } else {
        QVERIFY(!profile.ownProtocol);
    }
}

void TestKeyboard::editorByKeys()
{
    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    QVERIFY(Activate(window));
    StartEditor(window);
    WidgetMarkerEdit *editor = Editor(window);
    auto *list = Child<QTableWidget>(editor, "twdDataList");
    auto *group = Child<QGroupBox>(editor, "gbxMain");

    // The arrow keys select the parts; Tab leaves the list.
    QVERIFY(TabTo(list));
    ArrowToRow(list, 1);
    // The group title follows the current row, here row 1 and after the Up row 0, which shows that
    // moving with the arrows is enough to change the page, without Enter.
    QCOMPARE(group->title(), QStringLiteral("Display settings"));
    Key(Qt::Key_Up);
    QCOMPARE(group->title(), QStringLiteral("Protocol data"));
    Key(Qt::Key_Tab);
    QVERIFY(Focus() != list);

    // A field of the page.
    auto *name = Child<QLineEdit>(editor, "ledName");
    QVERIFY(TabTo(name));
    QTest::keyClicks(Focus(), QStringLiteral("Scale 7"));
    Key(Qt::Key_Tab);
    // The name is compared after Tab has left the field, so it does not matter whether the editor
    // stores it at each letter or on leaving.
    QCOMPARE(editor->protocol.commonData.name, QStringLiteral("Scale 7"));
    // No scroll area of the pages stops the Tab on its way.
    for (int i = 0; i < MaxTabs && Focus() != list; ++i) {
        QVERIFY2(!qobject_cast<QScrollArea *>(Focus()), qPrintable(Focus()->objectName()));
        Key(Qt::Key_Tab);
    }

    // A part through the "+" row and its menu.
    const int markers = editor->Markers().size();
    const int rows = list->rowCount();
    QVERIFY(TabTo(AddRowButton(editor)));
    // One Down and Enter take the first entry of the menu, which adds one marker and one row to
    // the list.
    WhenMenu(&window, [](QMenu *menu) { ChooseInMenu(menu, 1); });
    Key(Qt::Key_Space);
    // Offscreen, a closed popup leaves no window active; a window manager would activate it.
    QVERIFY(Activate(window));
    QCOMPARE(Focus(), AddRowButton(editor));
    QCOMPARE(editor->Markers().size(), markers + 1);
    QCOMPARE(list->rowCount(), rows + 1);

    // Send opens the next dialog (the errors of the profile, or the connection), which the
    // keys answer; the keyboard is back on Send afterwards.
    auto *send = Child<QToolButton>(editor, "btnSend");
    QVERIFY(TabTo(send));
    // Starts as false so that the check below also fails when no dialog opens at all.
    bool inside = false;
    // The base class of the overlay contents matches whichever dialog comes up, so the test does
    // not depend on whether the profile has errors.
    WhenDialog<WidgetOverlayContent>(&window, [&](WidgetOverlayContent *, WidgetOverlay *overlay) {
        inside = overlay->isAncestorOf(Focus());
        Key(Qt::Key_Escape);
    });
    Key(Qt::Key_Space);
    QVERIFY(inside);
    // Polled, because the keyboard may come back to the button a little after the key press has
    // returned.
    QTRY_COMPARE(Focus(), send);
}

void TestKeyboard::questionHoldsKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("nodevice.zepdx3"));
    // Saves a profile that names no device type, so that loading it has to ask for one and a
    // second dialog follows the question.
    QVERIFY(Protocol(-1, false).Save(path, nullptr));
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    StartEditor(window);
    WidgetMarkerEdit *editor = Editor(window);
    QVERIFY(TabTo(AddRowButton(editor)));
    WhenMenu(&window, [](QMenu *menu) { ChooseInMenu(menu, 1); });
    Key(Qt::Key_Space);
    QVERIFY(Activate(window));
    const QList<Marker> markers = editor->Markers();
    QVERIFY(!markers.isEmpty());

    // The part added is unsaved: the load asks first.
    WhenDialog<DialogQuestion>(&window, [](DialogQuestion *question, WidgetOverlay *) {
        QTest::mouseClick(Child<QPushButton>(question, "btnNegative"), Qt::LeftButton);
    });
    // Faults are collected by name and compared once at the end. A check inside the step would
    // return from the step at the first fault and hide the others.
    QStringList strays;
    WhenDialog<DialogDevicePick>(&window, [&](DialogDevicePick *pick, WidgetOverlay *overlay) {
        // The dialog itself must have the keyboard when it opens, whereas during the Tab walk
        // below it is enough to stay within the overlay around it.
        if (!pick->isAncestorOf(Focus()))
            strays.append(QStringLiteral("start"));
        for (int i = 0; i < 40; ++i) {
            Key(Qt::Key_Tab);
            if (!overlay->isAncestorOf(Focus()))
                strays.append(Focus() ? Focus()->objectName() : QStringLiteral("none"));
        }
        Key(Qt::Key_Escape);
    });
    // Both dialogs come up within this line, first the question and then the device choice. Escape
    // in the second gives up the load, so the result is false and the markers have to be the ones
    // from before.
    QVERIFY(!window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    QCOMPARE(strays, QStringList());
    QCOMPARE(editor->Markers(), markers);
}

void TestKeyboard::sendDialogHoldsKeys()
{
    WindowMain window(TestStore());
    StartBuiltInProfile(window);
    WidgetMarkerEdit *editor = Editor(window);
    auto *pages = Child<QStackedWidget>(editor, "swdData");
    auto *list = Child<QTableWidget>(editor, "twdDataList");
    auto *send = Child<QToolButton>(editor, "btnSend");
    QVERIFY(TabTo(send));
    // Page and row are noted before the dialog opens. If one of the 60 Tabs or the Escape reached
    // the editor behind it, one of them could differ afterwards.
    const int page = pages->currentIndex();
    const int row = list->currentRow();
    QStringList strays;
    bool closed = false;
    WhenDialog<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog,
                                                WidgetOverlay *overlay) {
        for (int i = 0; i < 60; ++i) {
            Key(Qt::Key_Tab);
            if (!overlay->isAncestorOf(Focus()))
                strays.append(Focus() ? Focus()->objectName() : QStringLiteral("none"));
        }
        Key(Qt::Key_Escape);
        // Read here, inside the step, because WhenDialog closes an unfinished dialog right after
        // it. Checked later, the dialog would look finished even if Escape had done nothing.
        closed = dialog->IsFinished();
    });
    Key(Qt::Key_Space);
    QCOMPARE(strays, QStringList());
    QVERIFY(closed);
    QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(list->currentRow(), row);
    QTRY_COMPARE(Focus(), send);
}

void TestKeyboard::recentConnectionByKeys()
{
    FakeDisplay inFields;
    FakeDisplay picked;
    QVERIFY(ListenForSend(inFields) && ListenForSend(picked));
    // Newest first: row 2 is the display the keys pick.
    QFile::remove(RecentConnectionsFilePath());
    // The order of these two calls matters: the display saved last comes first in the list, so
    // inFields is at index 0 and picked at index 1.
    SaveRecentConnection(LocalConnection(picked.Port()));
    SaveRecentConnection(LocalConnection(inFields.Port()));

    WindowMain window(TestStore());
    StartBuiltInProfile(window);
    QVERIFY(TabTo(Child<QToolButton>(Editor(window), "btnSend")));
    int row = -1;
    WhenDialog<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog, WidgetOverlay *) {
        auto *connections = Child<QTableWidget>(dialog, "twdConnections");
        QCOMPARE(Focus(), connections);
        // No row is marked before the user moves onto one: the fields hold the defaults until
        // the user acts on a row.
        QCOMPARE(connections->currentRow(), -1);
        QCOMPARE(Child<QSpinBox>(dialog, "sbxPort")->value(), 2101);
        // Typed again all the same: whatever is sent goes to 127.0.0.1. The arrow keys then
        // pick the first row and the second.
        QVERIFY(TabTo(Child<QLineEdit>(dialog, "ledIP")));
        Retype(QStringLiteral("127.0.0.1"));
        QVERIFY(TabTo(Child<QSpinBox>(dialog, "sbxPort")));
        // The fields now hold the port of one display and the row chosen below that of the other,
        // so the display that receives data shows which of the two the dialog used.
        Retype(QString::number(inFields.Port()));
        QVERIFY(TabTo(connections));
        // With no current row, the first Down goes to index 0 and the second to index 1.
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        row = connections->currentRow();
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_Space);
    QCOMPARE(row, 1);
    // Sending can go on after the dialog has closed, so the wait is much longer than the five
    // seconds QTRY_COMPARE allows.
    QTRY_COMPARE_WITH_TIMEOUT(picked.Received().size(), 1, 30000);
    // No connection at all to the other display proves that choosing the row replaced the typed
    // port. The next line shows that the connection used is now the newest in the stored list.
    QCOMPARE(inFields.ConnectionCount(), 0);
    QCOMPARE(LoadRecentConnections().value(0).port, picked.Port());
}

void TestKeyboard::nestedSendDialogHandsKeysBack()
{
    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    QVERIFY(Activate(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    auto *settingsButton = Child<QToolButton>(welcome, "btnDisplaySettings");
    QVERIFY(TabTo(settingsButton));

    QWidget *focusAfterSend = nullptr;
    bool settingsClosed = false;
    WhenDialog<DialogDisplaySettings>(&window, [&](DialogDisplaySettings *settings,
                                                   WidgetOverlay *) {
        auto *firmware = Child<QToolButton>(settings, "btnFirmware");
        QVERIFY(TabTo(firmware));
        Key(Qt::Key_Space);
        // Pressing the firmware button returns at once, so this wait can be set up after it; the
        // send dialog comes up with the Space on btnPositive below.
        WhenDialog<DialogSendProtocol>(&window, [&](DialogSendProtocol *, WidgetOverlay *) {
            Key(Qt::Key_Escape);
        });
        QVERIFY(TabTo(Child<QPushButton>(settings, "btnPositive")));
        Key(Qt::Key_Space);
        // The outer overlay belongs to the window and the inner one to that overlay. The focus is
        // read once the inner one is hidden, when it should be back in the settings dialog; the
        // Escape that follows is then meant for the settings.
        QTRY_VERIFY(!window.GetOverlayComponent()
                         ->Overlay()
                         ->GetOverlayComponent()
                         ->Overlay()
                         ->isVisible());
        focusAfterSend = Focus();
        Key(Qt::Key_Escape);
        settingsClosed = settings->IsFinished();
    });
    Key(Qt::Key_Space);
    // The settings dialog still exists after it was closed, so its button can be looked up here
    // and compared with the focus noted inside the step.
    QCOMPARE(focusAfterSend,
             Child<QPushButton>(window.findChild<DialogDisplaySettings *>(), "btnPositive"));
    QVERIFY(settingsClosed);
    QTRY_COMPARE(Focus(), settingsButton);
}

void TestKeyboard::titleBarMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("theme");

    // The Theme menu offers Light, then Dark; on the welcome page it is the first menu.
    QTest::newRow("F10, Down twice, Enter: Dark")
        << int(Qt::Key_F10) << int(Qt::NoModifier) << 2 << int(ThemeManager::ThemeDark);
    QTest::newRow("Alt+T, Down, Enter: Light")
        << int(Qt::Key_T) << int(Qt::AltModifier) << 1 << int(ThemeManager::ThemeLight);
}

void TestKeyboard::titleBarMenus()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, downs);
    QFETCH(int, theme);
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    // The opposite theme is set first, so the comparison at the end cannot pass unless the menu
    // really changed it: the row that expects Dark starts from Light.
    ThemeManager::Instance()->SetTheme(theme == ThemeManager::ThemeDark ? ThemeManager::ThemeLight
                                                                        : ThemeManager::ThemeDark,
                                       &window);
    QString menuOf;
    WhenMenu(&window, [&](QMenu *menu) {
        menuOf = menu->actions().value(0) ? menu->actions().value(0)->objectName() : QString();
        ChooseInMenu(menu, downs);
    });
    // Sent to the window and not through Key, so the shortcut is tried without regard to which
    // control has the focus.
    QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(menuOf, QStringLiteral("actionThemeLight"));
    QCOMPARE(ThemeManager::Instance()->Theme(), theme);
}

void TestKeyboard::titleBarMenusHeldBehindDialog()
{
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    StartEditor(window);
    // Counts each menu that opens. The File menu brings it to 1, and a menu opened by F10 or Alt+F
    // behind the dialog would bring it to 2.
    int menus = 0;
    WhenDialog<DialogDisplaySettings>(&window, [&](DialogDisplaySettings *, WidgetOverlay *) {
        // The File menu has just closed, which can leave no window active. Without this the keys
        // below would have nowhere to go, and the test would not show that the title bar ignores
        // them.
        QVERIFY(Activate(window));
        // The title bar lies behind the backdrop: its keys open nothing.
        Key(Qt::Key_F10);
        Key(Qt::Key_F, Qt::AltModifier);
        Key(Qt::Key_Escape);
    });
    WhenMenu(&window, [&](QMenu *file) {
        ++menus;
        // A menu opened from behind the dialog would wait here: count it and close it.
        const QPointer<QMenu> first(file);
        When(
            &window,
            [first] {
                QWidget *popup = QApplication::activePopupWidget();
                return popup && popup != first;
            },
            [&] {
                ++menus;
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            });
        // The watch for a second menu is already running here, because this choice opens the
        // dialog and returns after its step has pressed F10 and Alt+F.
        ChooseInMenu(file, 5); // "Display settings"
    });
    Key(Qt::Key_F, Qt::AltModifier);
    QCOMPARE(menus, 1);
    QVERIFY(window.findChild<DialogDisplaySettings *>());
    QVERIFY(window.findChild<DialogDisplaySettings *>()->IsFinished());
}

void TestKeyboard::menusWalkedByArrows_data()
{
    QTest::addColumn<bool>("editorPage");
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QStringList>("menus");

    // Each menu by its first action; the welcome page has no File and Edit menus.
    QTest::newRow("welcome page: Right, round the end, Left")
        << false << "RRL"
        << QStringList{"actionThemeLight", "actionEnglish", "actionThemeLight", "actionEnglish"};
    QTest::newRow("editor page: Left round the start, Right twice")
        << true << "LRR" << QStringList{"actionNew", "actionEnglish", "actionNew", "actionUndo"};
}

void TestKeyboard::menusWalkedByArrows()
{
    QFETCH(bool, editorPage);
    QFETCH(QString, walk);
    QFETCH(QStringList, menus);
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    if (editorPage)
        StartEditor(window);
    QStringList opened;
    // Set up with no previous menu, so the one that F10 opens is the first entry. On the welcome
    // page "RRL" goes from Theme to Language, round to Theme and back round to Language, four
    // entries from two menus.
    WalkMenus(&window, nullptr, &opened, walk);
    Key(Qt::Key_F10);
    QTRY_COMPARE(opened, menus);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestKeyboard::altLettersUnderlined_data()
{
    QTest::addColumn<bool>("polish");
    QTest::addColumn<QString>("button");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("opens");

    // The two lists and the two letter strings run in parallel, one place for each button, and
    // must keep the same order and length. Place 4, for example, is btnHelp with H in English, O
    // in Polish and "help" as the result.
    const QStringList buttons{"btnFile",     "btnEdit", "btnTheme",
                              "btnLanguage", "btnHelp", "btnAbout"};
    const QStringList opens{"actionNew",     "actionUndo", "actionThemeLight",
                            "actionEnglish", "help",       "about"};
    // Polish: "Plik", "Edycja", "Motyw", "Language", "Pomoc", "O programie"; a letter that
    // an earlier button has taken passes to the next one.
    const QByteArray english = "FETLHA";
    // "Pomoc" cannot have P, which "Plik" holds, and gets O. "O programie" then finds O and P
    // taken and gets R.
    const QByteArray polish = "PEMLOR";
    for (int i = 0; i < buttons.size(); ++i) {
        QTest::addRow("English %s, Alt+%c", qPrintable(buttons.at(i)), english.at(i))
            << false << buttons.at(i) << english.at(i) << opens.at(i);
        QTest::addRow("Polish %s, Alt+%c", qPrintable(buttons.at(i)), polish.at(i))
            << true << buttons.at(i) << polish.at(i) << opens.at(i);
    }
}

void TestKeyboard::altLettersUnderlined()
{
    QFETCH(bool, polish);
    QFETCH(QString, button);
    QFETCH(char, letter);
    QFETCH(QString, opens);
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    StartEditor(window);
    if (polish)
        QVERIFY(QMetaObject::invokeMethod(&window, "on_actionPolish_triggered"));
    auto *pressed = Child<ToolButtonMenu>(&window, qPrintable(button));
    const int index = pressed->MnemonicIndex();
    // The range is checked before the letter is read, since -1 stands for no marked letter. For "O
    // programie" with R the index is 3, counting the space.
    QVERIFY(index >= 0 && index < pressed->text().size());
    QCOMPARE(pressed->text().at(index).toUpper(), QLatin1Char(letter));
    // The letter is drawn underlined.
    const QImage marked = pressed->grab().toImage();
    // The two pictures differ in nothing but the marked letter, so a difference between them can
    // come from the underline alone. The index is put back before the key is pressed.
    pressed->SetMnemonicIndex(-1);
    const QImage plain = pressed->grab().toImage();
    pressed->SetMnemonicIndex(index);
    QVERIFY(marked != plain);

    QString opened;
    WhenMenu(&window, [&opened](QMenu *menu) {
        opened = menu->actions().value(0)->objectName();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    // A menu and the About dialog are both awaited, because the row decides which one opens; Help
    // opens neither and is noticed by the recorders below.
    WhenDialog<DialogAbout>(&window, [&opened](DialogAbout *, WidgetOverlay *) {
        opened = QStringLiteral("about");
        Key(Qt::Key_Escape);
    });
    // Help ends at the web page here, which Windows opens through the desktop services.
    OpenerRecorder opener;
    UrlRecorder web;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &web, "Open");
    // The handler is an object on the stack that Qt does not own. The guard is declared after it
    // and so runs first, which removes the handler before the object is gone, also when a check
    // fails and the test returns early.
    const auto handler =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    // Qt numbers the keys A to Z in sequence, so the distance from 'A' gives the key: 'F' is 5
    // places on, Qt::Key_F.
    Key(Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
    if (!opener.calls.isEmpty() || !web.urls.isEmpty())
        opened = QStringLiteral("help");
    QTRY_COMPARE(opened, opens);
    TestStore().SetLanguage(LanguageEnglish);
}

void TestKeyboard::enterPressesFocusedButton()
{
    // "Create", then "Choose", each pressed with Enter.
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    // All checks are in StartEditor. Qt buttons react to Space by default, while Enter is left to
    // the default button of a dialog, so this needs handling of its own.
    StartEditor(window, Qt::Key_Return);
}

void TestKeyboard::accessibleNames()
{
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    QCOMPARE(AccessibleName(Child<QToolButton>(&window, "btnMinimize")),
             QStringLiteral("Minimise"));
    QCOMPARE(AccessibleName(Child<QToolButton>(&window, "btnMaximize")),
             QStringLiteral("Maximise"));
    QCOMPARE(AccessibleName(Child<QToolButton>(&window, "btnClose")), QStringLiteral("Close"));
    window.showMaximized();
    // The change of window state can arrive after the call returns, so the name is polled. One
    // button serves both states and has to be named after what it does next.
    QTRY_COMPARE(AccessibleName(Child<QToolButton>(&window, "btnMaximize")),
                 QStringLiteral("Restore"));
    window.showNormal();
    QVERIFY(Activate(window));
    StartEditor(window);

    WidgetMarkerEdit *editor = Editor(window);
    // Pairs of object name and expected accessible name. Two of the texts occur twice, so the
    // object name is what tells a failing box apart.
    const QList<QPair<const char *, QString>> boxes{
        {"cbxAsciiHex", "ASCII Hex:"},
        {"cbxResultShowEveryCharacter", "Show every character:"},
        {"cbxResultLeadingZeros", "Show leading zeros:"},
        {"cbxReactionKeepZero", "Display all zeroes sent by indicator:"},
        {"cbxResultShowEveryCharacter2", "Show every character:"},
        {"cbxResultLeadingZeros2", "Show leading zeros:"},
    };
    for (const auto &box : boxes)
        QCOMPARE(AccessibleName(Child<QCheckBox>(editor, box.first)), box.second);

    auto *list = Child<QTableWidget>(editor, "twdDataList");
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table && table->tableInterface());
    // The names are read from the cells of the accessible table, as a screen reader does, and not
    // from the items. An empty list already fails at the first comparison, so the last cell is
    // read only when there is one.
    QStringList cells;
    for (int row = 0; row < list->rowCount(); ++row)
        cells.append(table->tableInterface()->cellAt(row, 0)->text(QAccessible::Name));
    QCOMPARE(cells.value(0), QStringLiteral("Protocol data, Name and connection"));
    QVERIFY(cells.contains(QStringLiteral("Start bytes")));
    QCOMPARE(cells.last(), QStringLiteral("Add marker"));
}

void TestKeyboard::polishNamesAndLetters()
{
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    // The Language menu offers English only; Polish comes as a stored choice would.
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionPolish_triggered"));
    QCOMPARE(Child<QToolButton>(&window, "btnTheme")->text(), QStringLiteral("Motyw"));
    QCOMPARE(AccessibleName(Child<QToolButton>(&window, "btnMinimize")),
             QStringLiteral("Minimalizuj"));
    QCOMPARE(AccessibleName(Child<QToolButton>(&window, "btnMaximize")),
             QStringLiteral("Maksymalizuj"));
    QCOMPARE(AccessibleName(Child<QToolButton>(&window, "btnClose")), QStringLiteral("Zamknij"));

    // Alt with the first letter of "Motyw" opens the Theme menu; the English T does not.
    QString first;
    WhenMenu(&window, [&first](QMenu *menu) {
        first = menu->actions().value(0)->objectName();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    // The menu wait set up above stays pending through this key, as no menu should open. If one
    // did, its step would fill first and the next check would fail; otherwise the same wait serves
    // the Alt+M below.
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(first, QString());
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(first, QStringLiteral("actionThemeLight"));
}

void TestKeyboard::addedPartBeforeTitleBar()
{
    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    QVERIFY(Activate(window));
    StartEditor(window);
    WidgetMarkerEdit *editor = Editor(window);
    QVERIFY(TabTo(AddRowButton(editor)));
    WhenMenu(&window, [](QMenu *menu) { ChooseInMenu(menu, 1); });
    Key(Qt::Key_Space);
    QVERIFY(Activate(window));
    const int added = editor->CurrentMarker();
    QVERIFY(editor->Markers().contains(Marker(added)));

    // On from the add row: Send, then the new part's fields, before anything of the window.
    QWidget *page = Child<QStackedWidget>(editor, "swdData")->currentWidget();
    QStringList way;
    // Stops as soon as the keyboard is inside the page, and allows 20 stops on the way. Each stop
    // must belong to the editor, so reaching the title bar first fails at once, with the names
    // passed so far in the message.
    for (int i = 0; i < 20 && !page->isAncestorOf(Focus()); ++i) {
        Key(Qt::Key_Tab);
        way.append(Focus()->objectName());
        QVERIFY2(editor->isAncestorOf(Focus()), qPrintable(way.join(QLatin1String(", "))));
    }
    QVERIFY2(page->isAncestorOf(Focus()), qPrintable(way.join(QLatin1String(", "))));
    QCOMPARE(way.first(), QStringLiteral("btnSend"));
}

void TestKeyboard::welcomeReadAsShown()
{
    WindowMain window(TestStore());
    QVERIFY(Activate(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    // Neither list is shown yet, then each in turn: no cell of a hidden one is read.
    QCOMPARE(AccessibleNames::GhostFaults(&window), QStringList());
    // The second round starts with the first list already shown, so it also covers the change from
    // one list to the other. The window is searched for hidden cells that are still read out, the
    // welcome page for faulty names.
    for (const char *button : {"btnCreate", "btnPredefined"}) {
        QVERIFY(TabTo(Child<QToolButton>(welcome, button)));
        Key(Qt::Key_Space);
        QCOMPARE(AccessibleNames::GhostFaults(&window), QStringList());
        const QStringList faults = AccessibleNames::NameFaults(welcome);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
    }
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
