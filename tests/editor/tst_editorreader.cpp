#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "editorfixture.h"
#include "model/protocolfield.h"
#include "support/focuskeys.h"
#include "support/screenreader.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/widgettoaster.h"

// The editor's pages as a screen reader reads them.
class TestEditorReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comboReadsItsLabel();
    void sharedPageTellsNewValues();
    void undoAndRedoAreAnnounced();
    void undoOnAnotherPageIsAnnouncedLast();
    void stepOnAnotherPageFocusesItsField_data();
    void stepOnAnotherPageFocusesItsField();
    void firstFieldIsFocusedFirst_data();
    void firstFieldIsFocusedFirst();
};

namespace {

// The editor in a window of its own with the window's undo and redo keys and its toaster, shown
// and active.
class EditorWindow
{
public:
    EditorWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&f.editor);
        toaster = new WidgetToaster(&window);
        auto *undo = new QAction(&window);
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QObject::connect(undo, &QAction::triggered, &f.editor, &WidgetMarkerEdit::Undo);
        auto *redo = new QAction(&window);
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QObject::connect(redo, &QAction::triggered, &f.editor, &WidgetMarkerEdit::Redo);
        window.addActions({undo, redo});
        window.resize(1000, 700);
    }

    bool Show(const Protocol &profile, int m)
    {
        f.Show(profile, m);
        window.show();
        toaster->UpdateGeometry(window.size());
        toaster->show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    // The editor goes before the window that holds it.
    QWidget window;
    EditorFixture f;
    WidgetToaster *toaster = nullptr;
};

// The notifications that the reader heard so far, oldest first.
QStringList heardNotifications()
{
    QStringList texts;
    for (const ScreenReader::Event &event : ScreenReader::events()) {
        if (event.role == QAccessible::Notification && event.type == QAccessible::ObjectShow)
            texts.append(event.name);
    }
    return texts;
}

Protocol ownProfile()
{
    Protocol profile(0, false);
    profile.SetValue(QStringLiteral("Scale 1"), FieldName);
    return profile;
}

} // namespace

void TestEditorReader::initTestCase()
{
    InstallAccessibleFactories();
}

// A combo box is read with the label beside it: the label is its buddy, or the buddy's row
// mate (gross and net), and the combo's relation names it.
void TestEditorReader::comboReadsItsLabel()
{
    EditorFixture f;
    f.Show(Protocol(0, true), MarkerProtocolData);
    QStringList faults;
    const QList<QComboBox *> combos = f.editor.findChildren<QComboBox *>();
    QVERIFY(combos.size() >= 31);
    for (QComboBox *combo : combos) {
        // The generated form names each field after its label.
        const QString label = combo->accessibleName();
        const QStringList read = ScreenReader::LabelledBy(combo);
        if (label.isEmpty() || read.value(0) != label)
            faults.append(combo->objectName() + QLatin1String(": labelled by ")
                          + read.join(QLatin1Char('|')) + QLatin1String(" beside ") + label);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Motion and overload share one page: going from one to the other tells a reader the type
// that the page now shows, which it would otherwise keep from the row before.
void TestEditorReader::sharedPageTellsNewValues()
{
    Protocol profile(0, false);
    profile.SetValue(1, FieldMarkerType, MarkerMotion);
    profile.SetValue(3, FieldMarkerType, MarkerOverload);
    EditorFixture f;
    f.Show(profile, MarkerMotion);
    auto *type = f.Child<QComboBox>("cbxType");
    auto *position = f.Child<QWidget>("sbxPosition");
    const QString before = type->currentText();

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    f.editor.SelectMarker(MarkerOverload);
    QVERIFY(type->currentText() != before);
    QVERIFY(ScreenReader::Count(QAccessible::ValueChanged, type) >= 1);
#ifdef Q_OS_WIN
    // There a combo box is named by its label, which stays: only its value is new.
    QCOMPARE(ScreenReader::Count(QAccessible::NameChanged, type), 0);
#else
    // Qt on Linux names a combo box by its current text.
    QCOMPARE(ScreenReader::Count(QAccessible::NameChanged, type), 1);
    const ScreenReader::Event last = [&] {
        for (auto it = ScreenReader::events().crbegin(); it != ScreenReader::events().crend(); ++it)
            if (it->object == type && it->type == QAccessible::NameChanged)
                return *it;
        return ScreenReader::Event{};
    }();
    QCOMPARE(last.name, ScreenReader::Text(type, QAccessible::Name));
#endif
    // What stays the same is not told again.
    QCOMPARE(ScreenReader::Count(QAccessible::NameChanged, position), 0);
}

// After Ctrl+Z and Ctrl+Y a reader is told which field changed and what it shows now.
void TestEditorReader::undoAndRedoAreAnnounced()
{
    EditorWindow host;
    QVERIFY(host.Show(ownProfile(), MarkerProtocolData));
    auto *name = host.f.Child<QLineEdit>("ledName");
    name->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), name);
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("AMCS GROUP"));
    Key(Qt::Key_Tab);

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("Scale 1"));
    QTRY_COMPARE(heardNotifications(), QStringList{QStringLiteral("Undo: Name, Scale 1")});
    Key(Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(heardNotifications(), (QStringList{QStringLiteral("Undo: Name, Scale 1"),
                                                    QStringLiteral("Redo: Name, AMCS GROUP")}));
}

// An undo that brings back another page is told after the page's own events, which a reader
// would otherwise speak over it.
void TestEditorReader::undoOnAnotherPageIsAnnouncedLast()
{
    EditorWindow host;
    QVERIFY(host.Show(ownProfile(), MarkerProtocolData));
    auto *port = host.f.Child<QSpinBox>("sbxLanPort");
    port->setFocus(Qt::TabFocusReason);
    QCOMPARE(Focus(), port);
    const int before = port->value();
    Key(Qt::Key_Up);
    host.f.editor.SelectMarker(MarkerStart);
    host.f.editor.FocusFirstField();
    QVERIFY(Focus() && !port->isVisible());

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(port->value(), before);
    QVERIFY(port->isVisible());
    const QString told = QStringLiteral("Undo: Port, ") + QString::number(before);
    QTRY_COMPARE(heardNotifications(), QStringList{told});
    QCoreApplication::processEvents();
    const QList<ScreenReader::Event> &events = ScreenReader::events();
    int toldAt = -1;
    for (int i = 0; i < events.size(); ++i) {
        if (events.at(i).role == QAccessible::Notification && events.at(i).name == told)
            toldAt = i;
    }
    for (int i = toldAt + 1; i < events.size(); ++i)
        QVERIFY2(events.at(i).type != QAccessible::Focus,
                 qPrintable(
                     QStringLiteral("focus on %1 after the notification").arg(events.at(i).name)));
}

void TestEditorReader::stepOnAnotherPageFocusesItsField_data()
{
    QTest::addColumn<bool>("redo");
    QTest::newRow("undo") << false;
    QTest::newRow("redo") << true;
}

// A step that brings back another page while the keyboard is on a field moves the keyboard
// straight to the page shown: no stop on the way takes it, which a reader would speak.
void TestEditorReader::stepOnAnotherPageFocusesItsField()
{
    QFETCH(bool, redo);
    EditorWindow host;
    QVERIFY(host.Show(ownProfile(), MarkerProtocolData));
    auto *name = host.f.Child<QLineEdit>("ledName");
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name, QStringLiteral("X"));
    if (redo)
        Key(Qt::Key_Z, Qt::ControlModifier);
    host.f.editor.SelectMarker(MarkerStart);
    host.f.editor.FocusFirstField();
    QVERIFY(Focus() && !name->isVisible());

    QSignalSpy moves(qApp, &QApplication::focusChanged);
    Key(redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), redo ? QStringLiteral("X") : QStringLiteral("Scale 1"));
    QCoreApplication::processEvents();
    QList<QWidget *> focused;
    for (const QList<QVariant> &move : qAsConst(moves))
        focused.append(move.at(1).value<QWidget *>());
    QCOMPARE(focused, QList<QWidget *>{name});
    QCOMPARE(Focus(), name);
}

void TestEditorReader::firstFieldIsFocusedFirst_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("name");
    QTest::newRow("own profile, no name yet") << 0 << true << QString();
    QTest::newRow("own profile with a name") << 0 << true << QStringLiteral("Scale 1");
    QTest::newRow("own traffic-light profile") << 2 << true << QString();
    QTest::newRow("profile based on a built-in one") << 0 << false << QStringLiteral("Built in");
}

// Arriving in the editor, a reader hears of the first field as focused before any other event
// about it: one that tells of its caret first makes Orca drop the focus and say nothing.
void TestEditorReader::firstFieldIsFocusedFirst()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, own);
    QFETCH(QString, name);
    Protocol profile(deviceClass, deviceClass == 2);
    profile.ownProtocol = own;
    profile.SetValue(name, FieldName);
    EditorWindow host;
    QVERIFY(host.Show(Protocol(0, false), MarkerProtocolData));
    host.f.editor.FocusFirstField();
    QWidget *first = Focus();
    QVERIFY(first);
    // Elsewhere in the window, as on the welcome page.
    host.window.setFocus();

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    // As the window hands a profile to the editor and opens it.
    host.f.Show(profile, MarkerProtocolData);
    host.f.editor.FocusFirstField();
    QCOMPARE(Focus(), first);
    QCoreApplication::processEvents();
    QList<QAccessible::Event> about;
    for (const ScreenReader::Event &event : ScreenReader::events()) {
        if (event.object == first)
            about.append(event.type);
    }
    QVERIFY(!about.isEmpty());
    QCOMPARE(about.first(), QAccessible::Focus);
}

QTEST_MAIN(TestEditorReader)
#include "tst_editorreader.moc"
