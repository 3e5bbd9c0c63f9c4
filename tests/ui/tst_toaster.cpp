/*
 * Drives toasts through their life in a WidgetToaster and checks stacking, timing, clicks, the
 * mask, replacement and painting. Animation time moves when a test calls
 * ManualAnimationDriver::Advance, so phase borders can be checked to 10 ms. Layout and the mask's
 * timer still need the event loop, hence the processEvents() calls and the QTRY_ macros. Toasts
 * that have faded out are deleted through deferred deletion, which the tests flush themselves when
 * they count objects or check that one is gone.
 */
#include <QAbstractAnimation>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "ui/iconlabel.h"
#include "ui/thememanager.h"
#include "ui/toast.h"
#include "ui/widgettoaster.h"

#include "pointerevents.h"
#include "support/eventcounter.h"
#include "support/manualanimationdriver.h"
#include "support/toastshown.h"

namespace {

// The tests expect these lengths from the toast's phases, so they have to change together with the
// toast's own timings. One undisturbed life is 500 + 3000 + 300 = 3800 ms.
constexpr int FadeInMs = 500;
constexpr int ShowMs = 3000;
constexpr int FadeOutMs = 300;

// Qt holds deferred deletions back until control returns to the event loop that they were
// requested in, and a plain processEvents() inside a test does not run them. Sending that event
// type explicitly does.
void DeleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QImage IconImage(Toast *toast)
{
    return ThemeManager::GetPixmap(toast->findChild<IconLabel *>("icon")).toImage();
}

// Whether the toaster's mask lets the whole toast through, as its timer sets it once the
// column is laid out.
bool MaskShows(const WidgetToaster *toaster, const Toast *toast)
{
    // Taking the mask away from the toast's rectangle leaves the part that is hidden. A toaster
    // without a mask returns an empty region, so the whole rectangle is left and the answer is
    // false until a mask has been set.
    const QRect at(toast->mapTo(toaster, QPoint()), toast->size());
    return (QRegion(at) - toaster->mask()).isEmpty();
}

// What the window shows where its toast lies, as last painted and flushed.
QImage OnScreen(QWidget *window, Toast *toast)
{
    // grabWindow() takes coordinates relative to the window whose id it is given, so the toast's
    // corner is mapped to the window and not to the screen.
    const QRect at(toast->mapTo(window, QPoint()), toast->size());
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), at.width(), at.height())
        .toImage();
}

// The main window's part: a toaster over the right edge of an 800 x 600 window.
struct Window
{
    Window()
    {
        widget.resize(800, 600);
        // The toaster is a child of the widget and is deleted with it. Being created before
        // show(), it becomes visible together with the window.
        toaster = new WidgetToaster(&widget);
        toaster->SetMaxToasts(5);
        toaster->SetTopOffset(28);
        toaster->UpdateGeometry(widget.size());
        widget.show();
    }

    QWidget widget;
    WidgetToaster *toaster;
};

} // namespace

class TestToaster : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cap_data();
    void cap();
    void geometry_data();
    void geometry();
    void lifecycle();
    void clicks_data();
    void clicks();
    void clickDuringHoldFadesOnce();
    void iconChoice_data();
    void iconChoice();
    void staticShow();
    void maskLetsClicksThrough();
    void clockStaysFrozen();
    void wholeTextShown_data();
    void wholeTextShown();
    void replaceInPlace_data();
    void replaceInPlace();
    void replaceHoldsTheFullTimeAgain();
    void replacedTextIsPainted();
    void replacedTextReachesTheScreen_data();
    void replacedTextReachesTheScreen();
    void replacingRepaintsOnlyTheToast_data();
    void replacingRepaintsOnlyTheToast();
    void fadesRenderTheToastOnce();

private:
    std::unique_ptr<ManualAnimationDriver> m_driver;
};

void TestToaster::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(ui_theme);
    // A single driver serves the whole test run. It is made here and not in a static, because the
    // application object exists by now.
    m_driver = std::make_unique<ManualAnimationDriver>();
}

void TestToaster::cleanup()
{
    // Clears toasts that a test left waiting for deletion, so that they do not reach into the next
    // one.
    DeleteDeferred();
}

void TestToaster::cap_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("kept");

    QTest::newRow("sixth closes the oldest") << 5 << 6 << 5;
    QTest::newRow("at the cap nothing closes") << 5 << 5 << 5;
    QTest::newRow("zero means no limit") << 0 << 8 << 8;
    QTest::newRow("negative means no limit") << -1 << 8 << 8;
}

void TestToaster::cap()
{
    QFETCH(int, max);
    QFETCH(int, shown);
    QFETCH(int, kept);
    Window window;
    // Overrides the cap of 5 that Window sets.
    window.toaster->SetMaxToasts(max);
    for (int i = 0; i < shown; ++i)
        window.toaster->ShowToast(QString("toast %1").arg(i), ToastSuccess);
    const QList<Toast *> toasts = window.toaster->Toasts();
    QCOMPARE(toasts.size(), kept);
    QCOMPARE(toasts.last()->Text(), QString("toast %1").arg(shown - 1));
    // With a cap of 5 and six toasts, "toast 0" is dropped: the list runs from "toast 1" (6 - 5)
    // to "toast 5" (6 - 1).
    QCOMPARE(toasts.first()->Text(), QString("toast %1").arg(shown - kept));
    // The dropped toast fades out and stays in the column until then.
    const int dropped = shown - kept;
    // Toasts() leaves out the dropped toast at once, while findChildren() still finds it as an
    // object.
    QCOMPARE(window.toaster->findChildren<Toast *>().size(), shown);
    // 300 ms ends the dropped toast's fade-out, while the kept ones are still in their 500 ms
    // fade-in and cannot vanish by themselves.
    ManualAnimationDriver::Advance(&window.widget, FadeOutMs);
    DeleteDeferred();
    QCOMPARE(window.toaster->findChildren<Toast *>().size(), shown - dropped);
    QCOMPARE(window.toaster->Toasts().size(), kept);
}

void TestToaster::geometry_data()
{
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QRect>("expected");

    // The column is 300 wide at the right edge and reaches from the offset to the bottom: x = 800
    // - 300 = 500 and height = 600 - 28 = 572.
    QTest::newRow("window") << QSize(800, 600) << 28 << QRect(500, 28, 300, 572);
    QTest::newRow("wide window") << QSize(1920, 1080) << 32 << QRect(1620, 32, 300, 1048);
}

void TestToaster::geometry()
{
    QFETCH(QSize, parent);
    QFETCH(int, offset);
    QFETCH(QRect, expected);
    Window window;
    // Resizing the window does not stand in for UpdateGeometry() here: the test passes the new
    // size on itself, after the offset.
    window.widget.resize(parent);
    window.toaster->SetTopOffset(offset);
    window.toaster->UpdateGeometry(parent);
    QCOMPARE(window.toaster->geometry(), expected);

    // Toasts stack at the bottom right, newest lowest, 8 pixels off the edges.
    window.toaster->ShowToast("first", ToastSuccess);
    window.toaster->ShowToast("second", ToastInformation);
    // The toasts get their final places when the layout runs, which takes a pass through the event
    // loop.
    QCoreApplication::processEvents();
    const QList<Toast *> toasts = window.toaster->Toasts();
    const QRect first(toasts.at(0)->mapTo(window.toaster, QPoint()), toasts.at(0)->size());
    const QRect second(toasts.at(1)->mapTo(window.toaster, QPoint()), toasts.at(1)->size());
    // QRect::bottom() is the last row inside the rectangle, so the + 1 steps to the row below it
    // and the 2 is the gap between two toasts.
    QCOMPARE(second.top(), first.bottom() + 1 + 2);
    // For a column 572 high the last row is 571, and the newest toast ends at 571 - 8 - 4 = 559.
    // The right edge follows the same sum: 299 - 12 = 287.
    QCOMPARE(second.bottom(), window.toaster->height() - 1 - 8 - 4);
    QCOMPARE(second.right(), window.toaster->width() - 1 - 8 - 4);
}

void TestToaster::lifecycle()
{
    Window window;
    window.toaster->ShowToast("saved", ToastSuccess);
    // The QPointer turns null when the toast is destroyed, which the last check relies on.
    QPointer<Toast> toast = window.toaster->Toasts().value(0);
    QVERIFY(toast);
    QSignalSpy gone(toast.data(), &Toast::Disappeared);
    // Stops at 3490 ms, 10 ms before the hold ends. The next step lands on 3500, where closing has
    // to begin.
    ManualAnimationDriver::Advance(&window.widget, FadeInMs + ShowMs - 10);
    QVERIFY(!toast->IsClosing());
    ManualAnimationDriver::Advance(&window.widget, 10);
    QVERIFY(toast->IsClosing());
    ManualAnimationDriver::Advance(&window.widget, FadeOutMs - 10);
    QVERIFY(gone.isEmpty());
    // A toast that closes because its time is up stays in the list during its fade-out, at 3790 ms
    // here, unlike one dropped by the cap.
    QCOMPARE(window.toaster->Toasts().size(), 1);
    ManualAnimationDriver::Advance(&window.widget, 10);
    QCOMPARE(gone.count(), 1);
    QCOMPARE(gone.at(0).at(0).value<Toast *>(), toast.data());
    // The toast leaves the list when it disappears, but the object lives on until the deferred
    // deletion is sent. That is why its pointer can still be compared above.
    QVERIFY(window.toaster->Toasts().isEmpty());
    DeleteDeferred();
    QVERIFY(toast.isNull());
}

void TestToaster::clicks_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("closes");

    QTest::newRow("release inside") << "inside" << true;
    QTest::newRow("release on the edge") << "edge" << true;
    QTest::newRow("release outside") << "outside" << false;
}

void TestToaster::clicks()
{
    QFETCH(QString, release);
    QFETCH(bool, closes);
    Window window;
    window.toaster->ShowToast("hello", ToastSuccess);
    Toast *toast = window.toaster->Toasts().first();
    QCoreApplication::processEvents();
    // bottomRight() is the last pixel inside the rectangle, so it still counts as a hit. One pixel
    // further in both directions is the nearest point outside.
    const QPoint at = release == "inside" ? toast->rect().center()
                      : release == "edge" ? toast->rect().bottomRight()
                                          : toast->rect().bottomRight() + QPoint(1, 1);
    // The press is inside in all three rows, so the place of the release alone decides whether the
    // toast closes.
    SendPress(toast, toast->rect().center());
    SendRelease(toast, at);
    QCOMPARE(toast->IsClosing(), closes);
}

void TestToaster::clickDuringHoldFadesOnce()
{
    Window window;
    window.toaster->ShowToast("hello", ToastSuccess);
    QPointer<Toast> toast = window.toaster->Toasts().first();
    QSignalSpy gone(toast.data(), &Toast::Disappeared);
    // At 600 ms the toast is 100 ms into its hold, so a click has to cut short a phase that is
    // already running.
    ManualAnimationDriver::Advance(&window.widget, FadeInMs + 100);
    SendPress(toast, QPoint(1, 1));
    SendRelease(toast, QPoint(1, 1));
    QVERIFY(toast->IsClosing());
    // A second click while fading out changes nothing.
    ManualAnimationDriver::Advance(&window.widget, 100);
    SendPress(toast, QPoint(1, 1));
    SendRelease(toast, QPoint(1, 1));
    // The fade-out begun at 600 ms is due to end at 900. The clock now stands at 1000, so the
    // toast has disappeared and the signal has come once.
    ManualAnimationDriver::Advance(&window.widget, FadeOutMs);
    QCOMPARE(gone.count(), 1);
    // The hold phase would have ended here: no second fade-out.
    ManualAnimationDriver::Advance(&window.widget, ShowMs);
    // The clock is at 4000 ms, past the 3500 at which the untouched hold would have ended. A timer
    // or animation left over from it would have shown up as a second signal.
    QCOMPARE(gone.count(), 1);
}

void TestToaster::iconChoice_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("resource");

    QTest::newRow("success") << 0 << ":/icons/resources/icons/success.png";
    QTest::newRow("information") << 1 << ":/icons/resources/icons/info.png";
    QTest::newRow("warning") << 2 << ":/icons/resources/icons/warning.png";
    // 7 and -1 lie outside the three icons above. They are passed as plain numbers and cast, to
    // reach the fallback.
    QTest::newRow("unknown shows success") << 7 << ":/icons/resources/icons/success.png";
    QTest::newRow("negative shows success") << -1 << ":/icons/resources/icons/success.png";
}

void TestToaster::iconChoice()
{
    QFETCH(int, icon);
    QFETCH(QString, resource);
    Window window;
    window.toaster->ShowToast("text", static_cast<ToastIcon>(icon));
    // The expected picture is read from an IconLabel through the same GetPixmap() call as the
    // toast's, so that like is compared with like.
    IconLabel expected;
    expected.SetPixmap(QPixmap(resource));
    const QImage shown = IconImage(window.toaster->Toasts().first());
    // Two null images compare equal, so without this check a toast with no picture would match a
    // resource that failed to load.
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, ThemeManager::GetPixmap(&expected).toImage());
}

void TestToaster::staticShow()
{
    // No toaster yet, and after it is gone: nothing happens.
    WidgetToaster::Show("nobody listens", ToastWarning);
    {
        // The inner block limits the toaster's life: it is destroyed with the window at the
        // closing brace, and the last call has to cope with its absence.
        Window window;
        WidgetToaster::Show("through the toaster", ToastWarning);
        QCOMPARE(window.toaster->Toasts().size(), 1);
        QCOMPARE(window.toaster->Toasts().first()->Text(), QString("through the toaster"));
    }
    WidgetToaster::Show("too late", ToastWarning);
}

void TestToaster::maskLetsClicksThrough()
{
    Window window;
    auto *beneath = new QPushButton(&window.widget);
    beneath->setGeometry(0, 0, 800, 600);
    beneath->show();
    // The button was created after the toaster and would lie above it. Raised, the toaster covers
    // the button, and just its mask decides who gets the click.
    window.toaster->raise();
    const QPoint strip(790, 590);
    // Calls the update directly instead of waiting for the timer that normally runs it.
    window.toaster->onUpdateMask();
    QCOMPARE(window.widget.childAt(strip), beneath);
    // To Qt an empty mask region is the same as no mask, which would make the whole column take
    // clicks. Without toasts the toaster therefore still needs a mask that is not empty and leaves
    // the strip free.
    QVERIFY(!window.toaster->mask().isEmpty());

    window.toaster->ShowToast("hello", ToastSuccess);
    QCoreApplication::processEvents();
    window.toaster->onUpdateMask();
    Toast *toast = window.toaster->Toasts().first();
    const QPoint onToast = toast->mapTo(&window.widget, toast->rect().center());
    // childAt() returns the deepest child, which may be a label inside the toast, so descendants
    // count as the toast too.
    QWidget *hit = window.widget.childAt(onToast);
    QVERIFY(hit && (hit == toast || toast->isAncestorOf(hit)));
    // Above the column the window still takes the click.
    QCOMPARE(window.widget.childAt(QPoint(790, 40)), beneath);

    ManualAnimationDriver::Advance(&window.widget, FadeInMs + ShowMs + FadeOutMs + 20);
    DeleteDeferred();
    // The mask is computed again after the toast has been deleted, so the area it covered goes
    // back to the button.
    window.toaster->onUpdateMask();
    QCOMPARE(window.widget.childAt(onToast), beneath);
}

void TestToaster::clockStaysFrozen()
{
    // Once every animation has ended the framework stops its driver; a restart would read
    // the wall clock and move the next fade by whatever time a loaded machine lost.
    Window window;
    window.toaster->ShowToast("first", ToastSuccess);
    ManualAnimationDriver::Advance(&window.widget, FadeInMs + ShowMs + FadeOutMs);
    // Gives the framework its chance to stop the driver, now that no animation is left.
    QCoreApplication::processEvents();
    DeleteDeferred();
    QVERIFY(window.toaster->Toasts().isEmpty());
    QVERIFY(m_driver->isRunning());
    window.toaster->ShowToast("second", ToastSuccess);
    QCoreApplication::processEvents();
    const auto phases = window.toaster->Toasts().first()->findChildren<QAbstractAnimation *>();
    // A new toast has a single animation, its first phase. Real time has passed in
    // processEvents(), yet its position must still be 0, as nothing has advanced the clock.
    QCOMPARE(phases.size(), 1);
    QCOMPARE(phases.first()->currentTime(), 0);
}

void TestToaster::wholeTextShown_data()
{
    // "before" is the number of toasts already in the column, which leave less room for the one
    // under test.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("theme");
    const QString reason =
        QStringLiteral("The unsaved changes cannot be kept for recovery: No space left on device");
    // The long run without spaces offers no ordinary place to break a line, so it checks that such
    // a text is still shown whole.
    const QString path =
        QStringLiteral("Cannot write /home/someone/.local/share/TELVA/Dalmix-3/recovery/"
                       "0f6b1c8e-5d7a-4f3e-9a61-2b8c7d4e5f60.recovery: No space left on device");
    for (int theme : {0, 1}) {
        const QString suffix = theme == 0 ? QStringLiteral(", light") : QStringLiteral(", dark");
        QTest::newRow(qPrintable("a short text" + suffix)) << "Saved." << 0 << theme;
        QTest::newRow(qPrintable("a reason over several lines" + suffix)) << reason << 0 << theme;
        QTest::newRow(qPrintable("after two other toasts" + suffix)) << reason << 2 << theme;
        QTest::newRow(qPrintable("a path longer than the toast" + suffix)) << path << 0 << theme;
        // Six copies of the reason in a row make a toast of many lines.
        QTest::newRow(qPrintable("many lines" + suffix)) << reason.repeated(6) << 0 << theme;
    }
}

// However long the text, the toast grows to show all of it: the reason at its end is never
// cut off by the toast, its column or the toaster's mask.
void TestToaster::wholeTextShown()
{
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(int, theme);
    Window window;
    // The theme's borders and bold text, as the window shows toasts.
    window.widget.setStyleSheet(ThemeManager::StyleSheet(theme));
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    for (int i = 0; i < before; ++i)
        window.toaster->ShowToast(QStringLiteral("Earlier"), ToastInformation);
    window.toaster->ShowToast(text, ToastWarning);
    Toast *toast = window.toaster->Toasts().last();
    // Layout and mask settle in the event loop, so the check is repeated until it holds or the
    // macro's time runs out.
    QTRY_VERIFY2(ToastShownWhole(toast, window.toaster), qPrintable(text));
}

void TestToaster::replaceInPlace_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("inPlace");

    // The rows pick one moment from each phase: 100 ms is in the fade-in, 1500 in the hold and
    // 3510 is 10 ms into the fade-out.
    QTest::newRow("fading in") << 100 << int(ToastInformation) << true;
    QTest::newRow("held") << FadeInMs + 1000 << int(ToastInformation) << true;
    QTest::newRow("fading out: a new toast")
        << FadeInMs + ShowMs + 10 << int(ToastInformation) << false;
    // The time alone would allow a replacement here, so the different icon has to be what prevents
    // it.
    QTest::newRow("another icon: a new toast") << 100 << int(ToastWarning) << false;
}

// A message of a quick series takes the place of the one before while that one is up.
void TestToaster::replaceInPlace()
{
    QFETCH(int, afterMs);
    QFETCH(int, icon);
    QFETCH(bool, inPlace);
    Window window;
    window.toaster->ReplaceToast("Undo: Port, 2102", ToastInformation);
    QPointer<Toast> first = window.toaster->Toasts().value(0);
    QVERIFY(first);
    ManualAnimationDriver::Advance(&window.widget, afterMs);
    window.toaster->ReplaceToast("Redo: Port, 2103", ToastIcon(icon));
    const QList<Toast *> shown = window.toaster->Toasts();
    QCOMPARE(shown.last()->Text(), QString("Redo: Port, 2103"));
    // A first toast that is fading out is still in the list, so a message that could not replace
    // it makes two.
    QCOMPARE(shown.size(), inPlace ? 1 : 2);
    // The same text could also come from a new toast, so the objects themselves are compared.
    QCOMPARE(shown.last() == first, inPlace);
    if (!inPlace)
        QCOMPARE(first->Text(), QString("Undo: Port, 2102"));
    // Other messages stack as ever.
    window.toaster->ShowToast("File saved", ToastInformation);
    QCOMPARE(window.toaster->Toasts().last()->Text(), QString("File saved"));
}

// The replaced message stays as long as a new toast would.
void TestToaster::replaceHoldsTheFullTimeAgain()
{
    Window window;
    window.toaster->ReplaceToast("Undo: Port, 2102", ToastInformation);
    Toast *toast = window.toaster->Toasts().first();
    // The replacement comes at 2500 ms, with 1000 ms of the first hold left. The full 3000 ms
    // start again from there, so closing moves from 3500 to 5500, and the checks stand at 5490 and
    // 5500.
    ManualAnimationDriver::Advance(&window.widget, FadeInMs + 2000);
    window.toaster->ReplaceToast("Redo: Port, 2103", ToastInformation);
    ManualAnimationDriver::Advance(&window.widget, ShowMs - 10);
    QVERIFY(!toast->IsClosing());
    ManualAnimationDriver::Advance(&window.widget, 10);
    QVERIFY(toast->IsClosing());
}

// What a replaced toast paints is its new message, as a toast shown with it from the start.
void TestToaster::replacedTextIsPainted()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.toaster->ReplaceToast("Undo: Port, 2102", ToastInformation);
    Toast *toast = window.toaster->Toasts().first();
    // The pictures are taken during the hold, so a half-faded toast cannot cause a difference.
    ManualAnimationDriver::Advance(&window.widget, FadeInMs + 100);
    const QImage before = toast->grab().toImage();
    window.toaster->ReplaceToast("Redo: Port, 2103", ToastInformation);
    ManualAnimationDriver::Advance(&window.widget, 100);
    const QImage replaced = toast->grab().toImage();

    Window other;
    QVERIFY(QTest::qWaitForWindowExposed(&other.widget));
    other.toaster->ShowToast("Redo: Port, 2103", ToastInformation);
    ManualAnimationDriver::Advance(&other.widget, FadeInMs + 100);
    const QImage fresh = other.toaster->Toasts().first()->grab().toImage();
    // Guards the comparison below: it shows that the new message did change the picture.
    QVERIFY(replaced != before);
    QCOMPARE(replaced, fresh);
}

void TestToaster::replacedTextReachesTheScreen_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<int>("replaces");
    QTest::addColumn<int>("theme");

    // Each case runs with both style sheets, and with one or two replacements in a row.
    for (int theme : {0, 1}) {
        const QString suffix = theme == 0 ? QStringLiteral(", light") : QStringLiteral(", dark");
        QTest::newRow(qPrintable("fading in" + suffix)) << 100 << 1 << theme;
        QTest::newRow(qPrintable("fading in, replaced again" + suffix)) << 100 << 2 << theme;
        QTest::newRow(qPrintable("held" + suffix)) << FadeInMs + 100 << 1 << theme;
        QTest::newRow(qPrintable("held, replaced again" + suffix)) << FadeInMs + 100 << 2 << theme;
    }
}

// On the screen, not only in the toast's own rendering: a replaced message shows as a toast
// shown with it from the start, nothing of the message before it left over.
void TestToaster::replacedTextReachesTheScreen()
{
    QFETCH(int, afterMs);
    QFETCH(int, replaces);
    QFETCH(int, theme);
    const QString last = QStringLiteral("Redo: Port, 2103");
    Window window;
    window.widget.setStyleSheet(ThemeManager::StyleSheet(theme));
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    // The first message is longer than the last one, so anything it leaves behind would stick out
    // beyond the new text.
    window.toaster->ReplaceToast("Undo: Port, 2102 and a longer name", ToastInformation);
    // Until the mask lets the toast through, the screen would show the window beneath. The wait
    // does not age the toast, since the animation clock stands still.
    QTRY_VERIFY(MaskShows(window.toaster, window.toaster->Toasts().first()));
    ManualAnimationDriver::Advance(&window.widget, afterMs);
    // Makes one replacement fewer than asked for, as the last one follows below. With 2 there is a
    // single message in between, "Undo: Port, 211".
    for (int i = 1; i < replaces; ++i) {
        window.toaster->ReplaceToast(QStringLiteral("Undo: Port, 21%1").arg(i), ToastInformation);
        ManualAnimationDriver::Advance(&window.widget, 20);
    }
    window.toaster->ReplaceToast(last, ToastInformation);
    ManualAnimationDriver::Advance(&window.widget, 20);
    // Each replacement was followed by 20 ms, so after 100 ms and two of them the toast is 140 ms
    // old. The fresh toast is advanced by the same total, so that both have the same opacity if
    // they are still fading in.
    const int total = afterMs + 20 * replaces;

    Window other;
    other.widget.setStyleSheet(ThemeManager::StyleSheet(theme));
    QVERIFY(QTest::qWaitForWindowExposed(&other.widget));
    other.toaster->ShowToast(last, ToastInformation);
    QTRY_VERIFY(MaskShows(other.toaster, other.toaster->Toasts().first()));
    ManualAnimationDriver::Advance(&other.widget, total);
    QCOMPARE(OnScreen(&window.widget, window.toaster->Toasts().first()),
             OnScreen(&other.widget, other.toaster->Toasts().first()));
}

void TestToaster::replacingRepaintsOnlyTheToast_data()
{
    QTest::addColumn<int>("afterMs");

    QTest::newRow("fading in") << 100;
    QTest::newRow("held") << FadeInMs + 100;
}

// A message of a quick series (an undo after an undo) costs its toast, not a repaint of the
// window beneath: fading, the toast takes it at the fade's next frame, which repaints all
// that anyway; held, it repaints the label alone.
void TestToaster::replacingRepaintsOnlyTheToast()
{
    QFETCH(int, afterMs);
    Window window;
    window.widget.setStyleSheet(ThemeManager::StyleSheet(0));
    auto *beneath = new QWidget(&window.widget);
    beneath->setGeometry(window.widget.rect());
    // Filling its own background gives the widget something to paint, and its paint events show
    // when the area beneath the toast is redrawn.
    beneath->setAutoFillBackground(true);
    beneath->show();
    window.toaster->raise();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.toaster->ReplaceToast("Undo: Port, 2102", ToastInformation);
    Toast *toast = window.toaster->Toasts().first();
    auto *label = toast->findChild<QLabel *>("label");
    QTRY_VERIFY(MaskShows(window.toaster, toast));
    ManualAnimationDriver::Advance(&window.widget, afterMs);
    // The first message of a held toast takes it off its fade, with one repaint.
    window.toaster->ReplaceToast("Redo: Port, 2103", ToastInformation);
    // Lets the repaint caused by that first replacement finish before the counters are installed,
    // so that they start from a settled toast.
    ManualAnimationDriver::Advance(&window.widget, 20);

    EventCounter beneathPaints(QEvent::Paint);
    beneath->installEventFilter(&beneathPaints);
    EventCounter labelPaints(QEvent::Paint);
    label->installEventFilter(&labelPaints);
    window.toaster->ReplaceToast("Undo: Port, 2102", ToastInformation);
    // Delivers pending update requests without moving the animation clock. A held toast repaints
    // its label here, a fading one waits for its next frame.
    QCoreApplication::sendPostedEvents();
    // Has to be checked before the clock moves, because the next frame of a fade repaints the
    // window beneath in any case.
    QCOMPARE(beneathPaints.count, 0);
    if (afterMs < FadeInMs)
        ManualAnimationDriver::Advance(&window.widget, 10);
    QCOMPARE(labelPaints.count, 1);
    // The label's text may contain zero-width spaces, which are invisible. They are removed so
    // that the message itself is compared.
    QCOMPARE(QString(label->text()).remove(QChar(0x200B)), QString("Undo: Port, 2102"));
}

// The fades draw one rendering of the toast at each opacity: its message is painted once in
// the toast's life, not again for each frame or phase.
void TestToaster::fadesRenderTheToastOnce()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    window.toaster->ShowToast("File saved", ToastSuccess);
    auto *label = window.toaster->Toasts().first()->findChild<QLabel *>("label");
    EventCounter paints(QEvent::Paint);
    // Installed before the event loop runs again, so that the label's first painting is counted as
    // well.
    label->installEventFilter(&paints);
    // Stops at 3790 ms, when all three phases have been drawn but the toast, and with it the
    // label, still exists.
    ManualAnimationDriver::Advance(&window.widget, FadeInMs + ShowMs + FadeOutMs - 10);
    QCOMPARE(paints.count, 1);
}

QTEST_MAIN(TestToaster)
#include "tst_toaster.moc"
