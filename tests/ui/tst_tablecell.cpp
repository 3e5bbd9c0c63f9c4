#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "testicon.h"
#include "ui/elidelabel.h"
#include "ui/pushbuttonflat.h"
#include "ui/thememanager.h"
#include "ui/toolbuttonmenu.h"
#include "ui/widgettablecell.h"

class TestTableCell : public QObject
{
    Q_OBJECT

private slots:
    void freshCell();
    void subtextVisibility_data();
    void subtextVisibility();
    void action();
    void addRow();
    void buttonsReportType_data();
    void buttonsReportType();
    void lateIconsAreTinted_data();
    void lateIconsAreTinted();
};

namespace {
template<typename T>
T *Child(WidgetTableCell &cell, const char *name)
{
    return cell.findChild<T *>(QLatin1String(name));
}

bool Shown(WidgetTableCell &cell, const char *name)
{
    return Child<QWidget>(cell, name)->isVisibleTo(&cell);
}
} // namespace

void TestTableCell::freshCell()
{
    WidgetTableCell cell(5);
    QCOMPARE(cell.Type(), 5);
    QVERIFY(Shown(cell, "lblText"));
    QVERIFY(Shown(cell, "lblSubtext"));
    QVERIFY(Shown(cell, "line"));
    QVERIFY(!Shown(cell, "wdtIcon"));
    QVERIFY(!Shown(cell, "btnAction"));
}

void TestTableCell::subtextVisibility_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("shown");
    QTest::newRow("empty subtext hides the line") << "x"
                                                  << "" << false;
    QTest::newRow("subtext shows the line again") << ""
                                                  << "Bytes 2 to 4" << true;
}

void TestTableCell::subtextVisibility()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, shown);
    WidgetTableCell cell(2);
    cell.SetText(QStringLiteral("Result bytes"), first);
    cell.SetText(QStringLiteral("Result bytes"), second);
    QCOMPARE(cell.Text(), QStringLiteral("Result bytes"));
    QCOMPARE(Shown(cell, "lblSubtext"), shown);
    QCOMPARE(Child<ElideLabel>(cell, "lblSubtext")->text(), second);
}

void TestTableCell::action()
{
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("delete.png"), Qt::red);
    WidgetTableCell cell(3);
    cell.SetAction(icon, QStringLiteral("Remove marker"));
    auto *button = Child<PushButtonFlat>(cell, "btnAction");
    QVERIFY(button->isVisibleTo(&cell));
    QCOMPARE(button->toolTip(), QStringLiteral("Remove marker"));
    QVERIFY(!button->icon().isNull());

    cell.SetAction(QString(), QString());
    QVERIFY(!button->isVisibleTo(&cell));
}

void TestTableCell::addRow()
{
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("add.png"), Qt::red);
    WidgetTableCell cell(-10);
    cell.SetText(QStringLiteral("Add"), QString());
    cell.SetAddButton(icon);
    QVERIFY(Shown(cell, "wdtIcon"));
    QVERIFY(!Shown(cell, "wdtTexts"));
    QVERIFY(!Shown(cell, "wdtInfo"));
    QCOMPARE(cell.Text(), QStringLiteral("Add"));
}

void TestTableCell::buttonsReportType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("addRow");
    QTest::newRow("add row reports -10") << -10 << true;
    QTest::newRow("remove button reports the part") << 5 << false;
}

void TestTableCell::buttonsReportType()
{
    QFETCH(int, type);
    QFETCH(bool, addRow);
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("icon.png"), Qt::red);
    WidgetTableCell cell(type);
    QSignalSpy clicked(&cell, &WidgetTableCell::ButtonClicked);
    if (addRow) {
        cell.SetAddButton(icon);
        Child<ToolButtonMenu>(cell, "btnAction2")->click();
    } else {
        cell.SetAction(icon, QString());
        Child<PushButtonFlat>(cell, "btnAction")->click();
    }
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), type);
}

void TestTableCell::lateIconsAreTinted_data()
{
    QTest::addColumn<bool>("addRow");
    QTest::newRow("action button") << false;
    QTest::newRow("add button") << true;
}

void TestTableCell::lateIconsAreTinted()
{
    QFETCH(bool, addRow);
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("icon.png"), Qt::red);
    WidgetTableCell cell(1);
    QAbstractButton *button = nullptr;
    if (addRow) {
        cell.SetAddButton(icon);
        button = Child<QAbstractButton>(cell, "btnAction2");
    } else {
        cell.SetAction(icon, QString());
        button = Child<QAbstractButton>(cell, "btnAction");
    }
    // The icon set after construction follows the theme at once, not at the next style change.
    const QImage image = button->icon().pixmap(16, 16).toImage();
    const QColor tint = ThemeManager::Instance()->GetColor(0, false);
    QCOMPARE(image.pixelColor(8, 8).rgb(), tint.rgb());
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

QTEST_MAIN(TestTableCell)
#include "tst_tablecell.moc"
