/*
 * Checks that the style sheets from ThemeManager set the colours, sizes and positions that the
 * custom-painted widgets expose as properties. A fresh window with one widget of each kind, and a
 * second tool button bar marked bytepick, is built before each test and deleted after it. The
 * tests call apply() to set a sheet, which also fails on Qt warnings about it, and then read the
 * values back through the getters.
 */
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "ui/adtextedit.h"
#include "ui/menupopup.h"
#include "ui/thememanager.h"
#include "ui/toolbuttonmenu.h"
#include "ui/widgetbytepickertab.h"
#include "ui/widgetignoredbytes.h"
#include "ui/widgetprotocolframe.h"

namespace {

// Qt takes a plain function as its message handler, so what the handler collects has to live
// outside the test class.
QStringList g_messages;

// While installed, this handler replaces the usual one, so messages it does not keep are dropped.
// "stylesheet" matches in any case, "property" only in lower case.
void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg
        && (message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("property"))))
        g_messages << message;
}

} // namespace

// The sheets reach the custom-painted widgets through their qproperty- setters.
class TestThemeWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void toolButtonBars_data();
    void toolButtonBars();
    void switchingChangesFrameColoursInPlace();
    void otherWidgetsGetTheirColours_data();
    void otherWidgetsGetTheirColours();

private:
    void apply(int theme);

    QWidget *m_window = nullptr;
    ToolButtonMenu *m_plain = nullptr;
    ToolButtonMenu *m_bytepick = nullptr;
    WidgetProtocolFrame *m_frame = nullptr;
    WidgetIgnoredBytes *m_ignored = nullptr;
    WidgetBytePickerTab *m_tab = nullptr;
    AdTextEdit *m_adText = nullptr;
};

void TestThemeWidgets::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
}

void TestThemeWidgets::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    layout->addWidget(m_plain = new ToolButtonMenu);
    layout->addWidget(m_bytepick = new ToolButtonMenu);
    // The property has to be there before the sheet is applied: Qt does not evaluate property
    // selectors again when a property changes later.
    m_bytepick->setProperty("bytepick", true);
    layout->addWidget(m_frame = new WidgetProtocolFrame);
    layout->addWidget(m_ignored = new WidgetIgnoredBytes);
    layout->addWidget(m_tab = new WidgetBytePickerTab);
    layout->addWidget(m_adText = new AdTextEdit);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestThemeWidgets::cleanup()
{
    // The window owns the widgets in its layout, so they go with it. The other member pointers
    // dangle until init() sets them again.
    delete m_window;
    m_window = nullptr;
}

void TestThemeWidgets::apply(int theme)
{
    g_messages.clear();
    // The handler is swapped in just around setStyleSheet(), so that messages from other steps are
    // not held against the sheet.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    m_window->setStyleSheet(ThemeManager::StyleSheet(theme));
    qInstallMessageHandler(previous);
    QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
}

void TestThemeWidgets::toolButtonBars_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("dark") << 0;
    QTest::newRow("light") << 1;
}

void TestThemeWidgets::toolButtonBars()
{
    QFETCH(int, theme);
    apply(theme);
    QCOMPARE(m_plain->selectionColor(), QColor(0x44, 0x8A, 0xFF));
    QCOMPARE(m_plain->selectionSize(), 6);
    QCOMPARE(m_plain->selectionPosition().toLower(), QStringLiteral("left"));
    // The same class under the same sheet gets other values through its bytepick property: 3 at
    // the top instead of 6 at the left.
    QCOMPARE(m_bytepick->selectionSize(), 3);
    QCOMPARE(m_bytepick->selectionPosition().toLower(), QStringLiteral("top"));
}

void TestThemeWidgets::switchingChangesFrameColoursInPlace()
{
    apply(0);
    QCOMPARE(m_frame->nodeColor1(), QColor(0x00, 0x98, 0x83));
    QCOMPARE(m_frame->iconColor(), QColor(0xFD, 0xD8, 0x35));
    // The second sheet goes onto the same widgets, with no new window between. The values checked
    // under theme 0 show that these are real changes.
    apply(1);
    QCOMPARE(m_frame->nodeColor1(), QColor(0xaa, 0xdc, 0xcf));
    QCOMPARE(m_frame->iconColor(), QColor(0xE6, 0x51, 0x00));
}

void TestThemeWidgets::otherWidgetsGetTheirColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("ignore");
    QTest::addColumn<QColor>("tabText");
    QTest::addColumn<QColor>("alert");
    QTest::newRow("dark") << 0 << QColor(0xFF, 0x52, 0x52) << QColor(0xFE, 0xFE, 0xFE)
                          << QColor(0xFD, 0xD8, 0x35);
    QTest::newRow("light") << 1 << QColor(0xD5, 0x00, 0x00) << QColor(0x21, 0x21, 0x21)
                           << QColor(0xE6, 0x51, 0x00);
}

void TestThemeWidgets::otherWidgetsGetTheirColours()
{
    QFETCH(int, theme);
    QFETCH(QColor, ignore);
    QFETCH(QColor, tabText);
    QFETCH(QColor, alert);
    apply(theme);
    QCOMPARE(m_ignored->iconColorIgnore(), ignore);
    QCOMPARE(m_tab->textNormalColor(), tabText);
    QCOMPARE(m_adText->counterColorAlert(), alert);
}

QTEST_MAIN(TestThemeWidgets)
#include "tst_themewidgets.moc"
