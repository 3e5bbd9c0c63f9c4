#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "editorfixture.h"
#include "model/devicetype.h"
#include "model/protocolfield.h"
#include "support/focuskeys.h"
#include "support/screenreader.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/adtextedit.h"
#include "ui/widgetbytepicker.h"

// What a screen reader reads of the editor's pages that show the display's own characters,
// its symbol rows, its groups and its list of parts.
class TestPageReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void symbolButtonTextReadAsShown_data();
    void symbolButtonTextReadAsShown();
    void symbolRowNamesItsLight_data();
    void symbolRowNamesItsLight();
    void groupsNamedByTitle_data();
    void groupsNamedByTitle();
    void homeAndEndInParts();
};

namespace {

// The editor in a shown, active window of its own.
class EditorWindow
{
public:
    EditorWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&f.editor);
        window.resize(1000, 700);
    }

    bool Show(const Protocol &profile, int m)
    {
        f.Show(profile, m);
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    QWidget window;
    EditorFixture f;
};

Protocol ownProfile(int deviceType)
{
    Protocol profile(deviceType, true);
    profile.SetValue(QStringLiteral("Scale 1"), FieldName);
    return profile;
}

QAccessibleTextInterface *TextOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

QWidget *SpinOf(WidgetBytePicker *picker)
{
    return picker->findChild<QAbstractSpinBox *>();
}

} // namespace

void TestPageReader::initTestCase()
{
    InstallAccessibleFactories();
}

void TestPageReader::symbolButtonTextReadAsShown_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("pound") << "btnInsertPound" << 0x86 << QStringLiteral("\u00A3");
    QTest::newRow("euro") << "btnInsertEuro" << 0x85 << QStringLiteral("\u20AC");
    QTest::newRow("arrow right") << "btnInsertArrowRight" << 0x81 << QStringLiteral("\u2192");
    QTest::newRow("pause") << "btnInsertPause" << 0x8A << QStringLiteral("\u23F8");
}

// A symbol's button puts the display's code into the profile; a reader reads the symbol that
// the field shows, hears the field take the keyboard before its text changes, and reads the
// symbol when the caret goes over it.
void TestPageReader::symbolButtonTextReadAsShown()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(QString, shown);

    Protocol profile = ownProfile(DeviceType::WeightDisplay);
    profile.SetValue(QStringLiteral("Advertising text 7"), FieldUserText);
    EditorWindow host;
    QVERIFY(host.Show(profile, MarkerAdvertisingText));
    auto *text = host.f.Child<AdTextEdit>("ledAdText");
    text->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_End);
    for (int i = 0; i < 2; ++i)
        Key(Qt::Key_Left);
    auto *insert = host.f.Child<QWidget>(button.toLatin1().constData());
    insert->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), insert);

    ScreenReader reader;
    Key(Qt::Key_Space);
    QCOMPARE(Focus(), text);
    // The profile keeps the display's code.
    const QString stored = host.f.editor.protocol.GetValue(FieldUserText, MarkerNone, 0).toString();
    QCOMPARE(stored, QStringLiteral("Advertising text") + QChar(code) + QStringLiteral(" 7"));
    const QString read = QStringLiteral("Advertising text") + shown + QStringLiteral(" 7");
    QCOMPARE(ScreenReader::Text(text, QAccessible::Value), read);
    QAccessibleTextInterface *textRead = TextOf(text);
    QVERIFY(textRead);
    QCOMPARE(textRead->text(0, textRead->characterCount()), read);

    // The caret back over the symbol.
    Key(Qt::Key_Left);
    int start = 0;
    int end = 0;
    QCOMPARE(textRead->textAtOffset(textRead->cursorPosition(), QAccessible::CharBoundary, &start,
                                    &end),
             shown);

    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    // The field's focus comes before its change: a reader that meets a changed text first
    // takes the field silently as the one with the keyboard.
    int focusAt = -1;
    int changeAt = -1;
    const QList<ScreenReader::Event> &events = ScreenReader::events();
    for (int i = 0; i < events.size(); ++i) {
        if (events.at(i).object != text)
            continue;
        if (events.at(i).type == QAccessible::Focus && focusAt < 0)
            focusAt = i;
        if (events.at(i).type != QAccessible::Focus && changeAt < 0)
            changeAt = i;
    }
    QVERIFY(focusAt >= 0);
    QVERIFY2(changeAt > focusAt,
             qPrintable(QStringLiteral("first change %1, focus %2").arg(changeAt).arg(focusAt)));
}

void TestPageReader::symbolRowNamesItsLight_data()
{
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("light");

    QTest::newRow("full, red") << "wbpTlRedFull"
                               << "Full light:"
                               << "Red light";
    QTest::newRow("full, green") << "wbpTlGreenFull"
                                 << "Full light:"
                                 << "Green light";
    QTest::newRow("arrow down, red") << "wbpTlRedArrowDown"
                                     << "Arrow down:"
                                     << "Red light";
    QTest::newRow("arrow right, green") << "wbpTlGreenArrowRight"
                                        << "Arrow right:"
                                        << "Green light";
}

// The symbols stand in a grid of rows and the two lights: each field is read with its row,
// its light and the character its preview shows, also after an arrow changed it.
void TestPageReader::symbolRowNamesItsLight()
{
    QFETCH(QString, picker);
    QFETCH(QString, label);
    QFETCH(QString, light);

    EditorWindow host;
    QVERIFY(host.Show(ownProfile(DeviceType::TrafficLightUnit), MarkerTrafficLights));
    auto *field = host.f.Child<WidgetBytePicker>(picker.toLatin1().constData());
    QVERIFY(field && field->isVisible());
    field->setFocus(Qt::TabFocusReason);
    QWidget *spin = SpinOf(field);
    QCOMPARE(Focus(), spin);
    for (const int value : {0x41, 0x42}) {
        // By the arrows to "A", then one up to "B".
        while (field->Value() != value)
            Key(field->Value() < value ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(ScreenReader::Text(spin, QAccessible::Name), label);
        QCOMPARE(ScreenReader::Text(spin, QAccessible::Description),
                 light + QStringLiteral(", ") + QChar(value));
    }
}

void TestPageReader::groupsNamedByTitle_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");

    QTest::newRow("font") << "wdtGeneralFont"
                          << "Font";
    QTest::newRow("unit") << "wdtGeneralUnits"
                          << "Unit";
    QTest::newRow("brightness") << "groupBox_4"
                                << "Brightness";
}

void TestPageReader::groupsNamedByTitle()
{
    QFETCH(QString, group);
    QFETCH(QString, title);

    EditorWindow host;
    QVERIFY(host.Show(ownProfile(DeviceType::WeightDisplay), MarkerDisplaySettings));
    auto *box = host.f.Child<QGroupBox>(group.toLatin1().constData());
    QVERIFY(box && box->isVisible());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), title);
    QCOMPARE(accessible->role(), QAccessible::Grouping);
    // No child takes the title: a reader takes a group of one child of its name for a
    // wrapper and says neither (the font's and the unit's groups hold one row each).
    for (int i = 0; i < accessible->childCount(); ++i)
        QVERIFY2(accessible->child(i)->text(QAccessible::Name) != title,
                 qPrintable(accessible->child(i)->object()->objectName()));
    // Its first field has it among its ancestors, as a reader goes up from the focus.
    QWidget *first = box->nextInFocusChain();
    while (first && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    QVERIFY(first && box->isAncestorOf(first));
    bool found = false;
    for (QAccessibleInterface *up = QAccessible::queryAccessibleInterface(first); up && !found;
         up = up->parent())
        found = up->object() == box;
    QVERIFY(found);
}

// Home and End go to the first and the last part, as Ctrl+Home and Ctrl+End; the add row
// after the last part is none.
void TestPageReader::homeAndEndInParts()
{
    EditorWindow host;
    QVERIFY(host.Show(ownProfile(DeviceType::WeightDisplay), MarkerDisplaySettings));
    auto *list = host.f.Child<QTableWidget>("twdDataList");
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), list);
    const int addRow = list->rowCount() - 1;
    QVERIFY(addRow > 2);
    const int lastPart = addRow - 1;

    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } moves[] = {{Qt::Key_End, {}, lastPart},
                 {Qt::Key_Home, {}, 0},
                 {Qt::Key_End, Qt::ControlModifier, lastPart},
                 {Qt::Key_Home, Qt::ControlModifier, 0}};
    for (const auto &move : moves) {
        Key(move.key, move.modifiers);
        QCOMPARE(Focus(), list);
        QCOMPARE(list->currentRow(), move.row);
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), move.row);
    }
}

QTEST_MAIN(TestPageReader)
#include "tst_pagereader.moc"
