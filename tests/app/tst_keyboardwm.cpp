#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/windowmain.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialogsendprotocol.h"
#include "editor/widgetmarkeredit.h"
#include "model/devicetypes.h"
#include "support/teststore.h"
#include "ui/settings.h"
#include "ui/widgetoverlay.h"

#include "support/busycores.h"
#include "support/storedsettings.h"
#include "support/windowmainhelpers.h"
#include "support/xsession.h"

// Keyboard-only use under a real window manager: Xvfb with Openbox, every key typed through
// the X server by xdotool into whatever window has the keyboard, as a person types.
class TestKeyboardWm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nestedDialogsAnswerEscape();
    void editorTakesKeysAfterWelcome_data();
    void editorTakesKeysAfterWelcome();
    void newProfileOpensInName_data();
    void newProfileOpensInName();

private:
    // A step waits until ready holds, then types its keys once; a repeating step types
    // them on every tick until ready holds instead.
    struct Step
    {
        std::function<bool()> ready;
        QString keys;
        bool repeat = false;
    };
    // Runs the steps from the event loop (the dialogs wait inside it); false on a stall.
    // Keys are typed only while the X server's keyboard focus is on the active window, and
    // the next step looks only once all keys typed have reached a window.
    bool Run(const QList<Step> &steps);
};

namespace {

constexpr int StepMs = 120;
// A step that is not ready after this many ticks has stalled.
constexpr int MaxTicks = 300;
constexpr int MaxRunMs = 120000;

// The shown dialog of type T below root, faded in and waiting for its answer.
template<typename T>
T *OpenDialog(QObject *root)
{
    for (WidgetOverlay *overlay : root->findChildren<WidgetOverlay *>()) {
        auto *dialog = qobject_cast<T *>(overlay->Content());
        if (dialog && overlay->IsOpen() && !dialog->IsFinished())
            return dialog;
    }
    return nullptr;
}

bool ShowActive(WindowMain &window)
{
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    return QTest::qWaitForWindowActive(&window);
}

bool Focused(QWidget *widget)
{
    return widget && QApplication::focusWidget() == widget;
}

// Types the keys (names apart by blanks, no modifiers); how many were typed.
int Type(const QString &keys)
{
    const QStringList names = keys.split(QLatin1Char(' '));
    if (!XSession::Xdo(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")}
            + names))
        return 0;
    return names.size();
}

// Whether the X server sends the keys typed now to the window that Qt holds active: after a
// hide and show, Qt may hold it active before the window manager has given it the focus, and
// keys typed then go nowhere.
bool KeyboardOnActiveWindow()
{
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return false;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
    if (!xdotool.waitForFinished() || xdotool.exitCode() != 0)
        return false;
    return xdotool.readAllStandardOutput().trimmed().toULongLong() == active->winId();
}

// Counts the key presses that reach a window from the X server: a key typed is handled by
// the time it is counted.
class KeyArrivals : public QObject
{
public:
    KeyArrivals() { qApp->installEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window gets each key once, before the widgets it forwards it to.
        if (event->type() == QEvent::KeyPress && watched->isWindowType() && event->spontaneous()
            && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace

bool TestKeyboardWm::Run(const QList<Step> &steps)
{
    int index = 0;
    int ticks = 0;
    bool stalled = false;
    KeyArrivals arrivals;
    int typed = 0;
    QString pending;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        if (index >= steps.size() && pending.isEmpty())
            return;
        if (++ticks > MaxTicks) {
            stalled = true;
            QWidget *focus = QApplication::focusWidget();
            qWarning("stalled at step %d (keys \"%s\" to type, %d of %d typed arrived), the "
                     "keyboard on %s, active window %s",
                     index, qPrintable(pending), arrivals.Count(), typed,
                     focus ? qPrintable(focus->objectName()) : "nothing",
                     QApplication::activeWindow()
                         ? qPrintable(QApplication::activeWindow()->objectName())
                         : "none");
            pending.clear();
            index = steps.size();
            // End the waiting dialogs, or the test would wait inside them for ever.
            for (QWidget *window : QApplication::topLevelWidgets()) {
                for (auto *dialog : window->findChildren<WidgetOverlayContent *>()) {
                    if (!dialog->IsFinished() && dialog->isVisible())
                        dialog->Negative();
                }
            }
            return;
        }
        // Until the keys typed have arrived, what a step sees is older than them.
        if (arrivals.Count() < typed)
            return;
        if (pending.isEmpty()) {
            const Step &step = steps.at(index);
            if (step.ready()) {
                ++index;
                ticks = 0;
                if (!step.repeat)
                    pending = step.keys;
            } else if (step.repeat) {
                pending = step.keys;
            }
        }
        if (!pending.isEmpty() && KeyboardOnActiveWindow()) {
            typed += Type(pending);
            pending.clear();
        }
    });
    timer.start(StepMs);
    // The steps themselves open dialogs whose waits run the event loop from inside a key.
    const bool done = QTest::qWaitFor(
        [&] {
            return stalled
                   || (index >= steps.size() && pending.isEmpty() && arrivals.Count() >= typed);
        },
        MaxRunMs);
    if (!done)
        qWarning("still at step %d", index);
    return done && !stalled;
}

void TestKeyboardWm::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
}

void TestKeyboardWm::init()
{
    OpenSettings()->clear();
}

void TestKeyboardWm::nestedDialogsAnswerEscape()
{
    WindowMain window(TestStore());
    QVERIFY(ShowActive(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    auto *settingsButton = Child<QToolButton>(welcome, "btnDisplaySettings");
    auto settings = [&window] { return window.findChild<DialogDisplaySettings *>(); };
    auto child = [&settings](const char *name) {
        return settings() ? Child<QWidget>(settings(), name) : nullptr;
    };
    QWidget *focusAfterSend = nullptr;

    QVERIFY(Run({
        {[&] { return Focused(settingsButton); }, "Tab", true},
        {[] { return true; }, "space"},
        {[&] { return OpenDialog<DialogDisplaySettings>(&window); }, QString()},
        {[&] { return Focused(child("btnFirmware")); }, "Tab", true},
        {[] { return true; }, "space"},
        {[&] { return Focused(child("btnPositive")); }, "Tab", true},
        {[] { return true; }, "space"},
        {[&] { return OpenDialog<DialogSendProtocol>(&window); }, "Escape"},
        {[&] {
             // Until its fade-out ends, the closing dialog still takes the keys.
             auto *send = window.findChild<DialogSendProtocol *>();
             if (!send || send->isVisible() || !OpenDialog<DialogDisplaySettings>(&window))
                 return false;
             focusAfterSend = QApplication::focusWidget();
             return true;
         },
         "Escape"},
        {[&] { return !window.GetOverlayComponent()->Overlay()->isVisible(); }, QString()},
    }));
    QCOMPARE(focusAfterSend, child("btnPositive"));
    QVERIFY(settings()->IsFinished());
    QTRY_VERIFY(Focused(settingsButton));
}

void TestKeyboardWm::editorTakesKeysAfterWelcome_data()
{
    QTest::addColumn<QRect>("mainGeometry");
    QTest::addColumn<bool>("maximised");

    QTest::newRow("first start") << QRect() << true;
    QTest::newRow("stored geometry") << QRect(100, 80, 900, 600) << false;
    QTest::newRow("stored maximised") << QRect(100, 80, 900, 600) << true;
}

void TestKeyboardWm::editorTakesKeysAfterWelcome()
{
    QFETCH(QRect, mainGeometry);
    QFETCH(bool, maximised);
    if (mainGeometry.isValid()) {
        QWidget stored;
        stored.setGeometry(mainGeometry);
        if (maximised)
            stored.setWindowState(Qt::WindowMaximized);
        SetSettingsValue(*OpenSettings(), SettingsKey::WindowMainGeometry, stored.saveGeometry());
    }
    WindowMain window(TestStore());
    QVERIFY(ShowActive(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    auto *devices = Child<QTableWidget>(welcome, "twdDevices");
    auto *pages = Child<QStackedWidget>(&window, "swdMain");
    auto *editor = Child<WidgetMarkerEdit>(&window, "wdtMarkerEdit");
    auto *name = Child<QLineEdit>(editor, "ledName");

    // The page switch hides the window and shows it again 250 ms later.
    QVERIFY(Run({
        {[&] { return Focused(Child<QToolButton>(welcome, "btnCreate")); }, "Tab", true},
        {[] { return true; }, "space"},
        {[&] { return Focused(devices); }, "Tab", true},
        {[] { return true; }, "Home Down Up"},
        {[&] { return devices->currentRow() == 0; }, QString()},
        {[&] { return Focused(Child<QPushButton>(welcome, "btnAccept")); }, "Tab", true},
        {[] { return true; }, "space"},
        {[&] { return pages->currentIndex() == 1 && window.isVisible(); }, QString()},
        {[&] { return Focused(name); }, "Tab", true},
        {[] { return true; }, "s c a l e space 7 Tab"},
        {[&] { return !Focused(name); }, QString()},
    }));
    QCOMPARE(editor->protocol.commonData.deviceType, DeviceTypes::At(0).deviceClass);
    QCOMPARE(editor->protocol.commonData.name, QStringLiteral("scale 7"));
    QCOMPARE(window.isMaximized(), maximised);
}

void TestKeyboardWm::newProfileOpensInName_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("placed");
    QTest::newRow("own, first start") << true << false;
    QTest::newRow("own, window placed before") << true << true;
    QTest::newRow("built-in, first start") << false << false;
    for (int run = 1; run <= 3; ++run)
        QTest::addRow("built-in, window placed before, %d", run) << false << true;
}

// The window comes back a moment after the welcome page, on a loaded machine later still: the
// first letters typed go into the new profile's name, with no key to find it first.
void TestKeyboardWm::newProfileOpensInName()
{
    QFETCH(bool, own);
    QFETCH(bool, placed);
    if (placed) {
        QWidget stored;
        stored.setGeometry(QRect(100, 80, 900, 600));
        SetSettingsValue(*OpenSettings(), SettingsKey::WindowMainGeometry, stored.saveGeometry());
    }
    const BusyCores busy;
    WindowMain window(TestStore());
    QVERIFY(ShowActive(window));
    auto *welcome = Child<QWidget>(&window, "wdtWelcomePage");
    auto *pages = Child<QStackedWidget>(&window, "swdMain");
    auto *editor = Child<WidgetMarkerEdit>(&window, "wdtMarkerEdit");
    const auto listFocused = [welcome](const char *list) {
        return [welcome, list] { return Focused(Child<QWidget>(welcome, list)); };
    };
    QList<Step> steps;
    if (own) {
        steps = {
            {[&] { return Focused(Child<QToolButton>(welcome, "btnCreate")); }, "Tab", true},
            {[] { return true; }, "space"},
            {listFocused("twdDevices"), "Tab", true},
            {[] { return true; }, "Home Return"},
        };
    } else {
        steps = {
            {listFocused("twdProtocolList"), QString()},
            {[] { return true; }, "Down Return"},
            {[&] { return OpenDialog<DialogDevicePick>(&window); }, "Home Return"},
        };
    }
    steps += {
        {[&] {
             return pages->currentIndex() == 1 && window.isVisible()
                    && !window.GetOverlayComponent()->Overlay()->isVisible();
         },
         "ctrl+a s t e a d y"},
        {[] { return true; }, QString()},
    };
    QVERIFY(Run(steps));
    QCOMPARE(editor->protocol.ownProtocol, own);
    QCOMPARE(Child<QLineEdit>(editor, "ledName")->text(), QStringLiteral("steady"));
}

int main(int argc, char *argv[])
{
    if (!XSession::IsInside())
        return XSession::Start(argc, argv, QStringLiteral("1280x800x24"));
    QApplication application(argc, argv);
    TestKeyboardWm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboardwm.moc"
