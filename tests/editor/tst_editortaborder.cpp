#include <QApplication>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "editor/editorfixture.h"
#include "editor/markeradditions.h"
#include "support/accessiblenames.h"
#include "ui/accessible/accessiblefactories.h"

namespace {

// Test data need a default-constructible type.
struct Profile
{
    Protocol value{0, false};
};

// A profile of the class with every part that the class allows.
Profile Full(int deviceClass, bool trafficLights = false)
{
    Profile profile{Protocol(deviceClass, trafficLights)};
    for (const Addition &addition : additions) {
        if (profile.value.IsMarkerAllowed(addition.marker))
            profile.value.SetValue(addition.value, addition.field, addition.marker);
    }
    return profile;
}

Profile BuiltIn()
{
    Profile profile = Full(0);
    profile.value.ownProtocol = false;
    return profile;
}

QWidget *Focus()
{
    return QApplication::focusWidget();
}

QString Names(const QWidgetList &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets)
        names.append(widget->objectName());
    return names.join(QLatin1String(", "));
}

// Whether a reader meets a before b: on one line from the left, else from the top.
bool ReadsBefore(QWidget *a, QWidget *b, QWidget *root)
{
    const QRect ra = AccessibleNames::RectIn(a, root);
    const QRect rb = AccessibleNames::RectIn(b, root);
    const bool oneLine = ra.top() <= rb.center().y() && rb.center().y() <= ra.bottom();
    return oneLine ? ra.left() < rb.left() : ra.top() < rb.top();
}

} // namespace

Q_DECLARE_METATYPE(Profile)

// The editor's pages as the keyboard and a screen reader meet them.
class TestEditorTabOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void controlsNamedAsShown_data() { tabFollowsTheScreen_data(); }
    void controlsNamedAsShown();
    void hiddenWidgetsStayHidden_data() { tabFollowsTheScreen_data(); }
    void hiddenWidgetsStayHidden();

private:
    // Shows the profile's part m, the editor as a window of its own with the keyboard.
    bool Show(EditorFixture &f, const Profile &profile, int m);
};

void TestEditorTabOrder::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    // As the main window's overlay does at start-up.
    InstallAccessibleFactories();
}

bool TestEditorTabOrder::Show(EditorFixture &f, const Profile &profile, int m)
{
    f.editor.resize(1100, 900);
    f.editor.show();
    if (!QTest::qWaitForWindowExposed(&f.editor))
        return false;
    QApplication::setActiveWindow(&f.editor);
    if (!QTest::qWaitForWindowActive(&f.editor))
        return false;
    f.Show(profile.value, m);
    return f.editor.CurrentMarker() == m;
}

void TestEditorTabOrder::tabFollowsTheScreen_data()
{
    QTest::addColumn<Profile>("profile");
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("firstFields");

    // The first fields of each page, in the order of the screen.
    QTest::newRow("0 protocol data") << Full(0) << int(MarkerProtocolData)
                                     << "ledName sbxProtocolLength cbxSerialSpeed "
                                        "cbxSerialParity cbxSerialDataBits cbxLanProtocol "
                                        "sbxLanPort";
    QTest::newRow("1 status marker") << Full(0) << int(MarkerMotion) << "cbxType sbxPosition";
    QTest::newRow("2 start bytes") << Full(0) << int(MarkerStart) << "sbxStartByteLength";
    QTest::newRow("3 font bytes") << Full(0) << int(MarkerFont) << "sbxFontBytePosition";
    QTest::newRow("4 unit bytes") << Full(0) << int(MarkerUnits)
                                  << "sbxUnitBytePosition sbxUnitByteLength";
    QTest::newRow("5 gross/net") << Full(1) << int(MarkerGrossNet)
                                 << "cbxTypeGrossNet sbxPositionGrossNet";
    QTest::newRow("6 result") << Full(0) << int(MarkerResult)
                              << "sbxResultByteStart sbxResultByteLength";
    QTest::newRow("7 decimal") << Full(0) << int(MarkerDecimal) << "";
    QTest::newRow("8 required") << Full(0) << int(MarkerRequired) << "sbxRequiredByteCount";
    QTest::newRow("9 display settings")
        << Full(0) << int(MarkerDisplaySettings) << "cbxTypeFont sliFontSpeed sbxFontSpeed";
    QTest::newRow("10 no communication")
        << Full(0) << int(MarkerNoCommunication) << "cbxReactionType";
    QTest::newRow("11 advertising text") << Full(0) << int(MarkerAdvertisingText)
                                         << "cbxAdTextBold sliAdSpeed sbxAdSpeed "
                                            "btnInsertArrowRight";
    QTest::newRow("12 bidirectional")
        << Full(0) << int(MarkerBidirectional) << "cbxBidirType cbxBidirConnectionType";
    QTest::newRow("13 other settings") << BuiltIn() << int(MarkerOtherSettings) << "";
    QTest::newRow("14 traffic lights")
        << Full(2, true) << int(MarkerTrafficLights) << "comboBox sbxPositionTL";
}

void TestEditorTabOrder::tabFollowsTheScreen()
{
    QFETCH(Profile, profile);
    QFETCH(int, marker);
    QFETCH(QString, firstFields);
    EditorFixture f;
    QVERIFY(Show(f, profile, marker));
    auto *list = f.Child<QTableWidget>("twdDataList");
    auto *send = f.Child<QToolButton>("btnSend");
    QWidget *page = f.Child<QStackedWidget>("swdData")->currentWidget();

    // Round the editor once with Tab, from the data list back to it.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), list);
    QWidgetList visited;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        if (Focus() == list)
            break;
        visited.append(Focus());
    }
    QCOMPARE(Focus(), list);

    // Down the left: the rows' buttons in the order of the rows, then Send, then the page.
    const int sendAt = visited.indexOf(send);
    QVERIFY2(sendAt >= 0, qPrintable(Names(visited)));
    QWidgetList rowButtons;
    for (int row = 0; row < list->rowCount(); ++row) {
        for (QWidget *w : list->cellWidget(row, 0)->findChildren<QWidget *>()) {
            if (AccessibleNames::FocusStops(list->cellWidget(row, 0)).contains(w))
                rowButtons.append(w);
        }
    }
    QCOMPARE(Names(visited.mid(0, sendAt)), Names(rowButtons));
    const QWidgetList fields = visited.mid(sendAt + 1);
    for (QWidget *field : fields)
        QVERIFY2(page->isAncestorOf(field), qPrintable(field->objectName()));

    // Every field of the page once, line by line, each line from the left.
    QWidgetList shown = AccessibleNames::FocusStops(page);
    QCOMPARE(fields.size(), shown.size());
    for (QWidget *field : fields)
        QVERIFY2(shown.removeOne(field), qPrintable(field->objectName()));
    for (int i = 1; i < fields.size(); ++i) {
        QVERIFY2(ReadsBefore(fields.at(i - 1), fields.at(i), page),
                 qPrintable(fields.at(i - 1)->objectName() + " before "
                            + fields.at(i)->objectName()));
    }
    if (!firstFields.isEmpty()) {
        const QStringList expected = firstFields.split(QLatin1Char(' '));
        QStringList names;
        for (QWidget *field : fields.mid(0, expected.size()))
            names.append(field->objectName());
        QCOMPARE(names, expected);
    }

    // Shift+Tab walks the same way back.
    QWidgetList back;
    for (int i = 0; i < fields.size(); ++i) {
        QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(Focus());
    }
    QCOMPARE(Names(back), Names(fields));
}

void TestEditorTabOrder::controlsNamedAsShown()
{
    QFETCH(Profile, profile);
    QFETCH(int, marker);
    EditorFixture f;
    QVERIFY(Show(f, profile, marker));
    // Each pane on its own: a label of the data list stands beside no field of the page.
    const QStringList faults =
        AccessibleNames::NameFaults(f.Child<QWidget>("widget_20"))
        + AccessibleNames::NameFaults(f.Child<QStackedWidget>("swdData")->currentWidget());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
}

void TestEditorTabOrder::hiddenWidgetsStayHidden()
{
    QFETCH(Profile, profile);
    QFETCH(int, marker);
    EditorFixture f;
    QVERIFY(Show(f, profile, marker));
    const QStringList faults = AccessibleNames::GhostFaults(&f.editor);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
}

QTEST_MAIN(TestEditorTabOrder)
#include "tst_editortaborder.moc"
