/*
 * Compares pictures of each tab stop with the keyboard, without it and under the pointer, on the
 * welcome page, the editor pages and the overlay dialogs, once per theme. A test starts the window
 * in the theme of its data row and hands widgets to CheckTabStops, which collects names instead of
 * failing at the first. The cleanup after each row turns a collected list into the failure, so one
 * run names every unmarked control of that row.
 */
#include <utility>

#include "windowmainfixture.h"

#include "overlaydialogs.h"
#include "support/storedsettings.h"
#include "support/when.h"

namespace {

// Walks up the parents, starting with the widget itself. The result is null while the content is
// not inside an overlay, which the dialog test uses to wait for it.
WidgetOverlay *OverlayOf(QWidget *dialog)
{
    for (QWidget *widget = dialog; widget; widget = widget->parentWidget()) {
        if (auto *overlay = qobject_cast<WidgetOverlay *>(widget))
            return overlay;
    }
    return nullptr;
}

} // namespace

// Every control that takes the keyboard shows that it has it, in both themes: its picture
// with the focus differs from its picture without, and from its picture under the pointer.
class TestFocusMarks : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void cleanup();
    void welcomePage_data() { Themes(); }
    void welcomePage();
    void editorPages_data() { Themes(); }
    void editorPages();
    void dialogs_data();
    void dialogs();

private:
    static void Themes();
    bool Start(WindowMain &window);
    // Gives each tab stop below root the keyboard in turn and notes those that look the same.
    void CheckTabStops(QWidget *root, const QString &where);

    // Filled by CheckTabStops, judged and emptied in cleanup.
    QStringList m_unmarked;
};

void TestFocusMarks::cleanup()
{
    // Emptied before the check, because a failing QVERIFY2 returns at once and the names would
    // otherwise count against the next row too.
    const QStringList unmarked = std::exchange(m_unmarked, {});
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("\n"))));
}

void TestFocusMarks::Themes()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("dark") << int(ThemeManager::ThemeDark);
    QTest::newRow("light") << int(ThemeManager::ThemeLight);
}

bool TestFocusMarks::Start(WindowMain &window)
{
    // Reads the current data row, so each test that calls Start needs an int column called
    // "theme", dialogs_data included.
    QFETCH(int, theme);
    window.SetConnectionListers(NoConnectionLists());
    window.ShowWindow();
    ThemeManager::Instance()->SetTheme(theme, &window);
    // Without this check a theme that did not take effect would let the row pass on pictures of
    // the other one.
    if (ThemeManager::Instance()->Theme() != theme)
        return false;
    return Activate(window);
}

void TestFocusMarks::CheckTabStops(QWidget *root, const QString &where)
{
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // TabFocus is one bit of the policy: StrongFocus contains it, ClickFocus does not. A
        // widget with a focus proxy hands the keyboard on and would be noted wrongly as taking
        // none.
        if ((widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || widget->focusProxy()
            || !widget->isVisible() || !widget->isEnabled())
            continue;
        const QString name = where + QLatin1Char('/')
                             + QString::fromLatin1(widget->metaObject()->className())
                             + QLatin1Char(' ') + widget->objectName();
        // The widget may hold the focus already, and the plain picture must be taken without it.
        widget->clearFocus();
        const QImage plain = widget->grab().toImage();
        QTest::mouseMove(widget);
        const QImage hovered = widget->grab().toImage();
        // Parks the pointer in the bottom left pixel of the window, at y 479 for a height of 480,
        // so that the hover look is gone before the focus picture is taken.
        QTest::mouseMove(root->window(), QPoint(0, root->window()->height() - 1));
        widget->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != widget) {
            m_unmarked.append(name + QStringLiteral(" (takes no focus)"));
            continue;
        }
        const QImage focused = widget->grab().toImage();
        // Two ways to fail: no change at all, or a change that cannot be told from hovering.
        if (focused == plain)
            m_unmarked.append(name);
        else if (focused == hovered)
            m_unmarked.append(name + QStringLiteral(" (as under the pointer)"));
    }
}

void TestFocusMarks::welcomePage()
{
    WindowMain window(TestStore());
    QVERIFY(Start(window));
    CheckTabStops(&window, QStringLiteral("welcome"));
    // The device list and its buttons.
    QTest::mouseClick(Child<QToolButton>(&window, "btnCreate"), Qt::LeftButton);
    CheckTabStops(Child<QWidget>(&window, "wdtWelcomePage"), QStringLiteral("welcome, devices"));
}

void TestFocusMarks::editorPages()
{
    WindowMain window(TestStore());
    QVERIFY(Start(window));
    // Set up ahead of the load, because the load does not return before its device question is
    // answered.
    AnswerNext<DialogDevicePick>(&window, [](DialogDevicePick *pick) {
        Child<QTableWidget>(pick, "twdDevices")->selectRow(0);
        pick->Positive();
    });
    QVERIFY(window.Documents().LoadPredefinedProfile(3));
    QTRY_VERIFY(window.isVisible());
    QVERIFY(Activate(window));
    CheckTabStops(&window, QStringLiteral("editor"));
    // Every page, also those of parts this profile does not have.
    auto *pages = Child<QStackedWidget>(Editor(window), "swdData");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        CheckTabStops(pages->currentWidget(), QStringLiteral("page %1").arg(page));
    }
}

void TestFocusMarks::dialogs_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("dialog");
    // Crosses both themes with every dialog name, giving rows such as "dark" followed by the name.
    // The values must be streamed in the order of the columns, theme first.
    for (const char *theme : {"dark", "light"}) {
        for (const QString &dialog : OverlayDialogNames())
            QTest::addRow("%s %s", theme, qPrintable(dialog)) << int(
                qstrcmp(theme, "dark") == 0 ? ThemeManager::ThemeDark : ThemeManager::ThemeLight)
                                                              << dialog;
    }
}

void TestFocusMarks::dialogs()
{
    QFETCH(QString, dialog);
    WindowMain window(TestStore());
    QVERIFY(Start(window));
    WidgetOverlayContent *content = MakeOverlayDialog(dialog, &window, NoConnectionLists());
    // Armed before the modal call below, which blocks until the content is answered. The condition
    // also waits for the overlay to be open, so that the pictures show its final state.
    When(
        &window, [content] { return OverlayOf(content) && OverlayOf(content)->IsOpen(); },
        [this, content, dialog] {
            // Starts from the overlay rather than the content, so that tab stops around the
            // content are checked as well.
            CheckTabStops(OverlayOf(content), dialog);
            // Ends the modal call; without an answer the test would hang there.
            content->Negative();
        });
    ShowOverlayModal(&window, content, true, QStringLiteral("Title"));
}

QTEST_MAIN(TestFocusMarks)
#include "tst_focusmarks.moc"
