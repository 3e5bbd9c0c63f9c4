#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "pointerevents.h"
#include "testicon.h"
#include "ui/widgetignoredbytes.h"

using Flags = QList<bool>;
using Points = QList<QPoint>;

class TestIgnoredBytes : public QObject
{
    Q_OBJECT

private slots:
    void startsWithFiftyCells();
    void click_data();
    void click();
    void drag_data();
    void drag();
    void setCount_data();
    void setCount();
    void setData_data();
    void setData();
    void iconsFollowTheirColours_data();
    void iconsFollowTheirColours();
};

namespace {
constexpr int CellY = 30;

QPoint Cell(int index)
{
    return QPoint(32 * index + 16, CellY);
}

Flags FlagsSet(std::initializer_list<int> indexes)
{
    Flags flags;
    for (int i = 0; i < WidgetIgnoredBytes::FlagCount; ++i)
        flags.append(false);
    for (int index : indexes)
        flags[index] = !flags[index];
    return flags;
}
} // namespace

void TestIgnoredBytes::startsWithFiftyCells()
{
    WidgetIgnoredBytes strip;
    QCOMPARE(strip.Count(), 50);
    QCOMPARE(strip.size(), QSize(1600, 48));
    QCOMPARE(strip.GetData(), FlagsSet({}));
}

void TestIgnoredBytes::click_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("toggled");
    QTest::newRow("cell 3") << Cell(3) << 3;
    QTest::newRow("first pixel of the cell band") << QPoint(0, 16) << 0;
    QTest::newRow("last cell") << QPoint(1599, 47) << 49;
    QTest::newRow("header band does nothing") << QPoint(3 * 32 + 5, 15) << -1;
}

void TestIgnoredBytes::click()
{
    QFETCH(QPoint, point);
    QFETCH(int, toggled);
    WidgetIgnoredBytes strip;
    QSignalSpy values(&strip, &WidgetIgnoredBytes::ValueChanged);
    QSignalSpy data(&strip, &WidgetIgnoredBytes::DataChanged);

    SendPress(&strip, point);
    SendRelease(&strip, point);
    if (toggled < 0) {
        QCOMPARE(values.count(), 0);
        QCOMPARE(data.count(), 0);
        QCOMPARE(strip.GetData(), FlagsSet({}));
        return;
    }
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toInt(), toggled);
    QCOMPARE(values.at(0).at(1).toBool(), true);
    QCOMPARE(data.count(), 1);
    const Flags expected = FlagsSet({toggled});
    QCOMPARE(data.at(0).at(0).value<Flags>(), expected);
    QCOMPARE(strip.GetData(), expected);
}

void TestIgnoredBytes::drag_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Points>("path");
    QTest::addColumn<QList<int>>("toggles");

    QTest::newRow("cells entered are toggled once")
        << 50 << Points{Cell(2), Cell(3), Cell(4), Cell(5)} << QList<int>{2, 3, 4, 5};
    QTest::newRow("moves inside a cell toggle it once")
        << 50 << Points{Cell(2), Cell(2) + QPoint(5, 0), Cell(3), Cell(3) + QPoint(-5, 5)}
        << QList<int>{2, 3};
    QTest::newRow("going back toggles again")
        << 50 << Points{Cell(2), Cell(3), Cell(4), Cell(5), Cell(4)} << QList<int>{2, 3, 4, 5, 4};
    QTest::newRow("jump skips cells between") << 50 << Points{Cell(1), Cell(6)} << QList<int>{1, 6};
    QTest::newRow("31 pixels left of the strip is cell 0")
        << 50 << Points{Cell(1), QPoint(-31, CellY)} << QList<int>{1, 0};
    QTest::newRow("32 pixels left of the strip is no cell")
        << 50 << Points{Cell(1), QPoint(-32, CellY)} << QList<int>{1};
    QTest::newRow("past the last cell is no cell")
        << 5 << Points{Cell(4), QPoint(5 * 32 + 3, CellY)} << QList<int>{4};
    QTest::newRow("header band is no cell, re-entering toggles")
        << 50 << Points{Cell(2), QPoint(Cell(2).x(), 4), Cell(2)} << QList<int>{2, 2};
    QTest::newRow("below the strip still counts")
        << 50 << Points{Cell(2), QPoint(Cell(3).x(), 300)} << QList<int>{2, 3};
}

void TestIgnoredBytes::drag()
{
    QFETCH(int, count);
    QFETCH(Points, path);
    QFETCH(QList<int>, toggles);
    WidgetIgnoredBytes strip;
    strip.SetCount(count);
    QSignalSpy values(&strip, &WidgetIgnoredBytes::ValueChanged);
    QSignalSpy data(&strip, &WidgetIgnoredBytes::DataChanged);

    SendPress(&strip, path.first());
    for (int i = 1; i < path.size(); ++i)
        SendMove(&strip, path.at(i));
    SendRelease(&strip, path.last());

    QList<int> seen;
    Flags expected = FlagsSet({});
    for (const QList<QVariant> &arguments : values) {
        const int index = arguments.at(0).toInt();
        seen.append(index);
        expected[index] = !expected[index];
        QCOMPARE(arguments.at(1).toBool(), expected[index]);
    }
    QCOMPARE(seen, toggles);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).value<Flags>(), expected);
}

void TestIgnoredBytes::setCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cells");
    QTest::newRow("zero gives one cell") << 0 << 1;
    QTest::newRow("negative gives one cell") << -4 << 1;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("fifty") << 50 << 50;
    QTest::newRow("more than the flags is clamped") << 51 << 50;
    QTest::newRow("far more than the flags is clamped") << 1000 << 50;
}

void TestIgnoredBytes::setCount()
{
    QFETCH(int, count);
    QFETCH(int, cells);
    WidgetIgnoredBytes strip;
    strip.SetData(FlagsSet({0, 49}));
    strip.SetCount(count);
    QCOMPARE(strip.Count(), cells);
    QCOMPARE(strip.size(), QSize(32 * cells, 48));
    QCOMPARE(strip.GetData(), FlagsSet({0, 49}));
    // Painting every cell must stay within the flags.
    QVERIFY(!strip.grab().isNull());

    // A press on the last cell shown toggles a real flag.
    QSignalSpy values(&strip, &WidgetIgnoredBytes::ValueChanged);
    SendPress(&strip, Cell(cells - 1));
    SendRelease(&strip, Cell(cells - 1));
    QCOMPARE(values.count(), 1);
    QCOMPARE(values.at(0).at(0).toInt(), cells - 1);
}

void TestIgnoredBytes::setData_data()
{
    QTest::addColumn<Flags>("data");
    QTest::addColumn<Flags>("expected");
    QTest::newRow("fewer entries change only the first")
        << Flags{true, false, true} << FlagsSet({0, 2, 10});
    QTest::newRow("entries past 50 are dropped")
        << FlagsSet({1}) + Flags{true, true} << FlagsSet({1});
    QTest::newRow("empty changes nothing") << Flags{} << FlagsSet({10});
}

void TestIgnoredBytes::setData()
{
    QFETCH(Flags, data);
    QFETCH(Flags, expected);
    WidgetIgnoredBytes strip;
    strip.SetData(FlagsSet({10}));
    strip.SetCount(5);
    QSignalSpy values(&strip, &WidgetIgnoredBytes::ValueChanged);
    QSignalSpy changed(&strip, &WidgetIgnoredBytes::DataChanged);
    strip.SetData(data);
    QCOMPARE(strip.GetData(), expected);
    QCOMPARE(strip.GetData().size(), 50);
    QCOMPARE(values.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestIgnoredBytes::iconsFollowTheirColours_data()
{
    QTest::addColumn<bool>("colourFirst");
    QTest::newRow("colour written before the path") << true;
    QTest::newRow("colour written after the path") << false;
}

void TestIgnoredBytes::iconsFollowTheirColours()
{
    QFETCH(bool, colourFirst);
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("icon.png"), Qt::black);
    WidgetIgnoredBytes strip;
    strip.SetCount(2);
    strip.SetData({true, false});
    if (colourFirst) {
        strip.setIconColorIgnore(Qt::red);
        strip.setIconColorNormal(Qt::green);
    }
    strip.setIconIgnore(icon);
    strip.setIconNormal(icon);
    if (!colourFirst) {
        strip.setIconColorIgnore(Qt::red);
        strip.setIconColorNormal(Qt::green);
    }
    // The middle of each cell's icon.
    const QImage image = strip.grab().toImage();
    QCOMPARE(image.pixelColor(16, 32), QColor(Qt::red));
    QCOMPARE(image.pixelColor(32 + 16, 32), QColor(Qt::green));
}

QTEST_MAIN(TestIgnoredBytes)
#include "tst_ignoredbytes.moc"
