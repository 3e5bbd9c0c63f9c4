/*
 * Checks what assistive technology gets from a toast: its role, its name and a single alert, and
 * that its text can still be read once it has faded out. ScreenReader stands in for the reader and
 * looks at Qt's accessibility interfaces and events, and a test is skipped if accessibility cannot
 * be turned on. Time moves through ManualAnimationDriver as in the toaster's own tests, while the
 * mask and visibility settle in the event loop.
 */
#include <memory>

#include <QPushButton>
#include <QTest>

#include "support/manualanimationdriver.h"
#include "support/screenreader.h"
#include "ui/toast.h"
#include "ui/widgettoaster.h"

// A result toast as a screen reader meets it: announced as the desktop's notifications are.
class TestToastReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void announced_data();
    void announced();
    void readAfterFading();
    void fadedToastsGo();

private:
    std::unique_ptr<ManualAnimationDriver> m_driver;
};

namespace {

// Fade-in, hold and fade-out, and a little more.
constexpr int WholeLifeMs = 500 + 3000 + 300 + 20;

// The main window's part: a toaster over an 800 x 600 window, shown.
struct Window
{
    // Sets neither a cap nor a top offset, so the toaster's defaults apply. The widget owns the
    // toaster and deletes it.
    Window()
    {
        widget.resize(800, 600);
        toaster = new WidgetToaster(&widget);
        toaster->UpdateGeometry(widget.size());
        widget.show();
    }

    QWidget widget;
    WidgetToaster *toaster;
};

} // namespace

void TestToastReader::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    // Made before the first toast and kept for the whole run, so that Advance() can take toasts
    // through their phases without waiting in real time.
    m_driver = std::make_unique<ManualAnimationDriver>();
}

void TestToastReader::announced_data()
{
    // The text serves both as the message shown and as the exact name that the reader has to get.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("sent") << QStringLiteral("Sending finished succesfully.") << int(ToastSuccess);
    QTest::newRow("not sent") << QStringLiteral("An error occured during sending")
                              << int(ToastWarning);
    QTest::newRow("loaded") << QStringLiteral("File loaded succesfully.") << int(ToastSuccess);
    QTest::newRow("saved") << QStringLiteral("Profile saved succesfully") << int(ToastSuccess);
}

void TestToastReader::announced()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    QWidget window;
    window.resize(800, 600);
    auto *toaster = new WidgetToaster(&window);
    toaster->UpdateGeometry(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The reader has to exist before the toast is shown, or it would miss the alert that is
    // counted below.
    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    toaster->ShowToast(text, ToastIcon(icon));
    auto *toast = window.findChild<Toast *>();
    QVERIFY(toast);
    QTRY_VERIFY(toast->isVisible());

    QAccessibleInterface *accessible = ScreenReader::Of(toast);
    QVERIFY(accessible);
    // Either role is accepted as an announcement. On failure the role is printed in hexadecimal.
    QVERIFY2(accessible->role() == QAccessible::Notification
                 || accessible->role() == QAccessible::AlertMessage,
             qPrintable(QString::number(accessible->role(), 16)));
    QCOMPARE(accessible->text(QAccessible::Name), text);
    // Exactly one alert: none would leave the toast unannounced, and two would have it read out
    // twice.
    QCOMPARE(ScreenReader::Count(QAccessible::Alert, toast), 1);
    for (const ScreenReader::Event &event : ScreenReader::events()) {
        if (event.type == QAccessible::Alert)
            QCOMPARE(event.name, text);
    }
}

// A reader that has fallen behind (a loaded machine) comes to the toast's notification after
// the toast has faded out, and reads its text then; meanwhile the window takes the clicks
// where the toast was.
void TestToastReader::readAfterFading()
{
    Window window;
    auto *beneath = new QPushButton(&window.widget);
    beneath->setGeometry(0, 0, 800, 600);
    beneath->show();
    // The button was added later and would otherwise lie above the toaster, so its clicks would
    // prove nothing about the mask.
    window.toaster->raise();
    QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    const QString text = QStringLiteral("File loaded succesfully.");
    window.toaster->ShowToast(text, ToastSuccess);
    auto *toast = window.toaster->Toasts().value(0);
    QVERIFY(toast);
    QTRY_VERIFY(toast->isVisible());
    // Both the id and the position are taken while the toast is up. The later checks go by these
    // and do not touch the toast pointer again.
    const QAccessible::Id id = QAccessible::uniqueId(ScreenReader::Of(toast));
    const QPoint onToast = toast->mapTo(&window.widget, toast->rect().center());

    // 3820 ms take the toast 20 ms past the end of its fade-out.
    ManualAnimationDriver::Advance(&window.widget, WholeLifeMs);
    QVERIFY(window.toaster->Toasts().isEmpty());
    // Sends the deletions requested so far. A toast that had asked for its own as soon as it faded
    // would be destroyed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAccessibleInterface *late = QAccessible::accessibleInterface(id);
    // Qt drops an id together with its object, so an interface found here means that the toast
    // outlives its fade-out, although it has left the toaster's list.
    QVERIFY(late);
    QCOMPARE(late->role(), QAccessible::Notification);
    QCOMPARE(late->text(QAccessible::Name), text);
    // The mask shrinks a little later, in the event loop. A faded toast that is kept for the
    // reader must not hold on to clicks.
    QTRY_COMPARE(window.widget.childAt(onToast), beneath);
    // The empty column's foot too.
    QTRY_COMPARE(window.widget.childAt(QPoint(790, 590)), beneath);
}

// However far behind the reader is, toasts do not pile up.
void TestToastReader::fadedToastsGo()
{
    Window window;
    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    window.toaster->ShowToast(QStringLiteral("first"), ToastSuccess);
    QPointer<Toast> first = window.toaster->Toasts().value(0);
    QVERIFY(first);
    // Each round outlasts the toast before it and adds another. The first one may be kept for a
    // while, but not through 20 further toasts.
    for (int i = 0; i < 20; ++i) {
        ManualAnimationDriver::Advance(&window.widget, WholeLifeMs);
        window.toaster->ShowToast(QString::number(i), ToastSuccess);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer is null once the object is destroyed, so this checks that the toast itself is
    // gone and not merely hidden.
    QVERIFY(first.isNull());
}

QTEST_MAIN(TestToastReader)
#include "tst_toastreader.moc"
