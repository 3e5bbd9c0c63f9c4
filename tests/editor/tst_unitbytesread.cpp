#include <QAccessible>
#include <QApplication>
#include <QSpinBox>
#include <QTest>

#include "editor/editorfixture.h"
#include "model/marker.h"
#include "model/protocolfield.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/hexspinbox.h"
#include "ui/widgetbytepicker.h"

namespace {

// What a screen reader says of a byte picker's value.
struct Read
{
    QString name;
    QString description;
};

Read ReadValue(EditorFixture &f, const char *picker)
{
    auto *spin = f.Child<WidgetBytePicker>(picker)->findChild<HexSpinBox *>();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(spin);
    return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Description)};
}

} // namespace

// The units page as a screen reader reads it: each byte of a unit by its place, with the
// character it stands for.
class TestUnitBytesRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bytesOfAUnit_data();
    void bytesOfAUnit();
    void characterFollowsTheValue();
};

void TestUnitBytesRead::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    InstallAccessibleFactories();
}

void TestUnitBytesRead::bytesOfAUnit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");
    QTest::newRow("one byte: the label") << 1 << "Unit kg byte(s):"
                                         << "";
    QTest::newRow("two bytes: each by its place") << 2 << "Unit kg byte(s): first byte"
                                                  << "Unit kg byte(s): second byte";
}

void TestUnitBytesRead::bytesOfAUnit()
{
    QFETCH(int, length);
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);
    Protocol profile(0, false);
    profile.SetValue(1, FieldUnits, MarkerUnits);
    profile.SetValue(length, FieldUnitCharLength, MarkerUnits);
    profile.SetValue(int('k'), FieldUnitKg0, MarkerUnits);
    profile.SetValue(int('g'), FieldUnitKg1, MarkerUnits);
    EditorFixture f;
    f.editor.resize(1100, 900);
    f.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.editor));
    f.Show(profile, MarkerUnits);
    QCOMPARE(f.editor.CurrentMarker(), int(MarkerUnits));
    QCOMPARE(f.Shown("wbpUnitByteKg2"), length == 2);

    const Read first = ReadValue(f, "wbpUnitByteKg1");
    QCOMPARE(first.name, firstName);
    QCOMPARE(first.description, QStringLiteral("k"));
    if (length == 2) {
        const Read second = ReadValue(f, "wbpUnitByteKg2");
        QCOMPARE(second.name, secondName);
        QCOMPARE(second.description, QStringLiteral("g"));
    }
    // The same for every unit.
    QCOMPARE(ReadValue(f, "wbpUnitByteLb1").name,
             length == 2 ? QStringLiteral("Unit lb byte(s): first byte")
                         : QStringLiteral("Unit lb byte(s):"));
}

void TestUnitBytesRead::characterFollowsTheValue()
{
    // Typed into the value, as the user changes it.
    Protocol profile(0, false);
    profile.SetValue(1, FieldUnits, MarkerUnits);
    EditorFixture f;
    f.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.editor));
    QApplication::setActiveWindow(&f.editor);
    QVERIFY(QTest::qWaitForWindowActive(&f.editor));
    f.Show(profile, MarkerUnits);
    auto *picker = f.Child<WidgetBytePicker>("wbpUnitByteT1");
    picker->SetHex(false);
    picker->setFocus(Qt::TabFocusReason);
    QWidget *spin = QApplication::focusWidget();
    QVERIFY(picker->isAncestorOf(spin));
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QStringLiteral("116"));
    QCOMPARE(ReadValue(f, "wbpUnitByteT1").description, QStringLiteral("t"));
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QStringLiteral("32"));
    QCOMPARE(ReadValue(f, "wbpUnitByteT1").description, QStringLiteral("space"));
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QStringLiteral("200"));
    QCOMPARE(ReadValue(f, "wbpUnitByteT1").description, QString());
}

QTEST_MAIN(TestUnitBytesRead)
#include "tst_unitbytesread.moc"
