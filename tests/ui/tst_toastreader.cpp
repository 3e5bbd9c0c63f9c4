#include <QTest>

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
};

void TestToastReader::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
}

void TestToastReader::announced_data()
{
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

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    toaster->ShowToast(text, ToastIcon(icon));
    auto *toast = window.findChild<Toast *>();
    QVERIFY(toast);
    QTRY_VERIFY(toast->isVisible());

    QAccessibleInterface *accessible = ScreenReader::Of(toast);
    QVERIFY(accessible);
    QVERIFY2(accessible->role() == QAccessible::Notification
                 || accessible->role() == QAccessible::AlertMessage,
             qPrintable(QString::number(accessible->role(), 16)));
    QCOMPARE(accessible->text(QAccessible::Name), text);
    QCOMPARE(ScreenReader::Count(QAccessible::Alert, toast), 1);
    for (const ScreenReader::Event &event : ScreenReader::events()) {
        if (event.type == QAccessible::Alert)
            QCOMPARE(event.name, text);
    }
}

QTEST_MAIN(TestToastReader)
#include "tst_toastreader.moc"
