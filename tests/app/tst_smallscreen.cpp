#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/windowmain.h"
#include "communication/recentconnections.h"
#include "overlaydialogs.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "support/when.h"
#include "support/xsession.h"
#include "ui/overlaycomponent.h"
#include "ui/settings.h"
#include "ui/widgetoverlay.h"

// The main window on a laptop screen of 1366 x 768 pixels at twice the scale (683 x 384
// logical pixels, less than the window's own minimum), on an X server with a window manager:
// maximised, every control must lie on the screen and inside the window.
class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlReachable_data();
    void everyControlReachable();
    void everyDialogButtonOnScreen_data();
    void everyDialogButtonOnScreen();

private:
    static QStringList Unreachable(WindowMain &window, const QStringList &names);
};

void TestSmallScreen::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(683, 384));
}

QStringList TestSmallScreen::Unreachable(WindowMain &window, const QStringList &names)
{
    const QRect screen = window.screen()->availableGeometry();
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    QStringList unreachable;
    for (const QString &name : names) {
        auto *control = window.findChild<QWidget *>(name);
        const QRect area = control ? QRect(control->mapToGlobal(QPoint(0, 0)), control->size())
                                   : QRect();
        if (!control || !control->isVisible() || !screen.contains(area) || !inside.contains(area))
            unreachable.append(name);
    }
    return unreachable;
}

void TestSmallScreen::everyControlReachable_data()
{
    QTest::addColumn<bool>("editorPage");
    QTest::addColumn<QStringList>("controls");

    const QStringList windowButtons{"btnMinimize", "btnMaximize", "btnClose"};
    QTest::newRow("welcome page") << false
                                  << (windowButtons + QStringList{"btnAccept", "btnCancel"});
    QTest::newRow("editor page") << true << (windowButtons + QStringList{"btnSend"});
}

void TestSmallScreen::everyControlReachable()
{
    QFETCH(bool, editorPage);
    QFETCH(QStringList, controls);
    OpenSettings()->clear();
    WindowMain window(TestStore());
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize room = window.screen()->availableGeometry().size();
    QVERIFY(window.minimumWidth() <= room.width() && window.minimumHeight() <= room.height());
    if (editorPage) {
        auto *welcome = window.findChild<QWidget *>(QStringLiteral("wdtWelcomePage"));
        welcome->findChild<QToolButton *>(QStringLiteral("btnCreate"))->click();
        welcome->findChild<QTableWidget *>(QStringLiteral("twdDevices"))->selectRow(0);
        welcome->findChild<QPushButton *>(QStringLiteral("btnAccept"))->click();
        // The editor page shows itself maximised a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible() && window.isMaximized(), 5000);
    } else {
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("btnMaximize")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), 5000);
    }
    // The window manager has placed and sized it.
    QTRY_VERIFY_WITH_TIMEOUT(window.frameGeometry().size() == room, 5000);
    // Laid out for that size once the layout requests it brought were handled.
    QTRY_COMPARE_WITH_TIMEOUT(Unreachable(window, controls), QStringList(), 5000);
}

void TestSmallScreen::everyDialogButtonOnScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("recent");
    for (const QString &dialog : OverlayDialogNames())
        QTest::newRow(qPrintable(dialog)) << dialog << false;
    QTest::newRow("send with recent connections") << QStringLiteral("send") << true;
}

void TestSmallScreen::everyDialogButtonOnScreen()
{
    QFETCH(QString, dialog);
    QFETCH(bool, recent);
    OpenSettings()->clear();
    WindowMain window(TestStore());
    const ConnectionListers listers{[] { return QList<NetworkCardData>(); },
                                    [] { return QStringList{QStringLiteral("ttyS0")}; }};
    window.SetConnectionListers(listers);
    window.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("btnMaximize")),
                      Qt::LeftButton);
    const QSize room = window.screen()->availableGeometry().size();
    QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized() && window.frameGeometry().size() == room, 5000);

    if (recent) {
        ConnectionData connection;
        connection.address = QHostAddress(QHostAddress::LocalHost);
        SaveRecentConnection(connection);
    }
    WidgetOverlayContent *content = MakeOverlayDialog(dialog, &window, listers);
    QStringList offScreen;
    When(
        &window,
        [&window] {
            const WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
            return overlay && overlay->IsOpen();
        },
        [&] {
            const QRect screen = window.screen()->availableGeometry();
            // The dialog's buttons and those of its frame: close and minimise.
            const auto buttons =
                window.GetOverlayComponent()->Overlay()->findChildren<QAbstractButton *>();
            for (QAbstractButton *button : buttons) {
                if (!button->isVisible())
                    continue;
                const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
                if (!screen.contains(area))
                    offScreen.append(button->objectName());
            }
            content->Negative();
        });
    ShowOverlayModal(&window, content, true, QStringLiteral("Title"));
    QCOMPARE(offScreen, QStringList());
}

int main(int argc, char *argv[])
{
    if (!XSession::IsInside())
        return XSession::Start(argc, argv, QStringLiteral("1366x768x24"), {"QT_SCALE_FACTOR=2"});
    QApplication application(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
