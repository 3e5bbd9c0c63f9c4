#include "windowmainfixture.h"

#include "model/protocolfield.h"
#include "support/focuskeys.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetbytepickertab.h"

// The undo and redo keys act on the profile's history wherever the keyboard is in the editor,
// a number typed into a spin box is one step, as a typed text is, while each step of its arrows
// is one of its own.
class TestUndoKeys : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void keysInTheTypedField_data();
    void keysInTheTypedField();
    void typedNumberIsOneStep_data();
    void typedNumberIsOneStep();
    void arrowStepsAreStepsOfTheirOwn_data();
    void arrowStepsAreStepsOfTheirOwn();
    void stepAfterTypedDigits();
    void undoLimitKeepsTheLastSteps();
    void byteValueIsOneStep_data();
    void byteValueIsOneStep();

private:
    // The window on the editor page of an own profile, the keyboard in the field.
    QWidget *FocusField(WindowMain &window, const char *name);
};

QWidget *TestUndoKeys::FocusField(WindowMain &window, const char *name)
{
    LoadOwnProfile(window, ProfilePath(QStringLiteral("keys.zepdx3")));
    window.show();
    if (!Activate(window))
        return nullptr;
    auto *field = Child<QWidget>(Editor(window), name);
    field->setFocus(Qt::TabFocusReason);
    return Focus() == field ? field : nullptr;
}

void TestUndoKeys::keysInTheTypedField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");

    for (const char *field : {"ledName", "sbxLanPort"}) {
        QTest::addRow("%s, redo by Ctrl+Y", field)
            << field << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::addRow("%s, redo by Ctrl+Shift+Z", field)
            << field << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
}

void TestUndoKeys::keysInTheTypedField()
{
    QFETCH(QString, field);
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);

    WindowMain window(TestStore());
    QWidget *edit = FocusField(window, qPrintable(field));
    QVERIFY(edit);
    const Protocol before = Editor(window)->protocol;
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral("3001"));
    const Protocol typed = Editor(window)->protocol;
    QVERIFY(typed != before);

    // Still in the field: the typing so far is the step undone.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Focus(), edit);
    QVERIFY(Editor(window)->protocol == before);
    QVERIFY(!Editor(window)->CanUndo());
    Key(redoKey, Qt::KeyboardModifiers(redoModifiers));
    QVERIFY(Editor(window)->protocol == typed);
    const QString shown = field == QLatin1String("ledName")
                              ? Child<QLineEdit>(Editor(window), "ledName")->text()
                              : Child<QSpinBox>(Editor(window), "sbxLanPort")->text();
    QCOMPARE(shown, QStringLiteral("3001"));
}

void TestUndoKeys::typedNumberIsOneStep_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("Tab to another field") << int(Qt::Key_Tab);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestUndoKeys::typedNumberIsOneStep()
{
    QFETCH(int, end);

    WindowMain window(TestStore());
    auto *port = qobject_cast<QSpinBox *>(FocusField(window, "sbxLanPort"));
    QVERIFY(port);
    const int before = Editor(window)->protocol.connectionData.port;
    QVERIFY(before != 3001);
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(port, QStringLiteral("3001"));
    Key(end);
    QCOMPARE(int(Editor(window)->protocol.connectionData.port), 3001);
    QCOMPARE(Editor(window)->UndoStack().count(), 1);

    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(Editor(window)->protocol.connectionData.port), before);
    QCOMPARE(port->value(), before);
    QVERIFY(!Editor(window)->CanUndo());
}

void TestUndoKeys::arrowStepsAreStepsOfTheirOwn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step");
    QTest::newRow("Up") << int(Qt::Key_Up) << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << -1;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 10;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << -10;
}

void TestUndoKeys::arrowStepsAreStepsOfTheirOwn()
{
    QFETCH(int, key);
    QFETCH(int, step);

    WindowMain window(TestStore());
    auto *port = qobject_cast<QSpinBox *>(FocusField(window, "sbxLanPort"));
    QVERIFY(port);
    const int before = port->value();
    for (int i = 0; i < 3; ++i)
        Key(key);
    QCOMPARE(port->value(), before + 3 * step);
    QCOMPARE(Editor(window)->UndoStack().count(), 3);

    // Still in the field: each undo takes one step back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Focus(), port);
    QCOMPARE(port->value(), before + 2 * step);
    QCOMPARE(int(Editor(window)->protocol.connectionData.port), before + 2 * step);
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(port->value(), before + step);
    QVERIFY(Editor(window)->CanUndo());
}

void TestUndoKeys::stepAfterTypedDigits()
{
    WindowMain window(TestStore());
    auto *port = qobject_cast<QSpinBox *>(FocusField(window, "sbxLanPort"));
    QVERIFY(port);
    const int before = port->value();
    QVERIFY(before != 3001);
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(port, QStringLiteral("3001"));
    Key(Qt::Key_Up);
    QCOMPARE(port->value(), 3002);
    QCOMPARE(Editor(window)->UndoStack().count(), 2);

    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(port->value(), 3001);
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(port->value(), before);
    QCOMPARE(int(Editor(window)->protocol.connectionData.port), before);
    QVERIFY(!Editor(window)->CanUndo());
}

void TestUndoKeys::undoLimitKeepsTheLastSteps()
{
    WindowMain window(TestStore());
    auto *port = qobject_cast<QSpinBox *>(FocusField(window, "sbxLanPort"));
    QVERIFY(port);
    const int before = port->value();
    for (int i = 0; i < 55; ++i)
        Key(Qt::Key_Up);
    QCOMPARE(port->value(), before + 55);
    QCOMPARE(Editor(window)->UndoStack().count(), WidgetMarkerEdit::UndoLimit);

    for (int i = 0; i < WidgetMarkerEdit::UndoLimit; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!Editor(window)->CanUndo());
    QCOMPARE(port->value(), before + 5);
}

namespace {

// The ways to a new byte value.
enum class ByteRoad { Up, PickByKeys, PickByMouse, PickBackOnValue };

} // namespace

void TestUndoKeys::byteValueIsOneStep_data()
{
    QTest::addColumn<int>("road");
    QTest::newRow("Up in the value") << int(ByteRoad::Up);
    QTest::newRow("a pick by the keys") << int(ByteRoad::PickByKeys);
    QTest::newRow("a pick by the mouse") << int(ByteRoad::PickByMouse);
    QTest::newRow("a pick, then Shift+Tab back to the value") << int(ByteRoad::PickBackOnValue);
}

void TestUndoKeys::byteValueIsOneStep()
{
    QFETCH(int, road);

    WindowMain window(TestStore());
    LoadOwnProfile(window, ProfilePath(QStringLiteral("byte.zepdx3")));
    window.show();
    QVERIFY(Activate(window));
    Editor(window)->SelectMarker(MarkerStart);
    auto *picker = Child<WidgetBytePicker>(Editor(window), "wbpStartByte");
    picker->setFocus(Qt::TabFocusReason);
    QWidget *value = Focus();
    QVERIFY(value && picker->isAncestorOf(value));
    const int before = picker->Value();
    QVERIFY(before < 255);

    if (road == int(ByteRoad::Up)) {
        Key(Qt::Key_Up);
    } else {
        // In the grid, Down and Return pick the next value.
        QTimer::singleShot(0, picker, [] {
            if (qobject_cast<WidgetBytePickerTab *>(Focus())) {
                QTest::keyClick(Focus(), Qt::Key_Down);
                QTest::keyClick(Focus(), Qt::Key_Return);
            }
        });
        auto *button = Child<QWidget>(picker, "btnBytePicker");
        if (road != int(ByteRoad::PickByMouse)) {
            // Tab to the picker's button, Space opens the grid.
            Key(Qt::Key_Tab);
            QCOMPARE(Focus(), button);
            Key(Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The closed popup hands the window back its keyboard, as the window system does.
        QVERIFY(Activate(window));
        QTRY_VERIFY(Focus() && picker->isAncestorOf(Focus()));
        if (road == int(ByteRoad::PickBackOnValue)) {
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Focus(), value);
        }
    }
    QCOMPARE(picker->Value(), before + 1);
    QCOMPARE(Editor(window)->protocol.GetValue(FieldStartByte0, MarkerStart).toInt(), before + 1);
    QCOMPARE(Editor(window)->UndoStack().count(), 1);

    // One undo takes the value back, where the keyboard is, and nothing more.
    QWidget *keys = Focus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Focus(), keys);
    QCOMPARE(picker->Value(), before);
    QCOMPARE(Editor(window)->protocol.GetValue(FieldStartByte0, MarkerStart).toInt(), before);
    QVERIFY(!Editor(window)->CanUndo());
    Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(picker->Value(), before + 1);
}

QTEST_MAIN(TestUndoKeys)
#include "tst_undokeys.moc"
