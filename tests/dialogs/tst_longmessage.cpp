#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "dialogs/dialogquestion.h"

#include "dialoghost.h"

using namespace DialogTest;

namespace {
// The question before saving a profile with `errors` errors, as the window asks it.
DialogQuestion *ErrorList(QWidget *host, int errors)
{
    const QString message = QStringLiteral("Profile contains errors:\n- ")
                            + QStringLiteral("A long error of the profile.\n- ").repeated(errors)
                            + QStringLiteral("The last error.");
    return new DialogQuestion(host, message, QStringLiteral("Save anyway"),
                              DialogQuestion::IconWarning, QStringLiteral("Cancel"));
}
} // namespace

// A message taller than the room it has, on the small screens the program meets (1024 x 600,
// and 1366 x 768 at twice the scale): the box fits and the message scrolls in it.
class TestLongMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(ui_icons); }
    void cleanup() { DeleteDeferred(); }
    void messageReadInFull_data();
    void messageReadInFull();
    void scrolledByKeysOfTheFocusedButton_data();
    void scrolledByKeysOfTheFocusedButton();
};

void TestLongMessage::messageReadInFull_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("errors");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("long list at 1024 x 600") << QSize(1024, 600) << 60 << true;
    QTest::newRow("long list at 1366 x 768, scale 2") << QSize(683, 384) << 60 << true;
    QTest::newRow("short message") << QSize(1024, 600) << 2 << false;
}

void TestLongMessage::messageReadInFull()
{
    QFETCH(QSize, room);
    QFETCH(int, errors);
    QFETCH(bool, scrolls);

    OverlayHost host(room);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *dialog = ErrorList(&host, errors);
    bool fits = false, whole = false, scrolled = false, reachesEnd = false;
    WhenReady(
        &host, [&host] { return host.Overlay() && host.Overlay()->IsOpen(); },
        [&] {
            const QRect inside(QPoint(), host.size());
            fits = inside.contains(QRect(dialog->mapTo(&host, QPoint()), dialog->size()));
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->isVisible())
                    fits =
                        fits
                        && inside.contains(QRect(button->mapTo(&host, QPoint()), button->size()));
            }
            auto *label = Child<QLabel>(dialog, "label");
            // Laid out whole, not cut at the box's edge.
            whole = label->height() >= label->heightForWidth(label->width());
            auto *area = qobject_cast<QScrollArea *>(label->parentWidget()->parentWidget());
            QScrollBar *bar = area ? area->verticalScrollBar() : nullptr;
            scrolled = bar && bar->isVisible();
            if (bar) {
                bar->setValue(bar->maximum());
                const QPoint end = label->mapTo(area->viewport(), QPoint(0, label->height()));
                reachesEnd = end.y() <= area->viewport()->height();
            }
            dialog->Negative();
        });
    ShowOverlayModal(&host, dialog, true, QStringLiteral("Protocol error"));
    QVERIFY(fits);
    QVERIFY(whole);
    QCOMPARE(scrolled, scrolls);
    QVERIFY(reachesEnd);
}

void TestLongMessage::scrolledByKeysOfTheFocusedButton_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("long list") << 60 << true;
    QTest::newRow("short message") << 2 << false;
}

// A keyboard-only user reads the whole list: the keys typed into the answer button that has the
// focus scroll the message, and the button keeps the focus (Enter still answers).
void TestLongMessage::scrolledByKeysOfTheFocusedButton()
{
    QFETCH(int, errors);
    QFETCH(bool, scrolls);

    OverlayHost host(QSize(1024, 600));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *dialog = ErrorList(&host, errors);
    QStringList steps;
    QWidget *focused = nullptr;
    bool focusKept = true;
    WhenReady(
        &host,
        [&host] {
            return host.Overlay() && host.Overlay()->IsOpen()
                   && qobject_cast<QPushButton *>(QApplication::focusWidget());
        },
        [&] {
            focused = QApplication::focusWidget();
            auto *label = Child<QLabel>(dialog, "label");
            auto *area = qobject_cast<QScrollArea *>(label->parentWidget()->parentWidget());
            QScrollBar *bar = area->verticalScrollBar();
            const struct
            {
                Qt::Key key;
                int expected;
            } keys[] = {
                {Qt::Key_Down, bar->singleStep()},
                {Qt::Key_PageDown, bar->singleStep() + bar->pageStep()},
                {Qt::Key_Up, bar->pageStep()},
                {Qt::Key_End, bar->maximum()},
                {Qt::Key_PageUp, bar->maximum() - bar->pageStep()},
                {Qt::Key_Home, 0},
            };
            for (const auto &step : keys) {
                QTest::keyClick(QApplication::focusWidget(), step.key);
                const int expected = scrolls ? qBound(0, step.expected, bar->maximum()) : 0;
                if (bar->value() != expected)
                    steps << QStringLiteral("key %1: at %2, not %3")
                                 .arg(step.key)
                                 .arg(bar->value())
                                 .arg(expected);
                // A message in full view leaves the keys to the buttons, as before.
                focusKept = focusKept && (!scrolls || QApplication::focusWidget() == focused);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    ShowOverlayModal(&host, dialog, true, QStringLiteral("Protocol error"));
    QVERIFY(focused);
    QVERIFY2(steps.isEmpty(), qPrintable(steps.join(QStringLiteral("; "))));
    QVERIFY(focusKept);
}

QTEST_MAIN(TestLongMessage)
#include "tst_longmessage.moc"
