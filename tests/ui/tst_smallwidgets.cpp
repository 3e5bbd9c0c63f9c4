#include <QApplication>
#include <QHoverEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include "ui/countinglineedit.h"
#include "ui/elidelabel.h"
#include "ui/hexspinbox.h"
#include "ui/hovertracker.h"
#include "ui/iconlabel.h"
#include "ui/pushbuttonflat.h"
#include "ui/thememanager.h"
#include "ui/toolbuttonmenu.h"

namespace {

const QColor Red(255, 0, 0);

// A 16 x 16 red square on a transparent ground, not tinted.
QPixmap RedSquare()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, Red);
    }
    return QPixmap::fromImage(image);
}

QColor Tint()
{
    return ThemeManager::Instance()->GetColor(0, false);
}

QColor CentreOf(const QPixmap &pixmap)
{
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

QColor IconCentre(const QIcon &icon)
{
    return CentreOf(icon.pixmap(16, 16));
}

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void hoverTracked();
    void selectionPosition_data();
    void selectionPosition();
    void selectionBar_data();
    void selectionBar();
    void toolButtonSetIconTints();
    void styleChangeRetints_data();
    void styleChangeRetints();
    void iconLabelHover();
    void hexSpinBoxText_data();
    void hexSpinBoxText();
    void hexSpinBoxParses_data();
    void hexSpinBoxParses();
    void elideLabel_data();
    void elideLabel();
    void countingLineEdit();
};

void TestSmallWidgets::selectionPosition_data()
{
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default is bottom") << QStringList() << "bottom";
    QTest::newRow("Left in any case") << QStringList{"Left"} << "left";
    QTest::newRow("top") << QStringList{"top"} << "top";
    QTest::newRow("RIGHT") << QStringList{"RIGHT"} << "right";
    QTest::newRow("unknown word keeps the edge") << QStringList{"left", "middle"} << "left";
    QTest::newRow("empty keeps the edge") << QStringList{"top", ""} << "top";
}

void TestSmallWidgets::selectionPosition()
{
    QFETCH(QStringList, writes);
    QFETCH(QString, expected);
    ToolButtonMenu button;
    for (const QString &write : writes)
        QVERIFY(button.setProperty("selectionPosition", write));
    QCOMPARE(button.property("selectionPosition").toString(), expected);
}

void TestSmallWidgets::selectionBar_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");

    // 40 x 30 button, bar 4 thick.
    QTest::newRow("bottom") << "bottom" << QPoint(20, 28) << QPoint(20, 20);
    QTest::newRow("top") << "top" << QPoint(20, 1) << QPoint(20, 10);
    QTest::newRow("left") << "Left" << QPoint(1, 15) << QPoint(10, 15);
    QTest::newRow("right") << "right" << QPoint(38, 15) << QPoint(30, 15);
}

void TestSmallWidgets::selectionBar()
{
    QFETCH(QString, position);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    const QColor green(0, 200, 0);
    ToolButtonMenu button;
    button.setStyleSheet("ToolButtonMenu { background: #000000; border: none; }");
    button.resize(40, 30);
    button.setProperty("selectionColor", green);
    button.setProperty("seletionSize", 4);
    button.setProperty("selectionPosition", position);

    // Deselected: no bar, whatever colour and size.
    QVERIFY(button.grab().toImage().pixelColor(inside) != green);
    button.Select();
    QVERIFY(button.IsSelected());
    const QImage selected = button.grab().toImage();
    QCOMPARE(selected.pixelColor(inside), green);
    QVERIFY(selected.pixelColor(outside) != green);
    button.Deselect();
    QVERIFY(button.grab().toImage().pixelColor(inside) != green);
}

void TestSmallWidgets::toolButtonSetIconTints()
{
    ToolButtonMenu button;
    button.SetIcon(QIcon(RedSquare()));
    QCOMPARE(IconCentre(button.icon()), Tint());
    QCOMPARE(CentreOf(button.icon().pixmap(16, 16, QIcon::Disabled)), QColor(158, 158, 158));
}

void TestSmallWidgets::styleChangeRetints_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("formUnderStyledParent");
    for (const char *kind : {"ToolButtonMenu", "PushButtonFlat", "IconLabel"}) {
        QTest::newRow(qPrintable(QString("%1 new style sheet").arg(kind)))
            << QString(kind) << false;
        // A form sets the icon after construction, when the style has already been applied.
        QTest::newRow(qPrintable(QString("%1 icon set by a form").arg(kind)))
            << QString(kind) << true;
    }
}

void TestSmallWidgets::styleChangeRetints()
{
    QFETCH(QString, kind);
    QFETCH(bool, formUnderStyledParent);
    QWidget parent;
    if (formUnderStyledParent) {
        parent.setStyleSheet("QWidget { font-size: 11px; }");
        parent.show();
    }
    QWidget *widget = nullptr;
    if (kind == "ToolButtonMenu") {
        auto *button = new ToolButtonMenu(&parent);
        button->setIcon(QIcon(RedSquare()));
        widget = button;
    } else if (kind == "PushButtonFlat") {
        auto *button = new PushButtonFlat(&parent);
        button->setIcon(QIcon(RedSquare()));
        widget = button;
    } else {
        auto *label = new IconLabel(&parent);
        label->setPixmap(RedSquare());
        widget = label;
    }
    QCOMPARE(CentreOf(ThemeManager::GetPixmap(widget)), Red);
    if (formUnderStyledParent)
        widget->show();
    else
        // A new style sheet on an ancestor is a style change for the widget.
        parent.setStyleSheet("QWidget { font-size: 11px; }");
    QCOMPARE(CentreOf(ThemeManager::GetPixmap(widget)), Tint());
}

void TestSmallWidgets::iconLabelHover()
{
    IconLabel label;
    label.setToolTip("tip");
    label.resize(24, 24);
    QVERIFY(label.testAttribute(Qt::WA_Hover));
    QHoverEvent enter(QEvent::HoverEnter, QPoint(5, 5), QPoint(-1, -1));
    QVERIFY(QCoreApplication::sendEvent(&label, &enter));
    QVERIFY(label.IsHovered());
    QHoverEvent move(QEvent::HoverMove, QPoint(6, 6), QPoint(5, 5));
    QVERIFY(QCoreApplication::sendEvent(&label, &move));
    QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), QPoint(6, 6));
    QVERIFY(QCoreApplication::sendEvent(&label, &leave));
    QVERIFY(!label.IsHovered());
}

void TestSmallWidgets::hexSpinBoxText_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("hex zero padded") << true << 255 << 0 << "0x00";
    QTest::newRow("hex upper case") << true << 255 << 255 << "0xFF";
    QTest::newRow("hex ten is 0A") << true << 255 << 10 << "0x0A";
    QTest::newRow("hex width of the maximum") << true << 4095 << 10 << "0x00A";
    QTest::newRow("decimal unpadded") << false << 255 << 7 << "7";
}

void TestSmallWidgets::hexSpinBoxText()
{
    QFETCH(bool, hex);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, text);
    HexSpinBox box;
    box.setRange(0, maximum);
    box.SetHex(hex);
    box.setValue(value);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.prefix(), hex ? QString("0x") : QString());
    QCOMPARE(box.displayIntegerBase(), hex ? 16 : 10);
}

void TestSmallWidgets::hexSpinBoxParses_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");

    QTest::newRow("hex digits") << true << "1F" << 31;
    QTest::newRow("hex lower case") << true << "ff" << 255;
    QTest::newRow("decimal") << false << "42" << 42;
}

void TestSmallWidgets::hexSpinBoxParses()
{
    QFETCH(bool, hex);
    QFETCH(QString, typed);
    QFETCH(int, value);
    HexSpinBox box;
    box.setRange(0, 255);
    box.SetHex(hex);
    box.selectAll();
    QTest::keyClicks(&box, typed);
    box.interpretText();
    QCOMPARE(box.value(), value);
}

void TestSmallWidgets::elideLabel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("elided");

    QTest::newRow("none paints the whole text") << int(Qt::ElideNone) << false;
    QTest::newRow("right keeps the beginning") << int(Qt::ElideRight) << true;
}

void TestSmallWidgets::elideLabel()
{
    QFETCH(int, mode);
    QFETCH(bool, elided);
    const QString text = "A rather long text that cannot fit into the label";
    ElideLabel label;
    QCOMPARE(label.elideMode(), Qt::ElideNone);
    label.setText(text);
    label.setElideMode(static_cast<Qt::TextElideMode>(mode));
    label.resize(60, 20);
    if (!elided) {
        QCOMPARE(label.DisplayedText(), text);
        return;
    }
    const QString shown = label.DisplayedText();
    QCOMPARE(shown,
             label.fontMetrics().elidedText(text, Qt::ElideRight, label.contentsRect().width()));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(text.startsWith(shown.chopped(1)));
    QCOMPARE(label.minimumSizeHint(),
             QSize(label.fontMetrics().horizontalAdvance("..."), label.fontMetrics().height()));
}

void TestSmallWidgets::countingLineEdit()
{
    CountingLineEdit edit;
    QCOMPARE(edit.CounterText(), QString("0/0"));
    QSignalSpy changed(&edit, &CountingLineEdit::textChanged);
    QSignalSpy finished(&edit, &CountingLineEdit::editingFinished);

    edit.setMaxLength(8);
    QCOMPARE(edit.CounterText(), QString("0/8"));
    edit.setText("abc");
    QCOMPARE(edit.CounterText(), QString("3/8"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toString(), QString("abc"));
    edit.setText("abcdefghijk");
    QCOMPARE(edit.text(), QString("abcdefgh"));
    QCOMPARE(edit.CounterText(), QString("8/8"));

    edit.setCursorPosition(2);
    QCOMPARE(edit.cursorPosition(), 2);
    auto *line = edit.findChild<QLineEdit *>("lineEdit");
    QVERIFY(line);
    emit line->editingFinished();
    QCOMPARE(finished.count(), 1);
}

void TestSmallWidgets::hoverTracked()
{
    // Qt sends hover events only to widgets that ask for them; the tracker asks, reports each
    // at its position and keeps it from the widget.
    QWidget widget;
    auto *hover = new HoverTracker(&widget);
    QVERIFY(widget.testAttribute(Qt::WA_Hover));
    QSignalSpy entered(hover, &HoverTracker::Entered);
    QSignalSpy moved(hover, &HoverTracker::Moved);
    QSignalSpy left(hover, &HoverTracker::Left);

    QHoverEvent enter(QEvent::HoverEnter, QPointF(3, 4), QPointF(-1, -1));
    QVERIFY(QApplication::sendEvent(&widget, &enter));
    QHoverEvent move(QEvent::HoverMove, QPointF(5, 6), QPointF(3, 4));
    QVERIFY(QApplication::sendEvent(&widget, &move));
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(5, 6));
    QVERIFY(QApplication::sendEvent(&widget, &leave));

    QCOMPARE(entered.size(), 1);
    QCOMPARE(entered.first().first().toPoint(), QPoint(3, 4));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().first().toPoint(), QPoint(5, 6));
    QCOMPARE(left.size(), 1);
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
