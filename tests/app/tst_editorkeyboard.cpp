#include "windowmainfixture.h"

#include "model/devicetype.h"
#include "model/protocolfield.h"
#include "support/busycores.h"
#include "support/focuskeys.h"
#include "ui/widgetbytepicker.h"

namespace {

QString FocusName()
{
    return Focus() ? Focus()->objectName() : QStringLiteral("nothing");
}

} // namespace

// Where the keyboard is after an undo or redo, and after a choice that adds a part of the frame.
class TestEditorKeyboard : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void stepBringsKeyboardToItsField_data();
    void stepBringsKeyboardToItsField();
    void choiceThatAddsAPartKeepsTheKeyboard_data();
    void choiceThatAddsAPartKeepsTheKeyboard();

private:
    // The window on the editor page of the profile, active.
    bool ShowEditor(WindowMain &window, const Protocol &profile);
    // The keyboard on the first stop of m's page, as after a click on its row and a Tab.
    static void GoToPage(WindowMain &window, int m);
};

bool TestEditorKeyboard::ShowEditor(WindowMain &window, const Protocol &profile)
{
    const QString path = ProfilePath(QStringLiteral("keyboard.zepdx3"));
    if (!Protocol(profile).Save(path, nullptr))
        return false;
    window.show();
    return window.Documents().HandleLoadResult(window.Documents().LoadProfile(path))
           && Activate(window);
}

void TestEditorKeyboard::GoToPage(WindowMain &window, int m)
{
    Editor(window)->SelectMarker(m);
    Editor(window)->FocusFirstField();
}

void TestEditorKeyboard::stepBringsKeyboardToItsField_data()
{
    QTest::addColumn<bool>("redo");
    QTest::newRow("undo") << false;
    QTest::newRow("redo") << true;
}

// The name typed, left by Tab for the next field, and a byte of the traffic lights in hand: the
// step that changes the name again brings the keyboard back to the name, and only there.
void TestEditorKeyboard::stepBringsKeyboardToItsField()
{
    QFETCH(bool, redo);
    const BusyCores busy;
    WindowMain window(TestStore());
    QVERIFY(ShowEditor(window, Protocol(DeviceType::TrafficLightUnit, true)));
    auto *name = Child<QLineEdit>(Editor(window), "ledName");
    QTRY_COMPARE(Focus(), name);
    const QString before = name->text();
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral("STEADY"));
    Key(Qt::Key_Tab);
    QVERIFY(Focus() != name);
    const auto toTrafficLights = [&window] {
        GoToPage(window, MarkerTrafficLights);
        auto *byte = Child<WidgetBytePicker>(Editor(window), "wbpTlRedFull");
        byte->setFocus(Qt::TabFocusReason);
        return byte->isVisible() && byte->isAncestorOf(Focus());
    };
    QVERIFY(toTrafficLights());
    if (redo) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(toTrafficLights());
    }

    QSignalSpy moves(qApp, &QApplication::focusChanged);
    Key(redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), redo ? QStringLiteral("STEADY") : before);
    QVERIFY2(Focus() == name, qPrintable(FocusName()));
    QList<QWidget *> focused;
    for (const QList<QVariant> &move : qAsConst(moves))
        focused.append(move.at(1).value<QWidget *>());
    QCOMPARE(focused, QList<QWidget *>{name});
    // The next letter goes into the name, where its caret stands.
    const QString shown = name->text();
    QTest::keyClicks(Focus(), QStringLiteral("X"));
    QVERIFY(name->text() != shown);
    QCOMPARE(name->text().remove(QLatin1Char('X')), shown);
}

void TestEditorKeyboard::choiceThatAddsAPartKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("redo");
    QTest::newRow("chosen by Down") << false;
    QTest::newRow("redone from another page") << true;
}

// Down onto "Scale sends units" adds the units part; the keyboard stays in the unit list, so
// that an overshoot taken back by Up changes the unit type again, not a byte of the new part.
void TestEditorKeyboard::choiceThatAddsAPartKeepsTheKeyboard()
{
    QFETCH(bool, redo);
    constexpr int AlwaysGrams = 6;
    Protocol profile(0, false);
    profile.SetValue(AlwaysGrams, FieldUnits);
    WindowMain window(TestStore());
    QVERIFY(ShowEditor(window, profile));
    GoToPage(window, MarkerDisplaySettings);
    auto *unit = Child<QComboBox>(Editor(window), "cbxTypeUnit");
    unit->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), unit);
    const Protocol withoutUnits = Editor(window)->protocol;

    Key(Qt::Key_Down);
    QCOMPARE(unit->currentText(), QStringLiteral("Scale sends units"));
    QVERIFY(Editor(window)->Markers().contains(MarkerUnits));
    QVERIFY2(Focus() == unit, qPrintable(FocusName()));
    if (redo) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!Editor(window)->Markers().contains(MarkerUnits));
        GoToPage(window, MarkerStart);
        QVERIFY(Focus() && !unit->isVisible());
        Key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(Editor(window)->Markers().contains(MarkerUnits));
        QVERIFY2(Focus() == unit, qPrintable(FocusName()));
    }
    const Protocol withUnits = Editor(window)->protocol;

    Key(Qt::Key_Up);
    QCOMPARE(Focus(), unit);
    QCOMPARE(Editor(window)->protocol.GetValue(FieldUnits).toInt(), AlwaysGrams);
    QVERIFY(!Editor(window)->Markers().contains(MarkerUnits));
    // No byte of the units part moved on the way.
    for (int field = FieldUnitPosition; field <= FieldUnitG1; ++field)
        QCOMPARE(Editor(window)->protocol.GetValue(field, MarkerUnits),
                 withUnits.GetValue(field, MarkerUnits));
    QVERIFY(Editor(window)->protocol.GetValue(FieldUnits) == withoutUnits.GetValue(FieldUnits));
}

QTEST_MAIN(TestEditorKeyboard)
#include "tst_editorkeyboard.moc"
