#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ui/customaction.h"
#include "ui/menupopup.h"
#include "ui/warningactiondata.h"
#include "ui/widgetheaderaction.h"
#include "ui/widgetwarningaction.h"

#include "pointerevents.h"

namespace {

void ClickButton(QWidget *root, const char *name)
{
    auto *button = root->findChild<QPushButton *>(name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestMenuPopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void warningRow_data();
    void warningRow();
    void headerRow();
    void customActionOwnsWidget();
    void execReturnsChosenAction();
    void execReturnsNullOnEscape();
    void surfaceClickKeepsPopupOpen_data();
    void surfaceClickKeepsPopupOpen();
    void headerCloseEndsExec();
    void ownerDestroyedEndsExec();
};

void TestMenuPopup::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
}

void TestMenuPopup::warningRow_data()
{
    QTest::addColumn<QString>("actionText");
    QTest::addColumn<bool>("hasButton");

    QTest::newRow("empty action text shows no button") << QString() << false;
    QTest::newRow("empty but not null text shows no button") << QString("") << false;
    QTest::newRow("caption shows a button") << QString("Fix") << true;
}

void TestMenuPopup::warningRow()
{
    QFETCH(QString, actionText);
    QFETCH(bool, hasButton);
    const WarningActionData data(7, "Bytes overlap", actionText);
    WidgetWarningAction row(data);
    row.show();
    auto *button = row.findChild<QPushButton *>("btnAction");
    QVERIFY(button);
    QCOMPARE(button->isVisible(), hasButton);
    QCOMPARE(row.findChild<QLabel *>("lblText")->text(), QString("Bytes overlap"));
    if (!hasButton)
        return;
    QCOMPARE(button->text(), actionText);
    QSignalSpy clicked(&row, &WidgetWarningAction::ActionClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 7);
}

void TestMenuPopup::headerRow()
{
    const WarningActionData defaults;
    QCOMPARE(defaults.id, 0);
    QVERIFY(defaults.text.isEmpty() && defaults.actionText.isEmpty());

    WidgetHeaderAction header("Warnings", QPixmap(":/icons/resources/icons/warning.png"));
    QCOMPARE(header.findChild<QLabel *>("lblText")->text(), QString("Warnings"));
    QVERIFY(!header.findChild<QLabel *>("lblIcon")->pixmap(Qt::ReturnByValue).isNull());
    QSignalSpy close(&header, &WidgetHeaderAction::CloseClicked);
    ClickButton(&header, "btnClose");
    QCOMPARE(close.count(), 1);
}

void TestMenuPopup::customActionOwnsWidget()
{
    QPointer<QWidget> widget = new QLabel("row");
    {
        CustomAction action(widget, nullptr);
        QCOMPARE(action.Widget(), widget.data());
    }
    QVERIFY(widget.isNull());
}

void TestMenuPopup::execReturnsChosenAction()
{
    QWidget owner;
    MenuPopup menu(&owner);
    QAction *first = menu.addAction("First");
    QAction *second = menu.addAction("Second");
    Q_UNUSED(first)
    bool slotRan = false;
    connect(second, &QAction::triggered, this, [&slotRan] { slotRan = true; });
    bool wasVisible = false;
    QTimer::singleShot(0, &menu, [&] {
        wasVisible = menu.isVisible();
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(second).center());
    });
    QAction *chosen = menu.Exec(QPoint(10, 10));
    QVERIFY(wasVisible);
    QCOMPARE(chosen, second);
    QVERIFY(slotRan);
    QVERIFY(!menu.isVisible());
    QCOMPARE(menu.activeAction(), nullptr);
}

void TestMenuPopup::execReturnsNullOnEscape()
{
    MenuPopup menu;
    menu.addAction("Only");
    QTimer::singleShot(0, &menu, [&menu] {
        QVERIFY(!menu.activeAction());
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QCOMPARE(menu.Exec(QPoint(0, 0)), nullptr);
    QVERIFY(!menu.isVisible());
}

void TestMenuPopup::surfaceClickKeepsPopupOpen_data()
{
    QTest::addColumn<bool>("warningRow");
    QTest::newRow("header row") << false;
    QTest::newRow("warning row") << true;
}

void TestMenuPopup::surfaceClickKeepsPopupOpen()
{
    QFETCH(bool, warningRow);
    MenuPopup menu;
    QWidget *row = nullptr;
    if (warningRow)
        row = new WidgetWarningAction(WarningActionData(1, "text"));
    else
        row = new WidgetHeaderAction("Title", QPixmap());
    menu.addAction(new CustomAction(row, &menu));
    bool stillOpen = false;
    QTimer::singleShot(0, &menu, [&] {
        // The row's own surface, away from its buttons.
        SendPress(row, QPoint(1, 1));
        SendRelease(row, QPoint(1, 1));
        stillOpen = menu.isVisible();
        menu.close();
    });
    menu.Exec(QPoint(0, 0));
    QVERIFY(stillOpen);
}

void TestMenuPopup::headerCloseEndsExec()
{
    QWidget owner;
    auto *menu = new MenuPopup(&owner);
    auto *header = new WidgetHeaderAction("Title", QPixmap());
    connect(header, &WidgetHeaderAction::CloseClicked, menu, &QMenu::close);
    menu->addAction(new CustomAction(header, menu));
    QTimer::singleShot(0, menu, [header] { ClickButton(header, "btnClose"); });
    QCOMPARE(menu->Exec(QPoint(0, 0)), nullptr);
    QVERIFY(!menu->isVisible());
}

void TestMenuPopup::ownerDestroyedEndsExec()
{
    auto *owner = new QWidget;
    auto *menu = new MenuPopup(owner);
    menu->addAction("Entry");
    QTimer::singleShot(0, owner, [owner] { delete owner; });
    QPointer<MenuPopup> guard(menu);
    QCOMPARE(menu->Exec(QPoint(0, 0)), nullptr);
    QVERIFY(guard.isNull());
}

QTEST_MAIN(TestMenuPopup)
#include "tst_menupopup.moc"
