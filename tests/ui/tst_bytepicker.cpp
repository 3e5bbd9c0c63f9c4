/*
 * Tests the byte picker from its spin box and character preview to the popup grid behind its
 * button, by direct calls, mouse events, typed keys and the accessibility tree. The popup holds up
 * the click or key press that opens it until it closes, so a test queues its work first, then
 * opens the popup, and compares the results stored in locals afterwards. A page of the grid shows
 * 128 values, and a value is the page's offset plus the cell's number.
 */
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "pointerevents.h"
#include "support/accessibleeventlog.h"
#include "testicon.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/hexspinbox.h"
#include "ui/menupopup.h"
#include "ui/pushbuttonflat.h"
#include "ui/thememanager.h"
#include "ui/toolbuttonmenu.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetbytepickeraction.h"
#include "ui/widgetbytepickertab.h"

// Qt Test calls the private slots one after another in the order declared. No picker is shared
// between them, so none depends on a value that another left behind.
class TestBytePicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructedInHex();
    void spinText_data();
    void spinText();
    void preview_data();
    void preview();
    void imageWinsOverCharacter();
    void setValueSignals();
    void userEditSignals();
    void setValueIgnoredWhileTyping();
    void cellAt_data();
    void cellAt();
    void cellNumber_data();
    void cellNumber();
    void gridClick_data();
    void gridClick();
    void popupPage_data();
    void popupPage();
    void popupPick();
    void popupKeys_data();
    void popupKeys();
    void everyValueByKeys();
    void popupTabRound();
    void gridForScreenReader();
    void everyCellShowsPrintable();
    void buttonNamed();
    void gridReadAsList();
    void popupLeavesWindowInactive();
    void pageTurnReadAfresh_data();
    void pageTurnReadAfresh();
    void choicesChecked();
    void pickSpoken();
    void symbolValueDescribed();
    void unchangedTextsAreNotTold();
};

namespace {
HexSpinBox *SpinBox(WidgetBytePicker &picker)
{
    return picker.findChild<HexSpinBox *>(QStringLiteral("sbxValue"));
}

QLabel *Preview(WidgetBytePicker &picker)
{
    return picker.findChild<QLabel *>(QStringLiteral("lblValueCharacter"));
}

QWidget *Focus()
{
    return QApplication::focusWidget();
}

// Opens the popup as a keyboard user does (Tab from the value to the button, Space) and runs
// inside while it is open, the popup being closed afterwards if inside left it open. Returns
// the class of what had the keyboard when the popup came up.
QString WithPopupByKeys(WidgetBytePicker &picker, const std::function<void(MenuPopup *)> &inside)
{
    picker.show();
    if (!QTest::qWaitForWindowExposed(&picker))
        return QString();
    // The focus widget is looked up for the whole application and is null while none of its
    // windows is active, so the window must be active before the first focus check.
    QApplication::setActiveWindow(&picker);
    if (!QTest::qWaitForWindowActive(&picker))
        return QString();
    picker.setFocus(Qt::TabFocusReason);
    // Focus given to the picker must land in the spin box, one Tab away from the button. A failed
    // step returns an empty string and inside does not run, which leaves a caller's results at
    // their starting values.
    if (Focus() != SpinBox(picker))
        return QString();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    auto *button = picker.findChild<PushButtonFlat *>(QStringLiteral("btnBytePicker"));
    if (Focus() != button)
        return QString();

    QString focusInPopup;
    // Queued before Space is pressed, because that key press returns only after the popup has
    // closed; the timer fires in the event loop that runs meanwhile. The locals captured by
    // reference are still alive for the same reason.
    QTimer::singleShot(0, &picker, [&] {
        QPointer<MenuPopup> popup = picker.findChild<MenuPopup *>();
        if (!popup || !popup->isVisible())
            return;
        focusInPopup = Focus() ? QString::fromLatin1(Focus()->metaObject()->className())
                               : QString();
        inside(popup);
        // A popup left open would keep the key press below from returning. The QPointer is null
        // here if inside had the popup deleted.
        if (popup && popup->isVisible())
            popup->close();
    });
    QTest::keyClick(button, Qt::Key_Space);
    return focusInPopup;
}

// Keys typed into whatever has the keyboard, while the popup stays open.
void Keys(MenuPopup *popup, const QList<int> &keys)
{
    QPointer<MenuPopup> open(popup);
    for (int key : keys) {
        // Return, Escape or Space on a cell can close the popup midway. The keys left over are
        // then dropped, not typed into the picker behind it.
        if (!open || !open->isVisible() || !Focus())
            return;
        // Qt reports Shift+Tab as Key_Backtab with Shift held, so the modifier is sent along with
        // the key.
        const bool back = key == Qt::Key_Backtab;
        QTest::keyClick(Focus(), Qt::Key(key), back ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

WidgetBytePickerTab *Grid(MenuPopup *popup)
{
    return popup->findChild<WidgetBytePickerTab *>();
}

// The value that the keyboard's cell of the grid stands for.
int CurrentValue(MenuPopup *popup)
{
    WidgetBytePickerTab *grid = Grid(popup);
    // With cell 5 on the second page this gives 128 + 5 = 133.
    return grid->Offset() + grid->Current();
}

// Every interface below root, depth first.
void Collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &found, int depth = 0)
{
    // Null children are skipped, and the depth limit ends the walk if interfaces should refer back
    // to each other.
    if (!root || depth > 32)
        return;
    found.append(root);
    for (int i = 0; i < root->childCount(); ++i)
        Collect(root->child(i), found, depth + 1);
}
} // namespace

void TestBytePicker::initTestCase()
{
    // Resources linked in from a static library are not registered on their own, and paths that
    // start with ":/" would then find nothing.
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
}

void TestBytePicker::constructedInHex()
{
    WidgetBytePicker picker;
    QVERIFY(picker.IsHex());
    QCOMPARE(picker.Value(), 0);
    QCOMPARE(SpinBox(picker)->text(), QStringLiteral("0x00"));
    QCOMPARE(picker.sizeHint(), QSize(114, 23));
    QCOMPARE(picker.minimumSizeHint(), QSize(114, 23));
    QVERIFY(!picker.IsSettingValue());
}

void TestBytePicker::spinText_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex pads to two digits") << true << 10 << "0x0A";
    QTest::newRow("hex upper case") << true << 255 << "0xFF";
    QTest::newRow("decimal has no prefix") << false << 7 << "7";
    QTest::newRow("decimal no padding") << false << 200 << "200";
}

void TestBytePicker::spinText()
{
    QFETCH(bool, hex);
    QFETCH(int, value);
    QFETCH(QString, text);
    WidgetBytePicker picker;
    picker.SetHex(hex);
    picker.SetValue(value);
    QCOMPARE(picker.IsHex(), hex);
    QCOMPARE(SpinBox(picker)->text(), text);
    QCOMPARE(picker.Value(), value);
}

void TestBytePicker::preview_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Characters run from 0x20 to 0x7F. The bytes next to that range, 0x1F and 0x80, give a single
    // space and not an empty text.
    QTest::newRow("control byte is blank") << 0x1F << " ";
    QTest::newRow("space is its character") << 0x20 << " ";
    QTest::newRow("letter") << 0x41 << "A";
    QTest::newRow("0x7F is a character") << 0x7F << QString(QChar(0x7F));
    QTest::newRow("high byte is blank") << 0x80 << " ";
    QTest::newRow("last byte is blank") << 0xFF << " ";
}

void TestBytePicker::preview()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    WidgetBytePicker picker;
    // A visible letter comes first, so a blank result means that the letter was really replaced.
    // For 0x41 the first value is 0x42, because setting the same value twice would change nothing.
    picker.SetValue(value == 0x41 ? 0x42 : 0x41);
    picker.SetValue(value);
    QCOMPARE(Preview(picker)->text(), text);
}

void TestBytePicker::imageWinsOverCharacter()
{
    QTemporaryDir dir;
    const QString icon = WriteTestIcon(dir, QStringLiteral("off.png"), Qt::red);
    QVERIFY(!icon.isEmpty());
    WidgetBytePicker picker;
    // The map leads from a value to an image path. 32 has an image here and so loses its
    // character, while 33 is not in the map and must bring text back in place of the picture.
    picker.SetMap({{32, icon}});
    picker.SetValue(32);
    QLabel *label = Preview(picker);
    QVERIFY(label->text().isEmpty());
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());

    picker.SetValue(33);
    QCOMPARE(label->text(), QStringLiteral("!"));
}

void TestBytePicker::setValueSignals()
{
    WidgetBytePicker picker;
    QSignalSpy changed(&picker, &WidgetBytePicker::ValueChanged);
    QSignalSpy edited(&picker, &WidgetBytePicker::ValueEdited);
    QList<bool> settingFlags;
    // The flag is read inside the handler because it is set only for the time of the call: true
    // when the signal arrives, false once SetValue() has returned.
    connect(&picker, &WidgetBytePicker::ValueChanged, this,
            [&settingFlags](int, WidgetBytePicker *widget) {
                settingFlags.append(widget->IsSettingValue());
            });

    picker.SetValue(5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 5);
    QCOMPARE(changed.at(0).at(1).value<WidgetBytePicker *>(), &picker);
    QCOMPARE(settingFlags, QList<bool>{true});
    // A value set by the program counts as changed but not as edited, whereas a step in the spin
    // box counts as both.
    QCOMPARE(edited.count(), 0);
    QVERIFY(!picker.IsSettingValue());

    picker.SetValue(5);
    QCOMPARE(changed.count(), 1);
}

void TestBytePicker::userEditSignals()
{
    WidgetBytePicker picker;
    QSignalSpy changed(&picker, &WidgetBytePicker::ValueChanged);
    QSignalSpy edited(&picker, &WidgetBytePicker::ValueEdited);
    // Starts as true, so the test fails if the handler does not run at all.
    bool settingSeen = true;
    connect(&picker, &WidgetBytePicker::ValueChanged, this,
            [&settingSeen](int, WidgetBytePicker *widget) {
                settingSeen = widget->IsSettingValue();
            });

    SpinBox(picker)->stepUp();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 1);
    QVERIFY(!settingSeen);
}

void TestBytePicker::setValueIgnoredWhileTyping()
{
    WidgetBytePicker picker;
    picker.show();
    QApplication::setActiveWindow(&picker);
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    SpinBox(picker)->setFocus();
    QVERIFY(SpinBox(picker)->hasFocus());
    QSignalSpy changed(&picker, &WidgetBytePicker::ValueChanged);

    // While the user is in the spin box, a value from outside must not overwrite what is being
    // typed: the value stays 0 and no signal goes out.
    picker.SetValue(77);
    QCOMPARE(picker.Value(), 0);
    QCOMPARE(changed.count(), 0);
}

// The grid has 8 columns of 80 pixels and 16 rows of 26, so a cell is column * 16 + row. The point
// (639, 415) lies in column 7 and row 15, which gives 7 * 16 + 15 = 127.
void TestBytePicker::cellAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("cell");
    QTest::newRow("origin") << QPoint(0, 0) << 0;
    QTest::newRow("cells run down the columns") << QPoint(79, 26) << 1;
    QTest::newRow("second column starts at 16") << QPoint(80, 0) << 16;
    QTest::newRow("last pixel is cell 127") << QPoint(639, 415) << 127;
    QTest::newRow("right of the grid") << QPoint(640, 0) << -1;
    QTest::newRow("below the grid") << QPoint(0, 416) << -1;
    // Dividing alone would not catch negative points: -1 / 80 is 0 in integer division, which
    // would pass for the first column.
    QTest::newRow("left of the grid") << QPoint(-1, 5) << -1;
    QTest::newRow("above the grid") << QPoint(5, -1) << -1;
}

void TestBytePicker::cellAt()
{
    QFETCH(QPoint, point);
    QFETCH(int, cell);
    WidgetBytePickerTab tab;
    QCOMPARE(tab.sizeHint(), QSize(640, 416));
    tab.resize(tab.sizeHint());
    QCOMPARE(tab.CellAt(point), cell);
}

void TestBytePicker::cellNumber_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex leading zero") << true << 10 << "0x0A";
    QTest::newRow("hex upper case") << true << 255 << "0xFF";
    QTest::newRow("decimal") << false << 200 << "200";
}

void TestBytePicker::cellNumber()
{
    QFETCH(bool, hex);
    QFETCH(int, value);
    QFETCH(QString, text);
    WidgetBytePickerTab tab;
    tab.SetHex(hex);
    QCOMPARE(tab.CellNumber(value), text);
}

void TestBytePicker::gridClick_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("picked");
    // Both points lie in column 1 and row 1, hence cell 1 * 16 + 1 = 17; they need not be the same
    // pixel.
    QTest::newRow("same cell picks it") << 0 << QPoint(85, 30) << QPoint(150, 50) << 17;
    QTest::newRow("second page adds offset") << 128 << QPoint(5, 5) << QPoint(6, 6) << 128;
    QTest::newRow("release on another cell picks nothing")
        << 0 << QPoint(5, 5) << QPoint(5, 40) << -1;
    QTest::newRow("release outside picks nothing") << 0 << QPoint(5, 5) << QPoint(700, 5) << -1;
    QTest::newRow("press outside picks nothing") << 0 << QPoint(-5, 5) << QPoint(-5, 5) << -1;
}

void TestBytePicker::gridClick()
{
    QFETCH(int, offset);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, picked);
    WidgetBytePickerTab tab;
    tab.resize(tab.sizeHint());
    tab.SetOffset(offset);
    QSignalSpy clicked(&tab, &WidgetBytePickerTab::Clicked);

    // A pick takes a press and a release in the same cell, so the user can take a press back by
    // moving off the cell before letting go.
    SendPress(&tab, press);
    SendRelease(&tab, release);
    if (picked < 0) {
        QCOMPARE(clicked.count(), 0);
    } else {
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), picked);
    }
}

void TestBytePicker::popupPage_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<QString>("secondPage");
    QTest::addColumn<int>("page");
    QTest::newRow("hex value 200 opens the second page") << true << 200 << "0-7F"
                                                         << "80-FF" << 1;
    QTest::newRow("decimal value 5 stays on the first page") << false << 5 << "0-127"
                                                             << "128-255" << 0;
    QTest::newRow("hex value 127 is the first page") << true << 127 << "0-7F"
                                                     << "80-FF" << 0;
}

void TestBytePicker::popupPage()
{
    QFETCH(bool, hex);
    QFETCH(int, value);
    QFETCH(QString, firstPage);
    QFETCH(QString, secondPage);
    QFETCH(int, page);
    WidgetBytePickerAction action;
    // The value chooses the page, as 200 / 128 = 1 and 127 / 128 = 0, and the hex flag chooses how
    // the range buttons and the grid write their numbers.
    action.SetValue(hex, value);

    auto button = [&action](const char *name) {
        return action.findChild<ToolButtonMenu *>(QLatin1String(name));
    };
    QCOMPARE(button("btnHex")->IsSelected(), hex);
    QCOMPARE(button("btnDec")->IsSelected(), !hex);
    QCOMPARE(button("btnQuarter0")->text(), firstPage);
    QCOMPARE(button("btnQuarter1")->text(), secondPage);
    QCOMPARE(button("btnQuarter0")->IsSelected(), page == 0);
    QCOMPARE(button("btnQuarter1")->IsSelected(), page == 1);
    auto *grid = action.findChild<WidgetBytePickerTab *>(QStringLiteral("wdtBytePicker"));
    QCOMPARE(grid->Offset(), 128 * page);
    QCOMPARE(grid->IsHex(), hex);
    QCOMPARE(action.Page(), page);
}

void TestBytePicker::popupPick()
{
    WidgetBytePicker picker;
    picker.SetValue(200);
    picker.show();
    QSignalSpy edited(&picker, &WidgetBytePicker::ValueEdited);

    bool pageShown = false;
    int gridOffset = -1;
    QTimer::singleShot(0, &picker, [&picker, &pageShown, &gridOffset] {
        // Null if the click opened no popup. The two results then keep their starting values, and
        // the comparisons after the click fail.
        QPointer<MenuPopup> popup = picker.findChild<MenuPopup *>();
        if (!popup)
            return;
        auto *grid = popup->findChild<WidgetBytePickerTab *>();
        pageShown = popup->isVisible() && grid;
        if (grid) {
            gridOffset = grid->Offset();
            // Cell 3 of the second page holds 131.
            const QPoint cell = grid->CellRect(3).center();
            SendPress(grid, cell);
            SendRelease(grid, cell);
        }
        // The pick should have closed the popup already; closing it here keeps click() from
        // waiting without end if it did not.
        if (popup)
            popup->close();
    });
    picker.findChild<PushButtonFlat *>(QStringLiteral("btnBytePicker"))->click();

    QVERIFY(pageShown);
    QCOMPARE(gridOffset, 128);
    QCOMPARE(picker.Value(), 131);
    // Unlike a value set through SetValue(), a pick in the grid counts as an edit by the user.
    QCOMPARE(edited.count(), 1);
    QVERIFY(!picker.findChild<MenuPopup *>()->isVisible());
}

void TestBytePicker::popupKeys_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("picked");

    using Keys = QList<int>;
    // Cells run down the columns: Down is the next value, Right the value 16 on.
    QTest::newRow("Down twice, Right, Enter")
        << 5 << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << 23;
    QTest::newRow("Up, Space on the second page") << 200 << Keys{Qt::Key_Up, Qt::Key_Space} << 199;
    QTest::newRow("Left past the first column stays")
        << 3 << Keys{Qt::Key_Left, Qt::Key_Enter} << 3;
    QTest::newRow("Down past the last cell stays")
        << 255 << Keys{Qt::Key_Down, Qt::Key_Return} << 255;
    QTest::newRow("Escape closes without a pick") << 40 << Keys{Qt::Key_Down, Qt::Key_Escape} << 40;
    // The keys go over both pages.
    QTest::newRow("Down from the last of the first page")
        << 127 << Keys{Qt::Key_Down, Qt::Key_Return} << 128;
    QTest::newRow("Up from the first of the second page")
        << 128 << Keys{Qt::Key_Up, Qt::Key_Return} << 127;
    // 120 is column 7, row 8, and 16 on is 136: the same row in the first column of the next page.
    QTest::newRow("Right from the last column")
        << 120 << Keys{Qt::Key_Right, Qt::Key_Return} << 136;
    QTest::newRow("Left from the second page's first column")
        << 130 << Keys{Qt::Key_Left, Qt::Key_Return} << 114;
    // 250 + 16 would be 266, past 255, so the key does nothing; it neither wraps round nor goes to
    // the last value.
    QTest::newRow("Right past the last column of the second page stays")
        << 250 << Keys{Qt::Key_Right, Qt::Key_Return} << 250;
    // A page turn is a step of 128: PageDown takes 5 to 133, and PageUp takes 200 to 72.
    QTest::newRow("PageDown keeps the cell") << 5 << Keys{Qt::Key_PageDown, Qt::Key_Return} << 133;
    QTest::newRow("PageUp keeps the cell") << 200 << Keys{Qt::Key_PageUp, Qt::Key_Return} << 72;
    QTest::newRow("PageDown on the second page stays")
        << 200 << Keys{Qt::Key_PageDown, Qt::Key_Return} << 200;
    QTest::newRow("PageUp on the first page stays")
        << 9 << Keys{Qt::Key_PageUp, Qt::Key_Return} << 9;
    // Home and End stay on the page shown: 77 goes to 0, and End takes 5 to 127, not to 255.
    QTest::newRow("Home goes to the page's first cell")
        << 77 << Keys{Qt::Key_Home, Qt::Key_Return} << 0;
    QTest::newRow("End goes to the page's last cell")
        << 5 << Keys{Qt::Key_End, Qt::Key_Return} << 127;
    QTest::newRow("Home on the second page") << 200 << Keys{Qt::Key_Home, Qt::Key_Space} << 128;
    QTest::newRow("End on the second page") << 130 << Keys{Qt::Key_End, Qt::Key_Space} << 255;
    QTest::newRow("Escape after a page turn changes nothing")
        << 100 << Keys{Qt::Key_PageDown, Qt::Key_Escape} << 100;
}

void TestBytePicker::popupKeys()
{
    QFETCH(int, value);
    QFETCH(QList<int>, keys);
    QFETCH(int, picked);
    WidgetBytePicker picker;
    picker.SetValue(value);

    const QString focusInPopup =
        WithPopupByKeys(picker, [&keys](MenuPopup *popup) { Keys(popup, keys); });

    // This also fails when the popup did not come up, so a row that expects its starting value
    // cannot pass because nothing happened.
    QCOMPARE(focusInPopup, QStringLiteral("WidgetBytePickerTab"));
    QCOMPARE(picker.Value(), picked);
    QVERIFY(!picker.findChild<MenuPopup *>()->isVisible());
}

void TestBytePicker::everyValueByKeys()
{
    // From 0 to 255 with Down alone, over the turn of the page, and the last one picked.
    WidgetBytePicker picker;
    QList<int> reached;
    const QString focusInPopup = WithPopupByKeys(picker, [&reached](MenuPopup *popup) {
        reached.append(CurrentValue(popup));
        // 255 steps lead from 0 to 255. A step is taken only while the grid has the keyboard, so
        // lost focus ends the loop early and the list comes out short.
        for (int i = 1; i < 256 && Grid(popup)->hasFocus(); ++i) {
            Keys(popup, {Qt::Key_Down});
            reached.append(CurrentValue(popup));
        }
        Keys(popup, {Qt::Key_Return});
    });
    QCOMPARE(focusInPopup, QStringLiteral("WidgetBytePickerTab"));
    QList<int> all;
    for (int value = 0; value < 256; ++value)
        all.append(value);
    QCOMPARE(reached, all);
    QCOMPARE(picker.Value(), 255);
}

void TestBytePicker::popupTabRound()
{
    WidgetBytePicker picker;
    picker.setStyleSheet(ThemeManager::StyleSheet(ThemeManager::ThemeDark));
    picker.SetValue(5);

    QStringList round;
    QStringList unmarked;
    int pageAfterSpace = -1;
    const QString focusInPopup = WithPopupByKeys(picker, [&](MenuPopup *popup) {
        // Tab goes round the grid and the four buttons and comes back; Shift+Tab goes back.
        for (int i = 0; i < 5; ++i) {
            // From the grid, four Tabs visit the buttons and the fifth returns to it; Shift+Tab
            // then leads back to the last button.
            Keys(popup, {Qt::Key_Tab});
            round.append(Focus() ? Focus()->objectName() : QString());
        }
        Keys(popup, {Qt::Key_Backtab});
        round.append(Focus() ? Focus()->objectName() : QString());

        // Each stop shows that it has the keyboard.
        for (QWidget *stop : QWidgetList{Grid(popup), popup->findChild<QWidget *>("btnDec"),
                                         popup->findChild<QWidget *>("btnHex"),
                                         popup->findChild<QWidget *>("btnQuarter0"),
                                         popup->findChild<QWidget *>("btnQuarter1")}) {
            stop->setFocus(Qt::TabFocusReason);
            const QImage focused = stop->grab().toImage();
            // Moving the keyboard on and grabbing the stop again compares it with and without
            // focus. Equal images mean that nothing marks it as focused.
            Keys(popup, {Qt::Key_Tab});
            if (stop->grab().toImage() == focused)
                unmarked.append(stop->objectName());
        }

        // Space on "128-255" turns the page; back on the grid, the arrows move it again.
        popup->findChild<QWidget *>("btnQuarter1")->setFocus(Qt::TabFocusReason);
        Keys(popup, {Qt::Key_Space});
        pageAfterSpace = Grid(popup)->Offset();
        // Tab leads from the last button back to the grid. The page turn kept cell 5, so the value
        // there is 133, and two steps down make it 135.
        Keys(popup, {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    });

    QCOMPARE(focusInPopup, QStringLiteral("WidgetBytePickerTab"));
    QCOMPARE(round, QStringList({"btnDec", "btnHex", "btnQuarter0", "btnQuarter1", "wdtBytePicker",
                                 "btnQuarter1"}));
    QCOMPARE(unmarked, QStringList());
    QCOMPARE(pageAfterSpace, 128);
    QCOMPARE(picker.Value(), 135);
}

void TestBytePicker::gridForScreenReader()
{
    if (!AccessibleEventLog::Available())
        QSKIP("Qt's private headers are needed to hear the events");
    WidgetBytePicker picker;
    picker.SetHex(false);
    picker.SetValue(65);
    AccessibleEventLog log;

    QString popupName;
    QAccessible::Role popupRole = QAccessible::NoRole;
    QStringList buttons;
    int cells = 0;
    int rows = 0;
    int columns = 0;
    QString gridName;
    QString focusedCell;
    QStringList moves;
    WithPopupByKeys(picker, [&](MenuPopup *popup) {
        QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(popup);
        popupName = panel->text(QAccessible::Name);
        popupRole = panel->role();
        QList<QAccessibleInterface *> found;
        Collect(panel, found);
        // The walk is depth first, so the button names are collected in the order of the tree, and
        // that order is part of what is compared later.
        for (QAccessibleInterface *element : qAsConst(found)) {
            if (element->role() == QAccessible::Button
                || element->role() == QAccessible::RadioButton)
                buttons.append(element->text(QAccessible::Name));
            // The grid is recognised by its table interface and not by its role, which is that of
            // a list.
            if (QAccessibleTableInterface *table = element->tableInterface()) {
                cells = element->childCount();
                rows = table->rowCount();
                columns = table->columnCount();
                gridName = element->text(QAccessible::Name);
                // The popup opens with the keyboard on the cell of the current value, so the
                // grid's focus child must be the cell for 65.
                if (QAccessibleInterface *focus = element->focusChild())
                    focusedCell = focus->text(QAccessible::Name);
            }
        }
        // The focus event of the grid's cell comes once the popup is up.
        QCoreApplication::processEvents();
        // Drops the events of the opening, so that the log holds those of the four keys alone.
        log.Clear();
        // From 65, Down gives 66, Right 82, PageDown 210 and Up 209. The last two have no
        // character, so their names end with the hex number.
        Keys(popup, {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Up});
        // Read before Escape, because closing the popup moves the focus and could add another
        // event.
        moves = log.Names(QAccessible::Focus);
        Keys(popup, {Qt::Key_Escape});
    });

    QCOMPARE(popupRole, QAccessible::Dialog);
    QCOMPARE(popupName, QStringLiteral("Byte picker"));
    // The header's close button, then the page's choices, each by its name.
    QCOMPARE(buttons, QStringList({"Close", "DEC", "HEX", "0-127", "128-255"}));
    QCOMPARE(cells, 128);
    QCOMPARE(rows, 16);
    QCOMPARE(columns, 8);
    QCOMPARE(gridName, QStringLiteral("Byte values 0 to 127"));
    QCOMPARE(focusedCell, QStringLiteral("65, 0x41, A"));
    // One focus event for every move, named by the value it lands on.
    QCOMPARE(moves, QStringList({"66, 0x42, B", "82, 0x52, R", "210, 0xD2", "209, 0xD1"}));
    QCOMPARE(picker.Value(), 65);
}

void TestBytePicker::everyCellShowsPrintable()
{
    // A character a font has no glyph for would show its missing-glyph box.
    for (int value = 0; value < 256; ++value) {
        const QString shown = WidgetBytePickerTab::CellCharacter(value);
        for (const QChar c : shown)
            QVERIFY2(c.isPrint(), qPrintable(QString::number(value)));
        // HasCharacter() must agree with the text shown: a value without a character gives an
        // empty string, not a blank.
        QCOMPARE(shown.isEmpty(), !WidgetBytePickerTab::HasCharacter(value));
    }
}

void TestBytePicker::buttonNamed()
{
    WidgetBytePicker picker;
    // The field's name is handed over as a property. The spin box takes it as its own name, while
    // the button keeps the name that tells what it opens and takes the field as its description,
    // so the two can be told apart by ear.
    picker.setProperty("fieldName", QStringLiteral("Character sent:"));
    QAccessibleInterface *spin = QAccessible::queryAccessibleInterface(SpinBox(picker));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(
        picker.findChild<PushButtonFlat *>(QStringLiteral("btnBytePicker")));
    QVERIFY(spin && button);
    QCOMPARE(spin->text(QAccessible::Name), QStringLiteral("Character sent:"));
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Byte picker"));
    QCOMPARE(button->text(QAccessible::Description), QStringLiteral("Character sent:"));
}

void TestBytePicker::gridReadAsList()
{
    // A reader reads the whole row of a table when a move changes the row: the grid is a
    // list whose one item a move lands on.
    WidgetBytePicker picker;
    picker.SetHex(false);
    picker.SetValue(65);
    QAccessible::Role gridRole = QAccessible::NoRole;
    QAccessible::Role cellRole = QAccessible::NoRole;
    WithPopupByKeys(picker, [&](MenuPopup *popup) {
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(Grid(popup));
        gridRole = grid->role();
        // Without a focused cell the role stays NoRole, and the comparison after the popup has
        // closed fails.
        if (QAccessibleInterface *cell = grid->focusChild())
            cellRole = cell->role();
    });
    QCOMPARE(gridRole, QAccessible::List);
    QCOMPARE(cellRole, QAccessible::ListItem);
}

void TestBytePicker::popupLeavesWindowInactive()
{
    // The window system activates the main window again under an open popup: a reader that
    // believes it would name the window and the popup once more.
    InstallAccessibleFactories();
    QMainWindow window;
    // The main window takes ownership of its central widget and deletes it.
    auto *picker = new WidgetBytePicker;
    window.setCentralWidget(picker);
    window.show();
    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(main);
    // Starts as true, so only a reading taken under the open popup can make it false.
    bool activeUnder = true;
    bool popupOpen = false;
    WithPopupByKeys(*picker, [&](MenuPopup *popup) {
        popupOpen = popup->isVisible();
        activeUnder = main->state().active;
    });
    QVERIFY(popupOpen);
    QVERIFY(!activeUnder);
    // Without its popup the window reads as Qt has it.
    QCOMPARE(main->state().active, window.isActiveWindow());
    QCOMPARE(main->role(), QAccessible::Window);
}

void TestBytePicker::pageTurnReadAfresh_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("cell");

    // The first two rows turn the page and keep the cell, 65 + 128 = 193 and back. The third
    // crosses over by a single step, from 127 to 128.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 65 << "Byte values 128 to 255"
                               << "193, 0xC1";
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 193 << "Byte values 0 to 127"
                             << "65, 0x41, A";
    QTest::newRow("down off the page") << int(Qt::Key_Down) << 127 << "Byte values 128 to 255"
                                       << "128, 0x80";
}

void TestBytePicker::pageTurnReadAfresh()
{
    if (!AccessibleEventLog::Available())
        QSKIP("Qt's private headers are needed to hear the events");
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(QString, page);
    QFETCH(QString, cell);

    WidgetBytePicker picker;
    picker.SetHex(false);
    picker.SetValue(from);
    AccessibleEventLog log;
    QAccessible::Id before = 0;
    QAccessible::Id after = 0;
    QString pageRead;
    QStringList heard;
    WithPopupByKeys(picker, [&](MenuPopup *popup) {
        // The focus event of the opening can still be waiting. It is delivered here and cleared
        // below, or it would be taken for the key's.
        QCoreApplication::processEvents();
        before = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(Grid(popup)));
        log.Clear();
        Keys(popup, {key});
        heard = log.Names(QAccessible::Focus);
        // Asked for anew, because the page turn gives the grid another interface and the earlier
        // pointer may no longer be valid.
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(Grid(popup));
        after = QAccessible::uniqueId(grid);
        pageRead = grid->text(QAccessible::Name);
    });
    // A grid the reader has not met: it names the page before the cell.
    QVERIFY(before != after);
    QCOMPARE(pageRead, page);
    // Exactly one cell is announced, the one landed on.
    QCOMPARE(heard, QStringList{cell});
}

void TestBytePicker::choicesChecked()
{
    WidgetBytePicker picker;
    picker.SetHex(false);
    picker.SetValue(65);
    QMap<QString, bool> checked;
    QMap<QString, bool> checkedAfter;
    WithPopupByKeys(picker, [&](MenuPopup *popup) {
        QList<QAccessibleInterface *> found;
        Collect(QAccessible::queryAccessibleInterface(popup), found);
        // Records each radio button under its group's label and its own name, such as "Range:
        // 0-127". A failed check in here leaves only the lambda, but the test is still marked as
        // failed.
        const auto read = [&found](QMap<QString, bool> &into) {
            for (QAccessibleInterface *element : qAsConst(found)) {
                const QString name = element->text(QAccessible::Name);
                if (element->role() == QAccessible::RadioButton) {
                    QVERIFY2(element->state().checkable, qPrintable(name));
                    // Each choice must have exactly one label, the name of its group, because the
                    // key is built from the first one.
                    const auto labels = element->relations(QAccessible::Label);
                    QVERIFY2(labels.size() == 1, qPrintable(name));
                    into.insert(labels.first().first->text(QAccessible::Name) + ": " + name,
                                element->state().checked);
                }
            }
        };
        read(checked);
        // Tab to HEX, Space; then to the second range, Space.
        Keys(popup,
             {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space});
        // Choosing HEX renames the range buttons, 0-127 to 0-7F, and the tree is walked afresh so
        // that no interface from before the keys is used.
        found.clear();
        Collect(QAccessible::queryAccessibleInterface(popup), found);
        read(checkedAfter);
    });
    // Radio buttons in two named groups: Orca says no checked state of a push button.
    const QMap<QString, bool> first{{"Number format: DEC", true},
                                    {"Number format: HEX", false},
                                    {"Range: 0-127", true},
                                    {"Range: 128-255", false}};
    QCOMPARE(checked, first);
    const QMap<QString, bool> then{{"Number format: DEC", false},
                                   {"Number format: HEX", true},
                                   {"Range: 0-7F", false},
                                   {"Range: 80-FF", true}};
    // One choice is checked in each group, and changing the range leaves the number format as
    // chosen.
    QCOMPARE(checkedAfter, then);
}

void TestBytePicker::pickSpoken()
{
    if (!AccessibleEventLog::Available())
        QSKIP("Qt's private headers are needed to hear the events");
    WidgetBytePicker picker;
    picker.SetHex(false);
    picker.SetValue(65);
    picker.setProperty("fieldName", QStringLiteral("Character sent:"));
    AccessibleEventLog log;
    WithPopupByKeys(picker, [&](MenuPopup *popup) {
        QCoreApplication::processEvents();
        log.Clear();
        Keys(popup, {Qt::Key_Down, Qt::Key_Return});
    });
    auto *button = picker.findChild<PushButtonFlat *>(QStringLiteral("btnBytePicker"));
    QCOMPARE(Focus(), button);
    QCOMPARE(picker.Value(), 66);
    // The keyboard is back on the button, whose new description a reader says.
    const QString told = QStringLiteral("Character sent: 66, 0x42, B");
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), told);
    QList<AccessibleEventLog::Entry> described;
    for (const AccessibleEventLog::Entry &entry : log.All()) {
        // Other descriptions may change as well, so only events with the expected text are
        // counted. A second one could make a reader say the pick twice.
        if (entry.type == QAccessible::DescriptionChanged && entry.description == told)
            described.append(entry);
    }
    QCOMPARE(described.size(), 1);

    // Leaving the button for another field: described by its field alone again.
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The picked value is part of the button's description for the return from the popup only;
    // leaving the button takes it away again.
    QCOMPARE(Focus(), SpinBox(picker));
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
             QStringLiteral("Character sent:"));
}

// A reader is told of names and descriptions that change, not of those set again as they were:
// flooded with such news at a profile's load, it drops the notifications that come with it.
void TestBytePicker::unchangedTextsAreNotTold()
{
    if (!AccessibleEventLog::Available())
        QSKIP("needs Qt's private headers to hear the accessibility events");
    WidgetBytePicker picker;
    picker.SetFieldName(QStringLiteral("Character sent:"));
    picker.SetFieldDescription(QStringLiteral("Red light"));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // Made after the first texts are set, so that it holds only what the repeats and the language
    // change bring.
    AccessibleEventLog log;

    // As the editor does for each field of a profile it shows, and as a retranslation does.
    picker.SetFieldName(QStringLiteral("Character sent:"));
    picker.SetFieldDescription(QStringLiteral("Red light"));
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the picker has handled the language change by the time the
    // log is read.
    QCoreApplication::sendEvent(&picker, &languageChange);
    QCOMPARE(log.Names(QAccessible::NameChanged), QStringList());
    QCOMPARE(log.Names(QAccessible::DescriptionChanged), QStringList());

    // A new name is told.
    picker.SetFieldName(QStringLiteral("Character displayed:"));
    QVERIFY(log.Names(QAccessible::NameChanged).contains(QStringLiteral("Character displayed:")));
}

QTEST_MAIN(TestBytePicker)
// A value that an image stands for (a traffic light's arrow) is read with the image's name, as
// any other with its character, when the arrows change it.
void TestBytePicker::symbolValueDescribed()
{
    const QString adChars = QStringLiteral(":/AdSpecialChar/resources/adchars/");
    WidgetBytePicker picker;
    picker.SetHex(false);
    // 9 and 32 have images here, while 8 and 10, the values on either side of 9, have none.
    picker.SetMap({{9, adChars + QStringLiteral("arrowLeft.png")},
                   {32, adChars + QStringLiteral("power_off.png")}});
    picker.SetFieldDescription(QStringLiteral("Red light"));
    picker.SetPreviewDescribes(true);
    // Must come before the focus, as a value set while the spin box has the keyboard is ignored.
    picker.SetValue(8);
    picker.show();
    QApplication::setActiveWindow(&picker);
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    picker.setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), SpinBox(picker));
    QAccessibleInterface *value = QAccessible::queryAccessibleInterface(SpinBox(picker));
    QVERIFY(value);
    QCOMPARE(value->text(QAccessible::Description), QStringLiteral("Red light"));
    // Up goes from 8 to 9, whose image arrowLeft.png is read as "left arrow" after the field's
    // description. The next Up leads to 10, and the addition must go away again.
    QTest::keyClick(Focus(), Qt::Key_Up);
    QCOMPARE(picker.Value(), 9);
    QCOMPARE(value->text(QAccessible::Description), QStringLiteral("Red light, left arrow"));
    QTest::keyClick(Focus(), Qt::Key_Up);
    QCOMPARE(value->text(QAccessible::Description), QStringLiteral("Red light"));
}

#include "tst_bytepicker.moc"
