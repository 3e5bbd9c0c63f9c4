/*
 * Shows dialogs in the overlay of a host window and checks their results, focus, fades, lifetime
 * and what a screen reader gets. The fades run on a manual clock, so a fade moves on when a test
 * calls Advance and stands still in between. ShowOverlayModal and Exec do not return until the
 * wait for the dialog ends, so a test queues its keys and clicks with Later or AnswerLater before
 * that call, and the queued step runs inside the wait. Where a test checks that a dialog is gone,
 * it first runs the pending deferred deletions by hand.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/overlaycomponent.h"
#include "ui/widgetoverlay.h"
#include "ui/widgetoverlaycontent.h"

#include "pointerevents.h"
#include "support/eventcounter.h"
#include "support/manualanimationdriver.h"
#include "support/overlayhost.h"

namespace {

using State = WidgetOverlayContent::DialogState;

class HostWindow : public OverlayHost
{
public:
    HostWindow()
        : OverlayHost(QSize(800, 600))
    {}
};

// Records how often the overlay reports the end of a close, so that a test can tell one close from
// two. The fixed size hint keeps the frame well inside an 800 by 600 host, which leaves room for
// clicks beside it.
class Dialog : public WidgetOverlayContent
{
public:
    using WidgetOverlayContent::WidgetOverlayContent;

    void OnClosing() override { ++closings; }
    QSize sizeHint() const override { return QSize(200, 100); }

    int closings = 0;
};

// Counts how often it is painted.
class CountingDialog : public Dialog
{
public:
    using Dialog::Dialog;

    int paints = 0;

protected:
    // Counts first and then lets the base class paint, so the dialog looks the same as an
    // uncounted one.
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        Dialog::paintEvent(event);
    }
};

// A dialog with a few controls of its own, as a user tabs through them.
class FormDialog : public Dialog
{
public:
    // The controls already exist when this body runs, because their member initialisers come
    // first. They are created in the order edit, check, more, and Qt's default Tab order follows
    // creation, so changing the declarations changes the order the focus tests expect.
    FormDialog()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Name:"), this));
        layout->addWidget(edit);
        layout->addWidget(check);
        layout->addWidget(more);
        more->setObjectName(QStringLiteral("more"));
    }

    QList<QWidget *> Controls() const { return {edit, check, more}; }

    QLineEdit *edit = new QLineEdit(this);
    QCheckBox *check = new QCheckBox(QStringLiteral("Keep"), this);
    QPushButton *more = new QPushButton(QStringLiteral("More"), this);
};

// The window with a page of controls behind its overlay, as the editor is behind a dialog.
class PageWindow : public OverlayHost
{
public:
    // The field and the button are made without a parent; adding them to the page's layout makes
    // the page their owner.
    PageWindow()
        : OverlayHost(QSize(800, 600))
    {
        auto *page = new QWidget(this);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(field);
        layout->addWidget(remove);
        page->setGeometry(rect());
        // Below the overlay, as the forms made before it are.
        page->lower();
        // Any click that reaches the page while a dialog covers it shows up in this counter.
        QObject::connect(remove, &QPushButton::clicked, [this] { ++removals; });
    }

    // Leaves the keyboard in the page's field. The window has to be active first, as
    // QApplication::focusWidget reports the focus of the active window. The field is also where
    // the focus must return once a dialog has closed.
    void Activate()
    {
        show();
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
    }

    QLineEdit *field = new QLineEdit;
    QPushButton *remove = new QPushButton(QStringLiteral("Remove"));
    int removals = 0;
};

// Looks up the focus at the moment of the call, so a series of calls follows the focus from widget
// to widget as a user's typing would. Without a focused widget the check fails here and no key is
// sent.
void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

// Gives an empty string for an object without an accessible interface, so the comparison in the
// test fails instead of a null pointer being used.
QString AccessibleName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The zero timer fires when an event loop next runs, not during this call. If the context object
// is destroyed before that, Qt drops the step.
void Later(QObject *context, std::function<void()> step)
{
    QTimer::singleShot(0, context, std::move(step));
}

// Later, and ends the dialog should a failed check have left it waiting.
void AnswerLater(QObject *context, WidgetOverlayContent *dialog, std::function<void()> step)
{
    // The step may answer the dialog and have it deleted, so it is watched through a QPointer,
    // which turns null with it.
    const QPointer<WidgetOverlayContent> guard(dialog);
    // The guard and the step are captured by value because this function has returned long before
    // the timer fires.
    Later(context, [guard, step] {
        step();
        // A failed QVERIFY or QCOMPARE returns from the step alone, before its closing key is
        // sent. Answering here lets the blocked call return, so the test ends with a failure and
        // does not hang. A dialog that the step has already answered keeps its result.
        if (guard && !guard->IsFinished())
            guard->Negative();
    });
}

// Searches all levels below the root, so callers need not know how the overlay nests its frame and
// title bar. The result is null when no widget has the name.
QWidget *Child(QWidget *root, const char *name)
{
    return root->findChild<QWidget *>(name);
}

// Delivers the deletions that deleteLater has posted, for all objects. A test function that does
// not return to an event loop would otherwise still see those objects alive.
void DeleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, whatever the order of the
// definitions below. A slot ending in _data fills the table for the test of the same name, which
// then runs once per row.
class TestOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void modalResult_data();
    void modalResult();
    void noHost();
    void outsideClicks_data();
    void outsideClicks();
    void titleBar_data();
    void titleBar();
    void nestedOverlays();
    void closedContentStaysReadable();
    void escapeTwiceClosesOnce();
    void showDuringFadeOutWaitsForFade();
    void immediateCloseWithoutFade();
    void waitForFadeIn();
    void contentGoneDuringWait_data();
    void contentGoneDuringWait();
    void minimizeTravelsUp();
    void tabStaysInDialog_data();
    void tabStaysInDialog();
    void keysFromEveryControl_data();
    void keysFromEveryControl();
    void focusStartsOnDefaultButton();
    void nestedDialogHandsFocusBack();
    void accessibleDialog();
    void overlaysFollowHostSize();
    void nullContentHides();
    void fadeRendersDialogOnce();
    void sheetSetOnce();
    // Last: after QCoreApplication::exit no event loop of this process runs again.
    void applicationExitEndsWait();

private:
    // Owned by the test object so that one driver serves all the cases. The tests reach it through
    // the static Advance and not through this pointer.
    std::unique_ptr<ManualAnimationDriver> m_driver;
};

// Q_INIT_RESOURCE registers the icons and the theme explicitly, which Qt needs when resources are
// linked in from a static library. The dialog state is made a metatype so that QSignalSpy can
// store it as a signal argument and modalResult can read it back.
void TestOverlay::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(ui_theme);
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
    m_driver = std::make_unique<ManualAnimationDriver>();
}

// Runs after every test row, so objects still waiting for their deletion do not live on into the
// next one.
void TestOverlay::cleanup()
{
    DeleteDeferred();
}

// The result column holds the state as a number: 0 after accepting, 1 for neutral, 2 for negative.
// The close button row has key 0 because that row clicks and sends no key.
void TestOverlay::modalResult_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("acceptOnEnter");
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<int>("result");

    QTest::newRow("Enter accepts") << int(Qt::Key_Return) << true << false << 0;
    QTest::newRow("keypad Enter accepts") << int(Qt::Key_Enter) << true << false << 0;
    QTest::newRow("Escape is neutral") << int(Qt::Key_Escape) << true << false << 1;
    QTest::newRow("close button is negative") << 0 << true << true << 2;
    // Enter is ignored, the following Escape ends the dialog.
    QTest::newRow("Enter without acceptOnEnter") << int(Qt::Key_Return) << false << false << 1;
}

void TestOverlay::modalResult()
{
    QFETCH(int, key);
    QFETCH(bool, acceptOnEnter);
    QFETCH(bool, closeButton);
    QFETCH(int, result);
    HostWindow window;
    window.show();
    auto *dialog = new Dialog;
    // Dialogs paint the style sheet's background although they are QWidget subclasses.
    QVERIFY(dialog->testAttribute(Qt::WA_StyledBackground));
    dialog->SetAcceptOnEnter(acceptOnEnter);
    // The spy is attached before the dialog is shown, so a Closed signal sent too early would be
    // counted as well.
    QSignalSpy closed(window.Overlay(), &WidgetOverlay::Closed);
    Later(&window, [&] {
        WidgetOverlay *overlay = window.Overlay();
        QVERIFY(overlay->isVisible());
        if (closeButton) {
            QTest::mouseClick(overlay->findChild<QToolButton *>("btnClose"), Qt::LeftButton);
            // The close button row has its answer now; a key sent after it would go to a dialog
            // that is already finished.
            return;
        }
        QTest::keyClick(overlay, Qt::Key(key));
        // With acceptOnEnter off, Enter must leave the dialog waiting. Escape then ends it, which
        // is why that row expects 1 and not 0.
        if (!acceptOnEnter) {
            QVERIFY(!dialog->IsFinished());
            QTest::keyClick(overlay, Qt::Key_Escape);
        }
    });
    // The call returns as soon as the dialog is answered, while the overlay is still fading out.
    // That is why Closed has not been sent yet a few lines further down.
    QCOMPARE(int(ShowOverlayModal(&window, dialog, true, "Title")), result);
    QCOMPARE(int(dialog->Result()), result);
    QVERIFY(dialog->IsFinished());
    // The fade-out ends the close.
    QCOMPARE(closed.count(), 0);
    ManualAnimationDriver::Advance(&window, 200);
    QCOMPARE(closed.count(), 1);
    // The second argument of Closed carries the same state that the blocking call returned.
    QCOMPARE(closed.at(0).at(1).value<State>(), State(result));
    QVERIFY(!window.Overlay()->isVisible());
}

// A plain widget offers no overlay, so each way of showing a dialog must report that and Wait must
// return at once. The dialog stays untouched: it keeps its parent, which also deletes it, and
// counts as unanswered.
void TestOverlay::noHost()
{
    QWidget lonely;
    auto *dialog = new Dialog(&lonely);
    QCOMPARE(int(ShowOverlayModal(&lonely, dialog, true, "Title")), OverlayComponent::NoHost);
    QCOMPARE(OverlayComponent::Exec(&lonely, dialog, true, "Title"), OverlayComponent::NoHost);
    QVERIFY(!OverlayComponent::Show(&lonely, dialog, true, "Title"));
    OverlayComponent::Wait(&lonely);
    QVERIFY(!OverlayComponent::FindHost(&lonely));
    QVERIFY(!OverlayComponent::FindHost(nullptr));
    QCOMPARE(dialog->parentWidget(), &lonely);
    QVERIFY(!dialog->IsFinished());
}

// The neutral column says whether the click alone ends the dialog. That takes a closable overlay,
// a finished fade-in and both press and release outside the frame; the other three rows break one
// of these conditions each.
void TestOverlay::outsideClicks_data()
{
    QTest::addColumn<bool>("closable");
    QTest::addColumn<bool>("fadedIn");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("neutral");

    QTest::newRow("press and release outside") << true << true << false << true;
    QTest::newRow("release inside the frame") << true << true << true << false;
    QTest::newRow("during the fade-in") << true << false << false << false;
    QTest::newRow("not closable") << false << true << false << false;
}

void TestOverlay::outsideClicks()
{
    QFETCH(bool, closable);
    QFETCH(bool, fadedIn);
    QFETCH(bool, releaseInside);
    QFETCH(bool, neutral);
    HostWindow window;
    window.show();
    auto *dialog = new Dialog;
    QVERIFY(OverlayComponent::Show(&window, dialog, closable, "Title"));
    WidgetOverlay *overlay = window.Overlay();
    if (fadedIn)
        ManualAnimationDriver::Advance(&window, 200);
    // IsOpen turns true at the end of the fade-in, not when the overlay becomes visible.
    QCOMPARE(overlay->IsOpen(), fadedIn);
    QWidget *frame = Child(overlay, "wdtContent");
    // The events are sent to the overlay itself, so the centre of the frame is converted to the
    // overlay's coordinates.
    const QPoint inside = frame->mapTo(overlay, frame->rect().center());
    SendPress(overlay, QPoint(3, 3));
    // The outside release is far from the press, at (797, 40) on an overlay 800 wide against (3,
    // 3). Both only have to lie outside the frame, not on the same spot.
    SendRelease(overlay, releaseInside ? inside : QPoint(overlay->width() - 3, 40));
    QCOMPARE(dialog->IsFinished(), neutral);
    if (neutral)
        QCOMPARE(dialog->Result(), WidgetOverlayContent::DialogNeutral);
    // Escape ends the dialog whether or not the overlay is closable.
    if (!neutral) {
        QTest::keyClick(overlay, Qt::Key_Escape);
        QCOMPARE(dialog->Result(), WidgetOverlayContent::DialogNeutral);
    }
}

void TestOverlay::titleBar_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("closable");

    QTest::newRow("no title hides the bar") << QString() << true;
    QTest::newRow("title, closable") << QString("Send") << true;
    QTest::newRow("title, not closable") << QString("Progress") << false;
}

// An empty title hides the whole bar, even for a closable overlay. With a title, closable decides
// on the close button alone, while the minimise button and the logo stay.
void TestOverlay::titleBar()
{
    QFETCH(QString, title);
    QFETCH(bool, closable);
    HostWindow window;
    window.show();
    QVERIFY(OverlayComponent::Show(&window, new Dialog, closable, title));
    WidgetOverlay *overlay = window.Overlay();
    QCOMPARE(Child(overlay, "wdtTitlebar")->isVisible(), !title.isEmpty());
    // Widgets in a hidden bar are not visible either, so the checks below would say nothing for
    // this row.
    if (title.isEmpty())
        return;
    QCOMPARE(overlay->findChild<QLabel *>("lblTitle")->text(), title);
    QVERIFY(Child(overlay, "btnMinimize")->isVisible());
    QVERIFY(Child(overlay, "lblAppLogo")->isVisible());
    QCOMPARE(Child(overlay, "btnClose")->isVisible(), closable);
}

// Two waits are nested here. The first step runs inside the wait for the first dialog and blocks
// in turn on the second, whose step sends Escape to the inner overlay. That ends the inner wait
// alone, and the first dialog must still be open and take Enter.
void TestOverlay::nestedOverlays()
{
    HostWindow window;
    window.show();
    auto *first = new Dialog;
    auto *second = new Dialog;
    // No dialog state in these tests is -1, so this value left over would show that the inner call
    // never returned.
    int secondResult = -1;
    bool firstOpenAfterSecond = false;
    WidgetOverlay *nested = nullptr;
    Later(&window, [&] {
        ManualAnimationDriver::Advance(&window, 200);
        // Has to be queued before the blocking call below, as nothing after that call runs until
        // the second dialog is answered.
        Later(&window, [&] {
            // An overlay is a host itself: its own component holds the overlay for dialogs opened
            // from its content.
            nested = window.Overlay()->GetOverlayComponent()->Overlay();
            QVERIFY(nested && second->isVisibleTo(nested));
            QTest::keyClick(nested, Qt::Key_Escape);
        });
        secondResult = ShowOverlayModal(first, second, true, "Second");
        ManualAnimationDriver::Advance(&window, 200);
        firstOpenAfterSecond = !first->IsFinished() && window.Overlay()->IsOpen();
        QTest::keyClick(window.Overlay(), Qt::Key_Return);
    });
    QCOMPARE(int(ShowOverlayModal(&window, first, true, "First")), 0);
    QCOMPARE(secondResult, 1);
    QVERIFY(firstOpenAfterSecond);
    QVERIFY(nested);
    QCOMPARE(nested->parentWidget(), window.Overlay());
    // The inner overlay outlives its dialog and is still the one its host hands out.
    QCOMPARE(window.Overlay()->GetOverlayComponent()->Overlay(), nested);
    QCOMPARE(nested->geometry(), window.Overlay()->rect());
}

// A closed dialog is kept until the next one takes its place, so a caller can still read its
// fields after the modal call. Running the deferred deletions before the check proves that none
// was pending for it.
void TestOverlay::closedContentStaysReadable()
{
    HostWindow window;
    window.show();
    QPointer<Dialog> first = new Dialog;
    Later(&window, [&] { first->Positive(); });
    ShowOverlayModal(&window, first, true, "First");
    ManualAnimationDriver::Advance(&window, 200);
    DeleteDeferred();
    QVERIFY(first);
    QCOMPARE(first->Result(), WidgetOverlayContent::DialogPositive);
    QCOMPARE(first->closings, 1);
    // Showing the second dialog releases the first. The deferred deletions are run before the
    // check, so it holds whether the first goes at once or by deleteLater.
    QVERIFY(OverlayComponent::Show(&window, new Dialog, true, "Second"));
    DeleteDeferred();
    QVERIFY(first.isNull());
}

// The second Escape comes 100 ms into the fade-out and starts it again. At 200 ms after the first
// key the overlay is therefore still visible, and at 300 ms it is gone, with one Closed signal and
// one OnClosing call.
void TestOverlay::escapeTwiceClosesOnce()
{
    HostWindow window;
    window.show();
    auto *dialog = new Dialog;
    QVERIFY(OverlayComponent::Show(&window, dialog, true, "Title"));
    ManualAnimationDriver::Advance(&window, 200);
    WidgetOverlay *overlay = window.Overlay();
    QSignalSpy closed(overlay, &WidgetOverlay::Closed);
    QTest::keyClick(overlay, Qt::Key_Escape);
    ManualAnimationDriver::Advance(&window, 100);
    QTest::keyClick(overlay, Qt::Key_Escape);
    ManualAnimationDriver::Advance(&window, 100);
    // The restarted fade-out has not ended yet.
    QCOMPARE(closed.count(), 0);
    QVERIFY(overlay->isVisible());
    ManualAnimationDriver::Advance(&window, 100);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(dialog->closings, 1);
    QVERIFY(!overlay->isVisible());
}

// Show must not replace a dialog that is still fading out. It waits for the fade, and since the
// clock is manual, the queued step has to move it on from inside that wait.
void TestOverlay::showDuringFadeOutWaitsForFade()
{
    HostWindow window;
    window.show();
    QPointer<Dialog> first = new Dialog;
    QVERIFY(OverlayComponent::Show(&window, first, true, "First"));
    ManualAnimationDriver::Advance(&window, 200);
    QTest::keyClick(window.Overlay(), Qt::Key_Return);
    QVERIFY(window.Overlay()->IsAnimating());
    bool aliveDuringFade = false;
    Later(&window, [&] {
        // OnClosing belongs to the end of the fade, so the count is still 0 here. If Show did not
        // wait, this step would not have run by the time the flag is checked, and the flag would
        // still be false.
        aliveDuringFade = first && first->closings == 0;
        ManualAnimationDriver::Advance(&window, 200);
    });
    auto *second = new Dialog;
    QVERIFY(OverlayComponent::Show(&window, second, true, "Second"));
    QVERIFY(aliveDuringFade);
    DeleteDeferred();
    QVERIFY(first.isNull());
    QCOMPARE(window.Overlay()->Content(), second);
}

// Without the animation the close is complete when the modal call returns: Closed has been sent
// and the overlay is hidden with no Advance in between.
void TestOverlay::immediateCloseWithoutFade()
{
    HostWindow window;
    window.show();
    auto *dialog = new Dialog;
    dialog->SetAnimateOnClose(false);
    QSignalSpy closed(window.Overlay(), &WidgetOverlay::Closed);
    // Closed during its fade-in: the late end of the fade must not reopen it.
    Later(&window, [&] { dialog->Negative(); });
    QCOMPARE(int(ShowOverlayModal(&window, dialog, true, "")), 2);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!window.Overlay()->isVisible());
    // Runs the clock past the point where the interrupted fade-in would have ended.
    ManualAnimationDriver::Advance(&window, 300);
    QVERIFY(!window.Overlay()->IsOpen());
    QCOMPARE(dialog->closings, 1);
}

// The first Wait has nothing to wait for and must return at once. The second returns when the
// queued step has finished the fade-in.
void TestOverlay::waitForFadeIn()
{
    HostWindow window;
    window.show();
    OverlayComponent::Wait(&window);
    QVERIFY(OverlayComponent::Show(&window, new Dialog, false, "Progress"));
    // Handling events alone does not move the fade; that takes the driver.
    QCoreApplication::processEvents();
    QVERIFY(!window.Overlay()->IsOpen());
    Later(&window, [&window] { ManualAnimationDriver::Advance(&window, 200); });
    OverlayComponent::Wait(&window);
    QVERIFY(window.Overlay()->IsOpen());
}

// A dialog that vanishes unanswered counts as negative, 2. One that had decided before it was
// replaced keeps its answer, here 1 for neutral.
void TestOverlay::contentGoneDuringWait_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("replaced by a shown dialog") << "show" << 2;
    QTest::newRow("replaced by a modal dialog") << "modal" << 2;
    QTest::newRow("replaced after it decided") << "decided" << 1;
    QTest::newRow("deleted by its owner") << "delete" << 2;
    QTest::newRow("host window destroyed") << "host" << 2;
}

void TestOverlay::contentGoneDuringWait()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    // On the heap, because one row destroys the window while the dialog is still being waited for.
    auto *window = new HostWindow;
    window->show();
    QPointer<Dialog> waited = new Dialog;
    QPointer<HostWindow> host(window);
    Later(window, [&] {
        ManualAnimationDriver::Advance(window, 200);
        if (how == "show") {
            QVERIFY(OverlayComponent::Show(window, new Dialog, true, "Other"));
        } else if (how == "modal") {
            // Answers the replacing dialog, so that the inner call returns 0 while the outer wait
            // for the replaced one still has to report 2.
            Later(window, [&] { window->Overlay()->Content()->Positive(); });
            QCOMPARE(int(ShowOverlayModal(window, new Dialog, true, "Other")), 0);
        } else if (how == "decided") {
            // Decided, then replaced before its waiter ran again.
            waited->Neutral();
            ManualAnimationDriver::Advance(window, 200);
            QVERIFY(OverlayComponent::Show(window, new Dialog, true, "Other"));
        } else if (how == "delete") {
            delete waited.data();
        } else {
            delete window;
        }
    });
    QCOMPARE(OverlayComponent::Exec(window, waited, true, "Waited"), result);
    DeleteDeferred();
    QVERIFY(waited.isNull());
    // In the remaining rows the overlay has either lost its content or is gone together with the
    // window, so there is nothing to ask.
    if (how == "show" || how == "modal" || how == "decided")
        QVERIFY(host->Overlay()->HasContent());
    // The pointer is null in the row that destroyed the window, and deleting null does nothing.
    delete host.data();
}

void TestOverlay::tabStaysInDialog_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void TestOverlay::tabStaysInDialog()
{
    QFETCH(bool, backwards);
    PageWindow window;
    window.Activate();
    auto *dialog = new FormDialog;
    QList<QWidget *> visited;
    AnswerLater(&window, dialog, [&] {
        // The dialog's first control has the keyboard, not the page behind.
        QCOMPARE(QApplication::focusWidget(), dialog->edit);
        // Twelve steps are three full rounds of the four stops, so in both directions the focus
        // ends on the line edit again.
        for (int i = 0; i < 12; ++i) {
            KeyToFocus(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            visited.append(QApplication::focusWidget());
        }
        // Typed into the line edit. Had the focus slipped to the page's button, Space would have
        // clicked it and raised removals.
        KeyToFocus(Qt::Key_Space);
        KeyToFocus(Qt::Key_Escape);
    });
    QCOMPARE(int(ShowOverlayModal(&window, dialog, true, "Title")), 1);
    QCOMPARE(window.removals, 0);
    WidgetOverlay *overlay = window.Overlay();
    // The title bar's minimise button hides the whole window: no stop of the dialog's round.
    const QList<QWidget *> cycle{dialog->check, dialog->more, Child(overlay, "btnClose"),
                                 dialog->edit};
    for (int i = 0; i < visited.size(); ++i) {
        // Backwards the round runs from the close button down: i = 0 gives 2, i = 2 gives 0 and i
        // = 3 gives -1. The index below adds the size before the second modulo because C++ keeps
        // the sign of a negative remainder, so -1 becomes 3, the line edit.
        const int step = backwards ? cycle.size() - 2 - i : i;
        QCOMPARE(visited.at(i), cycle.at(((step % cycle.size()) + cycle.size()) % cycle.size()));
    }
    // The page's field has the keyboard again once the dialog has faded out.
    ManualAnimationDriver::Advance(&window, 200);
    QCOMPARE(QApplication::focusWidget(), window.field);
}

void TestOverlay::keysFromEveryControl_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    const QStringList controls{"line edit", "check box", "button", "minimise", "close"};
    // The number of Tab presses before the key runs from 0 to 4 and is combined with both keys.
    // The result depends on the key alone: Escape gives 1 and Enter gives 0, wherever the focus
    // is.
    for (int tabs = 0; tabs < controls.size(); ++tabs) {
        QTest::addRow("Escape on the %s", qPrintable(controls.at(tabs)))
            << tabs << int(Qt::Key_Escape) << 1;
        QTest::addRow("Enter on the %s", qPrintable(controls.at(tabs)))
            << tabs << int(Qt::Key_Return) << 0;
    }
}

void TestOverlay::keysFromEveryControl()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, result);
    PageWindow window;
    window.Activate();
    auto *dialog = new FormDialog;
    AnswerLater(&window, dialog, [&] {
        for (int i = 0; i < tabs; ++i)
            KeyToFocus(Qt::Key_Tab);
        // Makes sure the key goes to something inside the overlay, since a key sent to the page
        // would prove nothing about the dialog.
        QVERIFY(window.Overlay()->isAncestorOf(QApplication::focusWidget()));
        KeyToFocus(Qt::Key(key));
    });
    QCOMPARE(int(ShowOverlayModal(&window, dialog, true, "Title")), result);
}

// The default button is the last of the dialog's own controls, so focus on it cannot come from the
// Tab order, which would pick the line edit.
void TestOverlay::focusStartsOnDefaultButton()
{
    PageWindow window;
    window.Activate();
    auto *dialog = new FormDialog;
    dialog->more->setDefault(true);
    QWidget *focus = nullptr;
    // The step just notes the focus and gives no answer, so the dialog is ended by AnswerLater's
    // own Negative.
    AnswerLater(&window, dialog, [&] { focus = QApplication::focusWidget(); });
    ShowOverlayModal(&window, dialog, true, QString());
    QCOMPARE(focus, dialog->more);
}

// Each dialog notes where the focus was and gives it back after its fade-out: the inner one to the
// outer dialog's button, the outer one to the page's field.
void TestOverlay::nestedDialogHandsFocusBack()
{
    PageWindow window;
    window.Activate();
    auto *outer = new FormDialog;
    auto *inner = new FormDialog;
    int innerResult = -1;
    QObject::connect(outer->more, &QPushButton::clicked, [&] {
        AnswerLater(&window, inner, [&] {
            QCOMPARE(QApplication::focusWidget(), inner->edit);
            KeyToFocus(Qt::Key_Tab);
            KeyToFocus(Qt::Key_Escape);
        });
        // Runs inside the button's click, so the Space key sent to the outer dialog does not
        // return until the inner dialog is answered.
        innerResult = ShowOverlayModal(outer, inner, true, "Inner");
    });
    QWidget *focusAfterInner = nullptr;
    AnswerLater(&window, outer, [&] {
        ManualAnimationDriver::Advance(&window, 200);
        KeyToFocus(Qt::Key_Tab);
        KeyToFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), outer->more);
        KeyToFocus(Qt::Key_Space);
        // Ends the inner fade-out; the focus is read after that, when it should be back on the
        // button that opened the dialog.
        ManualAnimationDriver::Advance(&window, 200);
        focusAfterInner = QApplication::focusWidget();
        // The outer dialog still answers its keys.
        KeyToFocus(Qt::Key_Escape);
    });
    QCOMPARE(int(ShowOverlayModal(&window, outer, true, "Outer")), 1);
    QCOMPARE(innerResult, 1);
    QCOMPARE(focusAfterInner, outer->more);
    ManualAnimationDriver::Advance(&window, 200);
    QCOMPARE(QApplication::focusWidget(), window.field);
}

// The title given to Show doubles as the accessible name of the overlay, which is read as a
// dialog.
void TestOverlay::accessibleDialog()
{
    HostWindow window;
    window.show();
    QVERIFY(OverlayComponent::Show(&window, new Dialog, true, "Choose device type"));
    WidgetOverlay *overlay = window.Overlay();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(overlay);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Dialog);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Choose device type"));
    QCOMPARE(AccessibleName(Child(overlay, "btnMinimize")), QStringLiteral("Minimise"));
    QCOMPARE(AccessibleName(Child(overlay, "btnClose")), QStringLiteral("Close"));
}

// The second dialog is opened from the first, so its overlay lies inside the outer one. A click on
// the inner minimise button must come out as exactly one Minimize signal of the outer overlay.
void TestOverlay::minimizeTravelsUp()
{
    HostWindow window;
    window.show();
    auto *first = new Dialog;
    QVERIFY(OverlayComponent::Show(&window, first, true, "First"));
    QVERIFY(OverlayComponent::Show(first, new Dialog, true, "Second"));
    WidgetOverlay *nested = window.Overlay()->GetOverlayComponent()->Overlay();
    QVERIFY(nested && nested->isVisible());
    QSignalSpy minimize(window.Overlay(), &WidgetOverlay::Minimize);
    QTest::mouseClick(nested->findChild<QToolButton *>("btnMinimize"), Qt::LeftButton);
    QCOMPARE(minimize.count(), 1);
}

void TestOverlay::overlaysFollowHostSize()
{
    HostWindow window;
    window.show();
    auto *first = new Dialog;
    QVERIFY(OverlayComponent::Show(&window, first, true, "First"));
    QVERIFY(OverlayComponent::Show(first, new Dialog, true, "Second"));
    // The host already has its overlay, so asking for another is refused.
    QVERIFY(!window.GetOverlayComponent()->CreateOverlay(&window));
    // One resize of the window has to reach both levels, as the inner overlay fills the outer one.
    window.resize(640, 480);
    QCOMPARE(window.Overlay()->geometry(), QRect(0, 0, 640, 480));
    QCOMPARE(window.Overlay()->GetOverlayComponent()->Overlay()->geometry(), QRect(0, 0, 640, 480));
}

// Setting no content is refused with false but still hides the overlay, at once and without a
// fade.
void TestOverlay::nullContentHides()
{
    HostWindow window;
    window.show();
    WidgetOverlay *overlay = window.Overlay();
    QVERIFY(!overlay->isVisible());
    QVERIFY(OverlayComponent::Show(&window, new Dialog, true, "Title"));
    QVERIFY(overlay->isVisible());
    ManualAnimationDriver::Advance(&window, 200);
    QVERIFY(!overlay->SetContent(nullptr, "Title", true, false));
    QVERIFY(!overlay->isVisible());
}

// When the application exits, the wait ends with 2 although nobody answered the dialog. The result
// of the call and the state of the dialog differ here on purpose.
void TestOverlay::applicationExitEndsWait()
{
    HostWindow window;
    window.show();
    auto *dialog = new Dialog;
    Later(&window, [] { QCoreApplication::exit(0); });
    QCOMPARE(int(ShowOverlayModal(&window, dialog, true, "Title")), 2);
    QVERIFY(!dialog->IsFinished());
}

void TestOverlay::fadeRendersDialogOnce()
{
    HostWindow window;
    window.show();
    // Paint events reach a window once it is exposed, so counting them earlier would miss some.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *dialog = new CountingDialog;
    QVERIFY(OverlayComponent::Show(&window, dialog, true, "Title"));
    // Ten frames of the fade, each painted.
    for (int frame = 0; frame < 10; ++frame) {
        // Ten steps of 15 ms make 150 ms, which is short of the end of the fade. Handling the
        // events after each step lets that frame be painted before the next one.
        ManualAnimationDriver::Advance(&window, 15);
        QCoreApplication::processEvents();
    }
    QVERIFY(window.Overlay()->IsAnimating());
    // One paint for ten frames: the overlay may redraw itself while fading, but must not have the
    // dialog painted again for each frame.
    QCOMPARE(dialog->paints, 1);
    ManualAnimationDriver::Advance(&window, 200);
    QVERIFY(window.Overlay()->IsOpen());
}

void TestOverlay::sheetSetOnce()
{
    HostWindow window;
    window.show();
    QVERIFY(OverlayComponent::Show(&window, new Dialog, true, "First"));
    const QString sheet = window.Overlay()->styleSheet();
    QVERIFY(!sheet.isEmpty());
    ManualAnimationDriver::Advance(&window, 200);
    QTest::keyClick(window.Overlay(), Qt::Key_Escape);
    ManualAnimationDriver::Advance(&window, 200);

    // The dialog shown next finds the sheet in place: the overlay is not polished again.
    auto *title = window.Overlay()->findChild<QLabel *>("lblTitle");
    QVERIFY(title);
    // Qt sends StyleChange to the children when a style sheet is set on a widget above them, so
    // the title label serves as the probe for the whole overlay.
    EventCounter counter(QEvent::StyleChange);
    title->installEventFilter(&counter);
    QVERIFY(OverlayComponent::Show(&window, new Dialog, true, "Second"));
    QCOMPARE(window.Overlay()->styleSheet(), sheet);
    QCOMPARE(counter.count, 0);
    QCOMPARE(title->text(), QStringLiteral("Second"));
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"
