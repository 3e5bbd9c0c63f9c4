#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "editor/datachangecommand.h"
#include "editor/widgetmarkeredit.h"
#include "platform/localcodec.h"
#include "support/codepage.h"
#include "support/profilefields.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/countinglineedit.h"
#include "ui/settings.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetignoredbytes.h"
#include "ui/widgettablecell.h"

namespace {

QList<int> markerList(const WidgetMarkerEdit &editor)
{
    QList<int> list;
    for (Marker m : editor.Markers())
        list.append(m);
    return list;
}

QTableWidget *dataList(WidgetMarkerEdit &editor)
{
    return editor.findChild<QTableWidget *>(QStringLiteral("twdDataList"));
}

WidgetTableCell *rowCell(WidgetMarkerEdit &editor, int row)
{
    return qobject_cast<WidgetTableCell *>(dataList(editor)->cellWidget(row, 0));
}

QList<int> rowTypes(WidgetMarkerEdit &editor)
{
    QList<int> types;
    for (int row = 0; row < dataList(editor)->rowCount(); ++row)
        types.append(rowCell(editor, row)->Type());
    return types;
}

WidgetTableCell *cellOf(WidgetMarkerEdit &editor, int type)
{
    for (int row = 0; row < dataList(editor)->rowCount(); ++row) {
        if (rowCell(editor, row)->Type() == type)
            return rowCell(editor, row);
    }
    return nullptr;
}

bool hasRemoveButton(WidgetTableCell *cell)
{
    const auto *button = cell->findChild<QAbstractButton *>(QStringLiteral("btnAction"));
    return button && !button->isHidden();
}

template<typename T>
T *child(WidgetMarkerEdit &editor, const char *name)
{
    T *widget = editor.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no widget %s", name);
    return widget;
}

// What a widget of a page shows, whatever its class; "?name" asks whether it is shown.
QVariant shown(WidgetMarkerEdit &editor, const QString &name)
{
    if (name.startsWith(QLatin1Char('?'))) {
        const auto *widget = editor.findChild<QWidget *>(name.mid(1));
        return widget && !widget->isHidden();
    }
    QObject *widget = editor.findChild<QObject *>(name);
    if (auto *strip = qobject_cast<WidgetIgnoredBytes *>(widget))
        return strip->Count();
    if (auto *frame = qobject_cast<WidgetBidirectionalFrame *>(widget))
        return frame->Length();
    if (auto *picker = qobject_cast<WidgetBytePicker *>(widget))
        return picker->Value();
    if (auto *counting = qobject_cast<CountingLineEdit *>(widget))
        return counting->text();
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return spin->value();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentIndex();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->isChecked();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    return QVariant();
}

// Clicks the add row and picks the entry of that text from its popup; the entries offered.
QStringList addFromPopup(WidgetMarkerEdit &editor, const QString &entry)
{
    QStringList offered;
    QTimer::singleShot(0, &editor, [&offered, entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions)
            offered.append(action->text());
        for (QAction *action : actions) {
            if (action->text() == entry)
                action->trigger();
        }
        menu->hide();
    });
    if (WidgetTableCell *addRow = cellOf(editor, WidgetMarkerEdit::AddRow))
        QTest::mouseClick(addRow->findChild<QAbstractButton *>(QStringLiteral("btnAction2")),
                          Qt::LeftButton);
    return offered;
}

QVector<FrameNode> lastNodes(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QVector<FrameNode>() : spy.last().at(0).value<QVector<FrameNode>>();
}

// An editor showing an own profile, as the main window leaves it after opening one.
struct Fixture
{
    explicit Fixture(const Protocol &profile)
    {
        editor.SetProtocol(profile);
        editor.UpdateDataList(false);
        editor.RefreshProtocolFrame();
    }

    WidgetMarkerEdit editor;
};

} // namespace

class TestWidgetMarkerEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newEditorState();
    void unsetClassKeepsMarkers();
    void setProtocolStartsFreshHistory();
    void setDeviceTypeRecordsNothing();

    void dataListRows_data();
    void dataListRows();
    void refillSelectsFirstRow();
    void selectMarker();
    void addRowFallsBackToFirstRow();
    void pageOfRow_data();
    void pageOfRow();
    void displaySettingsGroupsByClass();

    void addMarkerThroughEnablingField_data();
    void addMarkerThroughEnablingField();
    void addMarkerFromPopup_data();
    void addMarkerFromPopup();
    void removeMarkerByButton();
    void removeKeepsOtherSelection();
    void pageLoadedOnce_data();
    void pageLoadedOnce();

    void changeUndoRedo_data();
    void changeUndoRedo();
    void lengthChangeReachesFrameView();
    void changeWhileFillingRecordsNothing();
    void equalValueStillRecorded();
    void undoLimit();
    void textMacroGroupsKeystrokes();
    void clearingDropsOpenMacro();

    void frameNodes_data();
    void frameNodes();
    void numberFormatOfPickers_data();
    void numberFormatOfPickers();
    void retranslateKeepsRowIndex();
    void geometry();
};

void TestWidgetMarkerEdit::init()
{
    TestStore().SetNumberFormat(0);
}

void TestWidgetMarkerEdit::newEditorState()
{
    WidgetMarkerEdit editor;
    QVERIFY(editor.Markers().isEmpty());
    QVERIFY(!editor.CanUndo());
    QVERIFY(!editor.CanRedo());
    QCOMPARE(editor.CurrentMarker(), int(MarkerNone));
    QCOMPARE(editor.protocol.commonData.deviceType, -1);
    QVERIFY(!child<QWidget>(editor, "wbpUnitByteKg1")->isHidden());
    QVERIFY(child<QWidget>(editor, "wbpUnitByteKg2")->isHidden());
    QVERIFY(child<QWidget>(editor, "wbpUnitByteG2")->isHidden());
    QVERIFY(!child<QWidget>(editor, "gbxBidirQuery")->isHidden());
    QVERIFY(!child<QWidget>(editor, "wdtBidirTerminalIP")->isHidden());
    QVERIFY(child<QWidget>(editor, "gbxBidirReceipt")->isHidden());
    QVERIFY(child<QWidget>(editor, "wdtIgnoredBytes")->isHidden());
    QCOMPARE(shown(editor, QStringLiteral("lblBitfield3")).toString(), QStringLiteral("1 0"));
    QVERIFY(child<QLineEdit>(editor, "ledBidirTerminalIP")->validator());
    QVERIFY(child<QLineEdit>(editor, "ledBidirTerminalIP2")->validator());
}

void TestWidgetMarkerEdit::unsetClassKeepsMarkers()
{
    WidgetMarkerEdit editor;
    editor.SetProtocol(makeProfile(0, false, QStringLiteral("7/5=1, 7/8=1")));
    QCOMPARE(markerList(editor), intList(QStringLiteral("5 8")));

    editor.SetProtocol(makeProfile(-1, false, QStringLiteral("77=1")));
    QCOMPARE(markerList(editor), intList(QStringLiteral("5 8")));

    editor.SetDeviceType(0, false);
    QCOMPARE(markerList(editor), intList(QStringLiteral("12")));
    QCOMPARE(editor.protocol.commonData.deviceType, 0);
}

void TestWidgetMarkerEdit::setProtocolStartsFreshHistory()
{
    Fixture fixture(makeProfile(0, false));
    WidgetMarkerEdit &editor = fixture.editor;
    for (int port = 1; port <= 5; ++port)
        editor.ChangeData(port, FieldPort);
    editor.Undo();
    QVERIFY(editor.CanUndo() && editor.CanRedo());

    QSignalSpy lengths(&editor, &WidgetMarkerEdit::protocolLengthChanged);
    Protocol next = makeProfile(0, false, QStringLiteral("0=12"));
    editor.SetProtocol(next);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(lengths.at(0).at(0).toInt(), 12);
    QVERIFY(!editor.CanUndo());
    QVERIFY(!editor.CanRedo());

    // The same length again still tells the frame view.
    editor.SetProtocol(next);
    QCOMPARE(lengths.count(), 2);
}

void TestWidgetMarkerEdit::setDeviceTypeRecordsNothing()
{
    Fixture fixture(makeProfile(0, false, allMarkers));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.ChangeData(7, FieldPort);
    const int entries = editor.UndoStack().count();

    editor.SetDeviceType(2, true);
    QCOMPARE(editor.UndoStack().count(), entries);
    QVERIFY(editor.CanUndo());
    QCOMPARE(markerList(editor), intList(QStringLiteral("1 14")));
    QVERIFY(editor.protocol.commonData.trafficLights);
}

void TestWidgetMarkerEdit::dataListRows_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("rows");

    QTest::newRow("built-in based profile has six fixed rows")
        << 0 << false << false << allMarkers << "256 257 258 260 259 261";
    QTest::newRow("own profile without markers")
        << 1 << false << true << QString() << "256 257 258 259 260 0 2 -10";
    QTest::newRow("marker rows sorted by name") << 0 << false << true << "65=1, 7/3=2, 74=5, 81=1"
                                                << "256 257 258 259 260 0 2 15 4 3 1 -10";
    QTest::newRow("no add row when every kind is present")
        << 0 << false << true << allMarkers
        << "256 257 258 259 260 0 2 15 13 8 10 4 5 3 11 6 1 7 12";
    QTest::newRow("traffic-light unit with traffic lights only")
        << 2 << true << true << QString() << "256 257 0 14 -10";
    QTest::newRow("traffic-light unit with required bytes") << 2 << true << true << "65=1"
                                                            << "256 257 0 14 1";
    QTest::newRow("traffic-light unit without the flag and required bytes")
        << 2 << false << true << "65=1"
        << "256 257 0 14 1";
    QTest::newRow("unset class still offers the add row")
        << -1 << false << true << QString() << "256 257 258 259 260 0 2 -10";
}

void TestWidgetMarkerEdit::dataListRows()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(bool, own);
    QFETCH(QString, fields);
    QFETCH(QString, rows);

    Protocol profile = makeProfile(deviceClass, trafficLights, fields);
    profile.ownProtocol = own;
    Fixture fixture(profile);
    WidgetMarkerEdit &editor = fixture.editor;
    QCOMPARE(rowTypes(editor), intList(rows));

    for (int row = 0; row < dataList(editor)->rowCount(); ++row) {
        WidgetTableCell *cell = rowCell(editor, row);
        const int type = cell->Type();
        const bool optional = type > 0 && type != MarkerResult && type < 256
                              && !(deviceClass == 2 && type == MarkerTrafficLights);
        QCOMPARE(hasRemoveButton(cell), optional);
        if (type != WidgetMarkerEdit::AddRow)
            QCOMPARE(cell->Text(), Protocol::ItemName(type));
    }
}

void TestWidgetMarkerEdit::refillSelectsFirstRow()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("7/5=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.SelectMarker(MarkerMotion);
    QCOMPARE(editor.CurrentMarker(), int(MarkerMotion));

    editor.UpdateDataList(false);
    QCOMPARE(editor.CurrentMarker(), int(MarkerProtocolData));
    auto *pages = child<QStackedWidget>(editor, "swdData");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("pageGeneral"));
    QCOMPARE(child<QGroupBox>(editor, "gbxMain")->title(), QStringLiteral("Protocol data"));
    QCOMPARE(editor.Updating(), 0);
}

void TestWidgetMarkerEdit::selectMarker()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("7/5=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    QSignalSpy selections(&editor, &WidgetMarkerEdit::SelectionChanged);

    editor.SelectMarker(MarkerStart);
    QCOMPARE(editor.CurrentMarker(), int(MarkerStart));
    QCOMPARE(selections.count(), 1);
    // Filling the page records nothing.
    QVERIFY(!editor.CanUndo());

    // No row: nothing changes; the selected row again: nothing reloads.
    editor.SelectMarker(MarkerNone);
    editor.SelectMarker(MarkerUnits);
    editor.SelectMarker(MarkerStart);
    QCOMPARE(editor.CurrentMarker(), int(MarkerStart));
    QCOMPARE(selections.count(), 1);
}

void TestWidgetMarkerEdit::addRowFallsBackToFirstRow()
{
    Fixture fixture(makeProfile(0, false));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.SelectMarker(MarkerResult);
    QSignalSpy selections(&editor, &WidgetMarkerEdit::SelectionChanged);

    editor.SelectMarker(WidgetMarkerEdit::AddRow);
    QCOMPARE(selections.count(), 2);
    QCOMPARE(selections.at(0).at(0).toInt(), int(WidgetMarkerEdit::AddRow));
    QCOMPARE(selections.at(1).at(0).toInt(), int(MarkerProtocolData));
    QCOMPARE(editor.CurrentMarker(), int(MarkerProtocolData));
    QCOMPARE(child<QGroupBox>(editor, "gbxMain")->title(), QStringLiteral("Protocol data"));

    // An emptied selection ends on the first row as well.
    dataList(editor)->clearSelection();
    QCOMPARE(editor.CurrentMarker(), int(MarkerProtocolData));
}

void TestWidgetMarkerEdit::pageOfRow_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("typeItems");
    QTest::addColumn<bool>("zeroFormat");

    QTest::newRow("negative byte offers three kinds") << 3 << "pageByteGeneral" << 3 << false;
    QTest::newRow("motion offers four kinds") << 5 << "pageByteGeneral" << 4 << false;
    QTest::newRow("start bytes") << 0 << "pageStartByte" << -1 << false;
    QTest::newRow("result bytes") << 2 << "pageResult" << -1 << false;
    QTest::newRow("decimal bytes") << 13 << "pageSeparator" << -1 << false;
    QTest::newRow("display settings") << 257 << "pageFontUnit" << -1 << false;
    QTest::newRow("no communication hides zero format") << 259 << "pageZeroNoComm" << -1 << false;
    QTest::newRow("result zero shows zero format") << 260 << "pageZeroNoComm" << -1 << true;
    QTest::newRow("bidirectional") << 15 << "pageBidirect" << -1 << false;
}

void TestWidgetMarkerEdit::pageOfRow()
{
    QFETCH(int, marker);
    QFETCH(QString, page);
    QFETCH(int, typeItems);
    QFETCH(bool, zeroFormat);

    Fixture fixture(makeProfile(0, false, QStringLiteral("7/3=2, 7/5=1, 48=2, 81=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.SelectMarker(marker);
    QCOMPARE(editor.CurrentMarker(), marker);
    QCOMPARE(child<QStackedWidget>(editor, "swdData")->currentWidget()->objectName(), page);
    QCOMPARE(child<QGroupBox>(editor, "gbxMain")->title(), Protocol::ItemName(marker));
    if (typeItems >= 0)
        QCOMPARE(child<QComboBox>(editor, "cbxType")->count(), typeItems);
    if (marker == MarkerNoCommunication || marker == MarkerResultZero)
        QCOMPARE(!child<QWidget>(editor, "wdtZeroResultFormat")->isHidden(), zeroFormat);
}

void TestWidgetMarkerEdit::displaySettingsGroupsByClass()
{
    for (const bool own : {true, false}) {
        for (const int deviceClass : {0, 2}) {
            Protocol profile = makeProfile(deviceClass, false);
            profile.ownProtocol = own;
            Fixture fixture(profile);
            fixture.editor.SelectMarker(MarkerDisplaySettings);
            const bool groups = deviceClass != 2;
            QCOMPARE(!child<QWidget>(fixture.editor, "wdtGeneralFont")->isHidden(), groups);
            QCOMPARE(!child<QWidget>(fixture.editor, "wdtGeneralUnits")->isHidden(), groups);
        }
    }
}

void TestWidgetMarkerEdit::addMarkerThroughEnablingField_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("selectedAfterUndo");

    QTest::newRow("units taken from the frame on the display settings page")
        << 257 << 77 << 272 << 1 << 12 << 257;
    QTest::newRow("font taken from the frame on the display settings page")
        << 257 << 74 << 272 << 5 << 4 << 257;
    QTest::newRow("result format with multiplier on the result page")
        << 2 << 48 << 272 << 2 << 13 << 2;
    QTest::newRow("marker kind of a marker without a row") << 256 << 7 << 5 << 1 << 5 << 256;
    QTest::newRow("bidirectional type") << 256 << 81 << 15 << 3 << 15 << 256;
    QTest::newRow("required-byte count follows like the others") << 256 << 65 << 1 << 1 << 1 << 256;
}

void TestWidgetMarkerEdit::addMarkerThroughEnablingField()
{
    QFETCH(int, selected);
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, value);
    QFETCH(int, kind);
    QFETCH(int, selectedAfterUndo);

    Fixture fixture(makeProfile(0, false, QStringLiteral("65=0")));
    WidgetMarkerEdit &editor = fixture.editor;
    QVERIFY(editor.Markers().isEmpty());
    QSignalSpy frames(&editor, &WidgetMarkerEdit::updateProtocolFrame);
    editor.SelectMarker(selected);
    const QVariant oldValue = editor.protocol.GetValue(field, kind);
    const QString node = QString::number(kind) + QLatin1Char('@');

    editor.ChangeData(value, field, marker);
    QCOMPARE(editor.protocol.GetValue(field, kind).toInt(), value);
    QCOMPARE(markerList(editor), QList<int>({kind}));
    QVERIFY(cellOf(editor, kind));
    QCOMPARE(editor.CurrentMarker(), kind);
    if (kind != MarkerBidirectional)
        QVERIFY(describe(lastNodes(frames)).contains(node));
    QCOMPARE(editor.UndoStack().count(), 1);

    editor.Undo();
    QCOMPARE(editor.protocol.GetValue(field, kind), oldValue);
    QVERIFY(editor.Markers().isEmpty());
    QVERIFY(!cellOf(editor, kind));
    QCOMPARE(editor.CurrentMarker(), selectedAfterUndo);
    QVERIFY(!describe(lastNodes(frames)).contains(node));

    editor.Redo();
    QCOMPARE(markerList(editor), QList<int>({kind}));
    QCOMPARE(editor.CurrentMarker(), kind);
    QCOMPARE(editor.Updating(), 0);
}

void TestWidgetMarkerEdit::addMarkerFromPopup_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("page");

    QTest::newRow("class 0 offers its kinds by name")
        << 0 << false << QString()
        << QStringList({"Bidirectional protocol", "Decimal bytes", "Error bytes", "Fault bytes",
                        "Font bytes", "Motion bytes", "Negative result byte", "Not ready bytes",
                        "Overload bytes", "Required bytes", "Underload bytes", "Units bytes"})
        << "Units bytes" << 12 << 77 << 1 << "pageUnits";
    QTest::newRow("present and disallowed kinds are not offered")
        << 1 << true << "7/5=1, 7/9=1, 81=1"
        << QStringList({"Decimal bytes", "Error bytes", "Font bytes", "Negative result byte",
                        "Overload bytes", "Required bytes", "Traffic lights bytes",
                        "Underload bytes", "Units bytes"})
        << "Negative result byte" << 3 << 7 << 1 << "pageByteGeneral";
    QTest::newRow("traffic-light unit offers required bytes only")
        << 2 << true << QString() << QStringList({"Required bytes"}) << "Required bytes" << 1 << 65
        << 1 << "pageRequired";
    QTest::newRow("unset class offers nothing")
        << -1 << false << QString() << QStringList() << QString() << -1 << -1 << 0 << QString();
}

void TestWidgetMarkerEdit::addMarkerFromPopup()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(QString, fields);
    QFETCH(QStringList, offered);
    QFETCH(QString, choice);
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QString, page);

    Protocol profile = makeProfile(deviceClass, trafficLights, fields);
    if (deviceClass == 2)
        applyFields(profile, QStringLiteral("7/14=1, 65=0"));
    Fixture fixture(profile);
    WidgetMarkerEdit &editor = fixture.editor;
    const QList<int> before = markerList(editor);
    editor.show();
    QVERIFY(cellOf(editor, WidgetMarkerEdit::AddRow));
    const QStringList shownEntries = addFromPopup(editor, choice);
    QCOMPARE(shownEntries, offered);

    if (kind < 0) {
        QCOMPARE(markerList(editor), before);
        QVERIFY(!editor.CanUndo());
        return;
    }
    QVERIFY(markerList(editor).contains(kind));
    QCOMPARE(editor.protocol.GetValue(field, kind).toInt(), value);
    QCOMPARE(editor.CurrentMarker(), kind);
    QCOMPARE(child<QStackedWidget>(editor, "swdData")->currentWidget()->objectName(), page);
    QCOMPARE(editor.UndoStack().count(), 1);

    editor.Undo();
    QCOMPARE(markerList(editor), before);
    QVERIFY(!cellOf(editor, kind));
}

void TestWidgetMarkerEdit::removeMarkerByButton()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("7/5=2, 48=2, 74=5, 77=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    const struct
    {
        int marker;
        int field;
    } removals[] = {{MarkerMotion, FieldMarkerType},
                    {MarkerDecimal, FieldResultFormat},
                    {MarkerFont, FieldFontType},
                    {MarkerUnits, FieldUnits}};
    for (const auto &removal : removals) {
        WidgetTableCell *cell = cellOf(editor, removal.marker);
        QVERIFY(cell);
        cell->findChild<QAbstractButton *>(QStringLiteral("btnAction"))->click();
        QVERIFY(!editor.Markers().contains(static_cast<Marker>(removal.marker)));
        QVERIFY(!cellOf(editor, removal.marker));
        QCOMPARE(editor.protocol.GetValue(removal.field, removal.marker).toInt(), 0);
    }
    QVERIFY(editor.Markers().isEmpty());
    QCOMPARE(editor.UndoStack().count(), 4);

    // Undoing a removal brings the marker, its kind and its row back.
    for (int i = 0; i < 4; ++i)
        editor.Undo();
    QCOMPARE(markerList(editor), intList(QStringLiteral("4 5 12 13")));
    QCOMPARE(editor.protocol.GetValue(FieldMarkerType, MarkerMotion).toInt(), 2);
    QCOMPARE(editor.CurrentMarker(), int(MarkerMotion));
    QCOMPARE(shown(editor, QStringLiteral("cbxType")).toInt(), 1);
}

void TestWidgetMarkerEdit::removeKeepsOtherSelection()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("7/5=1, 7/6=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.SelectMarker(MarkerOverload);

    cellOf(editor, MarkerMotion)
        ->findChild<QAbstractButton *>(QStringLiteral("btnAction"))
        ->click();
    QCOMPARE(markerList(editor), intList(QStringLiteral("6")));
    QCOMPARE(editor.CurrentMarker(), int(MarkerOverload));
    QCOMPARE(editor.UndoStack().command(0)->text(), QStringLiteral("7"));

    cellOf(editor, MarkerOverload)
        ->findChild<QAbstractButton *>(QStringLiteral("btnAction"))
        ->click();
    QCOMPARE(editor.CurrentMarker(), int(MarkerProtocolData));
}

// A change that rebuilds the data list shows the page it lands on once.
void TestWidgetMarkerEdit::pageLoadedOnce_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<int>>("loaded");

    QTest::newRow("marker added from the popup")
        << QString() << "add Negative result byte" << QList<int>({MarkerNegative});
    QTest::newRow("removal undone") << "7/5=2"
                                    << "undo removal of 5" << QList<int>({MarkerMotion});
    QTest::newRow("kind chosen on its page: the page follows the kind")
        << "7/5=1"
        << "kind of 5" << QList<int>({MarkerMotion});
}

void TestWidgetMarkerEdit::pageLoadedOnce()
{
    QFETCH(QString, fields);
    QFETCH(QString, step);
    QFETCH(QList<int>, loaded);

    Fixture fixture(makeProfile(0, false, fields));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.show();
    QSignalSpy pages(&editor, &WidgetMarkerEdit::PageLoaded);
    const int marker = step.section(QLatin1Char(' '), -1).toInt();
    if (step.startsWith(QLatin1String("add "))) {
        QVERIFY(cellOf(editor, WidgetMarkerEdit::AddRow));
        addFromPopup(editor, step.mid(4));
    } else if (step.startsWith(QLatin1String("undo removal"))) {
        cellOf(editor, marker)->findChild<QAbstractButton *>(QStringLiteral("btnAction"))->click();
        pages.clear();
        editor.Undo();
    } else {
        editor.SelectMarker(marker);
        auto *kind = child<QComboBox>(editor, "cbxType");
        kind->setFocus();
        pages.clear();
        QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(editor.protocol.GetValue(FieldMarkerType, marker).toInt(), 2);
    }
    QList<int> shownPages;
    for (const QList<QVariant> &signal : qAsConst(pages))
        shownPages.append(signal.at(0).toInt());
    QCOMPARE(shownPages, loaded);
    QCOMPARE(editor.CurrentMarker(), loaded.last());
}

void TestWidgetMarkerEdit::changeUndoRedo_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("oldShown");
    QTest::addColumn<QVariant>("newShown");

    const QString none;
    QTest::newRow("name") << none << 1 << 256 << 0 << QVariant(QStringLiteral("Scale 7"))
                          << "ledName" << QVariant(QString()) << QVariant("Scale 7");
    QTest::newRow("slow baud rate stands first in the list")
        << "2=2" << 2 << 256 << 0 << QVariant(12) << "cbxSerialSpeed" << QVariant(5) << QVariant(1);
    QTest::newRow("port") << "6=2101" << 6 << 256 << 0 << QVariant(5000) << "sbxLanPort"
                          << QVariant(2101) << QVariant(5000);
    QTest::newRow("marker position on another page") << "7/5=1, 8/5=3" << 8 << 5 << 0 << QVariant(9)
                                                     << "sbxPosition" << QVariant(3) << QVariant(9);
    QTest::newRow("status text skips zero bytes")
        << "7/6=1" << 14 << 6 << 0 << QVariant(QByteArray("AB\0C", 4)) << "ledCustomTextMaxWeight"
        << QVariant(">MAX") << QVariant("ABC");
    QTest::newRow("second start byte") << "18=2, 20=13" << 20 << 0 << 0 << QVariant(10)
                                       << "wbpStartByte2" << QVariant(13) << QVariant(10);
    QTest::newRow("gross bit active state mirrors net")
        << "7/9=3" << 45 << 9 << 0 << QVariant(true) << "cbxBitActiveStateNet" << QVariant(1)
        << QVariant(0);
    QTest::newRow("decimal bit length relabels the bit fields")
        << "48=2, 55/13=3" << 55 << 13 << 0 << QVariant(2) << "lblBitfield3" << QVariant("0 1 0")
        << QVariant("1 0");
    QTest::newRow("brightness step shown in percent")
        << "79=4" << 79 << 257 << 0 << QVariant(7) << "sbxBrightnessManual" << QVariant(40)
        << QVariant(70);
    QTest::newRow("fixed unit") << none << 77 << 257 << 0 << QVariant(4) << "cbxTypeUnit"
                                << QVariant(1) << QVariant(3);
    QTest::newRow("terminal address")
        << "81=1" << 83 << 15 << 0 << QVariant(QByteArray("\x7f\x00\x00\x01", 4))
        << "ledBidirTerminalIP" << QVariant("192.168.0.11") << QVariant("127.0.0.1");
    QTest::newRow("symbol byte by index") << "7/14=1" << 101 << 14 << 3 << QVariant(77)
                                          << "wbpTlGreenArrowDown" << QVariant(0) << QVariant(77);
    QTest::newRow("second timeout character")
        << "7/14=1" << 94 << 14 << 1 << QVariant(65) << "wbpTlReactionDisplayed2" << QVariant(32)
        << QVariant(65);
    // Texts are written in the local code page; read as Latin-1 a typed "ł" came back as "³".
    QTest::newRow("status text in the local code page")
        << "7/6=1" << 14 << 6 << 0 << QVariant(Platform::encodeLocal(QStringLiteral("Błąd")))
        << "ledCustomTextMaxWeight" << QVariant(">MAX")
        << QVariant(LocalRoundTrip(QStringLiteral("Błąd")));
    QTest::newRow("reaction text in the local code page")
        << none << 73 << 259 << 0 << QVariant(Platform::encodeLocal(QStringLiteral("Zły")))
        << "ledReactionText" << QVariant("No Comm")
        << QVariant(LocalRoundTrip(QStringLiteral("Zły")));
    QTest::newRow("copy command shows its range")
        << "7/8=1" << 15 << 8 << 0 << QVariant(2) << "?wdtSpecialCommandCopy" << QVariant(false)
        << QVariant(true);
    QTest::newRow("result length sizes the ignored-bytes strip")
        << "47=2" << 47 << 2 << 0 << QVariant(6) << "wbpIgnoredBytes" << QVariant(2) << QVariant(6);
    QTest::newRow("decimal character displayed also on the decimal page")
        << "50=46" << 50 << 2 << 0 << QVariant(44) << "wbpResultSeparatorDisplayed2" << QVariant(46)
        << QVariant(44);
    QTest::newRow("leading zeros copy on other settings")
        << "52=0" << 52 << 261 << 0 << QVariant(true) << "cbxResultLeadingZeros2" << QVariant(false)
        << QVariant(true);
    QTest::newRow("dry contact reaction shows the characters on other settings")
        << "92=0" << 92 << 14 << 0 << QVariant(2) << "?wdtTLTimeoutBytesCustom" << QVariant(false)
        << QVariant(true);
    QTest::newRow("reaction timeout item") << "71=3" << 71 << 259 << 0 << QVariant(7)
                                           << "cbxReactionTimeout" << QVariant(3) << QVariant(7);
    QTest::newRow("receipt frame length")
        << "81=2, 85=3" << 85 << 15 << 0 << QVariant(7) << "wdtBidirectFrameReceipt" << QVariant(3)
        << QVariant(7);
}

void TestWidgetMarkerEdit::changeUndoRedo()
{
    QFETCH(QString, setup);
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, index);
    QFETCH(QVariant, value);
    QFETCH(QString, widget);
    QFETCH(QVariant, oldShown);
    QFETCH(QVariant, newShown);

    Fixture fixture(makeProfile(0, true, setup));
    WidgetMarkerEdit &editor = fixture.editor;
    const QVariant oldValue = editor.protocol.GetValue(field, marker, index);

    editor.ChangeData(value, field, marker, index);
    QCOMPARE(editor.UndoStack().count(), 1);
    QCOMPARE(editor.UndoStack().text(0), QString::number(field));
    const QVariant newValue = editor.protocol.GetValue(field, marker, index);
    QVERIFY(newValue != oldValue);
    QCOMPARE(shown(editor, widget), newShown);
    // The change brings its row into view where it has one.
    if (cellOf(editor, marker))
        QCOMPARE(editor.CurrentMarker(), marker);

    editor.Undo();
    QCOMPARE(editor.protocol.GetValue(field, marker, index), oldValue);
    QCOMPARE(shown(editor, widget), oldShown);
    QVERIFY(!editor.CanUndo());

    editor.Redo();
    QCOMPARE(editor.protocol.GetValue(field, marker, index), newValue);
    QCOMPARE(shown(editor, widget), newShown);
    QCOMPARE(editor.Updating(), 0);
}

void TestWidgetMarkerEdit::lengthChangeReachesFrameView()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("0=20")));
    WidgetMarkerEdit &editor = fixture.editor;
    QSignalSpy lengths(&editor, &WidgetMarkerEdit::protocolLengthChanged);
    editor.ChangeData(30, FieldLength);
    editor.Undo();
    editor.Redo();
    QCOMPARE(lengths.count(), 3);
    QCOMPARE(lengths.at(0).at(0).toInt(), 30);
    QCOMPARE(lengths.at(1).at(0).toInt(), 20);
    QCOMPARE(lengths.at(2).at(0).toInt(), 30);

    // No other field tells the frame view its length.
    editor.ChangeData(9, FieldPort);
    QCOMPARE(lengths.count(), 3);
}

void TestWidgetMarkerEdit::changeWhileFillingRecordsNothing()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("0=20, 6=2101, 19=2")));
    WidgetMarkerEdit &editor = fixture.editor;
    QSignalSpy frames(&editor, &WidgetMarkerEdit::updateProtocolFrame);
    // The length is announced while the editor shows it, with updating raised.
    int nodesAtAnnouncement = -1;
    connect(&editor, &WidgetMarkerEdit::protocolLengthChanged, &editor, [&] {
        QVERIFY(editor.Updating() > 0);
        editor.ChangeData(9, FieldPort);
        nodesAtAnnouncement = frames.count();
        editor.ChangeData(7, FieldStartByte0);
    });

    editor.ChangeData(30, FieldLength);
    QCOMPARE(editor.UndoStack().count(), 1);
    QCOMPARE(editor.protocol.GetValue(FieldPort).toInt(), 2101);
    QCOMPARE(editor.protocol.GetValue(FieldStartByte0).toInt(), 2);
    // A port is no node field; a start byte rebuilds the nodes, from the unchanged profile.
    QCOMPARE(nodesAtAnnouncement, 0);
    QCOMPARE(frames.count(), 1);
    QVERIFY(describe(lastNodes(frames)).startsWith(QStringLiteral("0@0+1:2")));
}

void TestWidgetMarkerEdit::equalValueStillRecorded()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("6=2101")));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.ChangeData(2101, FieldPort);
    QVERIFY(editor.CanUndo());
    editor.Undo();
    QCOMPARE(editor.protocol.GetValue(FieldPort).toInt(), 2101);

    // A marker passed as "the selected row" without a selection stays 272.
    WidgetMarkerEdit bare;
    bare.ChangeData(5, FieldPort);
    QCOMPARE(bare.protocol.GetValue(FieldPort).toInt(), 5);
    QVERIFY(bare.CanUndo());
    const auto *command = static_cast<const DataChangeCommand *>(bare.UndoStack().command(0));
    QCOMPARE(command->Marker(), int(MarkerNone));
}

void TestWidgetMarkerEdit::undoLimit()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("6=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    for (int port = 2; port <= 56; ++port)
        editor.ChangeData(port, FieldPort);
    QCOMPARE(editor.UndoStack().count(), WidgetMarkerEdit::UndoLimit);

    for (int i = 0; i < WidgetMarkerEdit::UndoLimit; ++i)
        editor.Undo();
    QVERIFY(!editor.CanUndo());
    // The first five changes can no longer be undone.
    QCOMPARE(editor.protocol.GetValue(FieldPort).toInt(), 6);
    editor.Undo();
    QCOMPARE(editor.protocol.GetValue(FieldPort).toInt(), 6);
}

void TestWidgetMarkerEdit::textMacroGroupsKeystrokes()
{
    Protocol profile = makeProfile(0, false);
    profile.SetValue(QStringLiteral("Old"), FieldName, MarkerNone, 0);
    Fixture fixture(profile);
    WidgetMarkerEdit &editor = fixture.editor;
    auto *name = child<QLineEdit>(editor, "ledName");
    QCOMPARE(name->text(), QStringLiteral("Old"));

    // Leaving the field without typing records nothing.
    emit name->editingFinished();
    QVERIFY(!editor.CanUndo());

    name->end(false);
    QTest::keyClicks(name, QStringLiteral("abc"));
    QVERIFY(editor.InMacro());
    QVERIFY(!editor.CanUndo());
    emit name->editingFinished();
    QVERIFY(!editor.InMacro());
    QCOMPARE(editor.UndoStack().count(), 1);
    QCOMPARE(editor.UndoStack().command(0)->childCount(), 3);
    QCOMPARE(editor.UndoStack().text(0), QStringLiteral("1"));

    editor.Undo();
    QCOMPARE(editor.protocol.GetValue(FieldName).toString(), QStringLiteral("Old"));
    QCOMPARE(name->text(), QStringLiteral("Old"));
    editor.Redo();
    QCOMPARE(editor.protocol.GetValue(FieldName).toString(), QStringLiteral("Oldabc"));
    QCOMPARE(name->text(), QStringLiteral("Oldabc"));
}

void TestWidgetMarkerEdit::clearingDropsOpenMacro()
{
    Fixture fixture(makeProfile(0, false));
    WidgetMarkerEdit &editor = fixture.editor;
    auto *name = child<QLineEdit>(editor, "ledName");
    QTest::keyClicks(name, QStringLiteral("x"));
    QVERIFY(editor.InMacro());

    editor.SetProtocol(makeProfile(0, false));
    QVERIFY(!editor.InMacro());
    editor.UpdateDataList(false);
    QTest::keyClicks(name, QStringLiteral("yz"));
    emit name->editingFinished();
    QCOMPARE(editor.UndoStack().count(), 1);
    QCOMPARE(editor.UndoStack().command(0)->childCount(), 2);
}

void TestWidgetMarkerEdit::frameNodes_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("nodes");

    // The rules are those of the model's frame nodes; these rows follow the preferences'
    // number format into the signal.
    QTest::newRow("unset class gives no node") << -1 << false << 0 << "7/5=1"
                                               << "";
    QTest::newRow("two start bytes in hexadecimal")
        << 0 << false << 1 << "18=2, 19=2, 20=13, 46=3, 47=6"
        << "0@0+2:2|D; 2@3+6";
    QTest::newRow("unknown number format") << 0 << false << 7 << "19=2, 46=1, 47=2"
                                           << "0@0+1:ERR; 2@1+2";
}

void TestWidgetMarkerEdit::frameNodes()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(int, format);
    QFETCH(QString, fields);
    QFETCH(QString, nodes);

    TestStore().SetNumberFormat(format);
    WidgetMarkerEdit editor;
    editor.SetSettingsStore(TestStore());
    Protocol profile = makeProfile(deviceClass, trafficLights, fields);
    editor.SetProtocol(profile);
    QSignalSpy frames(&editor, &WidgetMarkerEdit::updateProtocolFrame);
    editor.RefreshProtocolFrame();
    QCOMPARE(frames.count(), 1);
    QCOMPARE(describe(lastNodes(frames)), nodes);
}

void TestWidgetMarkerEdit::numberFormatOfPickers_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("hex");

    QTest::newRow("decimal") << 0 << false;
    QTest::newRow("hexadecimal") << 1 << true;
    QTest::newRow("unknown format is decimal") << 5 << false;
}

void TestWidgetMarkerEdit::numberFormatOfPickers()
{
    QFETCH(int, format);
    QFETCH(bool, hex);

    WidgetMarkerEdit editor;
    editor.SetSettingsStore(TestStore());
    TestStore().SetNumberFormat(format);
    editor.UpdateNumberFormat();
    int formPickers = 0;
    const QList<WidgetBytePicker *> pickers = editor.findChildren<WidgetBytePicker *>();
    for (WidgetBytePicker *picker : pickers) {
        bool inFrame = false;
        for (QWidget *w = picker->parentWidget(); w && !inFrame; w = w->parentWidget())
            inFrame = qobject_cast<WidgetBidirectionalFrame *>(w) != nullptr;
        if (inFrame) {
            QVERIFY(picker->IsHex());
            continue;
        }
        ++formPickers;
        QCOMPARE(picker->IsHex(), hex);
    }
    QCOMPARE(formPickers, 54);
}

void TestWidgetMarkerEdit::retranslateKeepsRowIndex()
{
    Fixture fixture(makeProfile(0, false, QStringLiteral("7/5=1, 7/6=1")));
    WidgetMarkerEdit &editor = fixture.editor;
    editor.SelectMarker(MarkerOverload);
    const int row = dataList(editor)->currentRow();
    QSignalSpy frames(&editor, &WidgetMarkerEdit::updateProtocolFrame);

    editor.Retranslate();
    QCOMPARE(dataList(editor)->currentRow(), row);
    QCOMPARE(editor.CurrentMarker(), int(MarkerOverload));
    // Reset combo boxes may rebuild the nodes on the way; the last build is Retranslate's.
    QVERIFY(!frames.isEmpty());
    QCOMPARE(editor.Updating(), 0);
    QVERIFY(!editor.CanUndo());

    // The form's own bit-field labels are those of three bits; two bits keep theirs.
    QCOMPARE(child<QSpinBox>(editor, "sbxResultSeparatorBitLength")->value(), 2);
    QCOMPARE(shown(editor, QStringLiteral("lblBitfield3")).toString(), QStringLiteral("1 0"));
}

void TestWidgetMarkerEdit::geometry()
{
    WidgetMarkerEdit editor;
    editor.SetSettingsStore(TestStore());
    QVERIFY(!editor.RestoreGeometry());
    {
        const auto settings = OpenSettings();
        SetSettingsValue(*settings, SettingsKey::MarkerEditSplitterState, QByteArray("x"));
    }
    QVERIFY(!editor.RestoreGeometry());

    editor.resize(900, 600);
    editor.show();
    auto *splitter = child<QSplitter>(editor, "splitterLeft");
    splitter->setSizes({300, 580});
    const QList<int> sizes = splitter->sizes();
    editor.SaveGeometry();

    WidgetMarkerEdit other;
    other.SetSettingsStore(TestStore());
    other.resize(900, 600);
    other.show();
    QVERIFY(other.RestoreGeometry());
    QCOMPARE(child<QSplitter>(other, "splitterLeft")->sizes(), sizes);
}

QTEST_MAIN(TestWidgetMarkerEdit)
#include "tst_widgetmarkeredit.moc"
