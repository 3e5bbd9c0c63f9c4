#include "windowmainfixture.h"

#include "editor/undoannouncement.h"
#include "model/protocolfield.h"
#include "support/focuskeys.h"
#include "support/screenreader.h"
#include "ui/widgetbytepicker.h"

// What a screen reader hears of an undo and a redo in the real window, driven by keys: one
// notification a step, with the value the field now shows, in one toast however many steps
// follow; and nothing of the text a number field selects on arrival.
class TestUndoAnnouncement : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void oneAnnouncementAStep_data();
    void oneAnnouncementAStep();
    void emptiedFieldIsSaidEmpty();
    void numberFieldArrivesQuietly_data();
    void numberFieldArrivesQuietly();

private:
    // The window on the editor page of an own profile, the keyboard in the field, a reader
    // listening.
    QWidget *FocusField(WindowMain &window, int m, const char *name);
};

namespace {

// The notifications a reader spoke so far, oldest first: Orca speaks one whenever a
// notification starts showing.
QStringList Heard()
{
    QStringList texts;
    for (const ScreenReader::Event &event : ScreenReader::events()) {
        if (event.role == QAccessible::Notification && event.type == QAccessible::ObjectShow)
            texts.append(event.name);
    }
    return texts;
}

// The text-selection events about field or anything inside it that a reader speaks: those
// about an object with a text to read the selection from.
QStringList SelectionsAbout(QWidget *field)
{
    QStringList heard;
    for (const ScreenReader::Event &event : ScreenReader::events()) {
        QObject *about = event.object;
        if (event.type != QAccessible::TextSelectionChanged || !about || !about->isWidgetType())
            continue;
        if (about != field && !field->isAncestorOf(static_cast<QWidget *>(about)))
            continue;
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(about);
        if (read && read->textInterface())
            heard.append(about->objectName() + QLatin1Char(' ') + event.name);
    }
    return heard;
}

// The toasts of the window that tell of a step.
QStringList StepToasts(WindowMain &window)
{
    QStringList steps;
    for (const QString &text : ToastTexts(window)) {
        if (text.startsWith(QLatin1String("Undo: ")) || text.startsWith(QLatin1String("Redo: ")))
            steps.append(text);
    }
    return steps;
}

} // namespace

QWidget *TestUndoAnnouncement::FocusField(WindowMain &window, int m, const char *name)
{
    LoadOwnProfile(window, ProfilePath(QStringLiteral("steps.zepdx3")));
    window.show();
    if (!Activate(window))
        return nullptr;
    Editor(window)->SelectMarker(m);
    auto *field = Child<QWidget>(Editor(window), name);
    field->setFocus(Qt::TabFocusReason);
    return Focus() == field || field->isAncestorOf(Focus()) ? field : nullptr;
}

void TestUndoAnnouncement::oneAnnouncementAStep_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");

    QTest::newRow("port, a number") << int(MarkerProtocolData) << "sbxLanPort"
                                    << "Port";
    QTest::newRow("name, a text") << int(MarkerProtocolData) << "ledName"
                                  << "Name";
    QTest::newRow("start byte, a byte value") << int(MarkerStart) << "wbpStartByte"
                                              << "First byte";
}

// Each undo and redo is told once, with what the field shows after it, and the steps share one
// toast: a new one replaces the text of the one shown.
void TestUndoAnnouncement::oneAnnouncementAStep()
{
    QFETCH(int, marker);
    QFETCH(QString, field);
    QFETCH(QString, label);
    WindowMain window(TestStore());
    QWidget *edit = FocusField(window, marker, qPrintable(field));
    QVERIFY(edit);
    const auto shown = [edit] { return UndoAnnouncement::Shown(edit); };
    const QString before = shown();
    if (field == QLatin1String("ledName"))
        QTest::keyClicks(Focus(), QStringLiteral("X"));
    else
        Key(Qt::Key_Up);
    const QString after = shown();
    QVERIFY(after != before);

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    QStringList told;
    for (const QString &step :
         {QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Undo")}) {
        Key(Qt::Key_Z, step == QLatin1String("Undo") ? Qt::ControlModifier
                                                     : Qt::ControlModifier | Qt::ShiftModifier);
        told.append(QStringLiteral("%1: %2, %3")
                        .arg(step, label, step == QLatin1String("Undo") ? before : after));
        QTRY_COMPARE(Heard(), told);
        QCOMPARE(StepToasts(window), QStringList{told.last()});
    }
    // What the reader heard of the field while it was set is its value, not its selection.
    QVERIFY2(SelectionsAbout(edit).isEmpty(), qPrintable(SelectionsAbout(edit).join(", ")));
}

// An undo that empties a field says so: "empty", not a name without a value.
void TestUndoAnnouncement::emptiedFieldIsSaidEmpty()
{
    WindowMain window(TestStore());
    auto *name = qobject_cast<QLineEdit *>(FocusField(window, MarkerProtocolData, "ledName"));
    QVERIFY(name);
    QVERIFY(name->text().isEmpty());
    QTest::keyClicks(name, QStringLiteral("Scale 1"));
    Key(Qt::Key_Return);

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    Key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(name->text().isEmpty());
    QTRY_COMPARE(Heard(), QStringList{QStringLiteral("Undo: Name, empty")});
}

void TestUndoAnnouncement::numberFieldArrivesQuietly_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("field");

    QTest::newRow("port") << int(MarkerProtocolData) << "cbxLanProtocol"
                          << "sbxLanPort";
    QTest::newRow("byte value") << int(MarkerStart) << "sbxStartByteLength"
                                << "wbpStartByte";
}

// Tab into a number field and on: the field selects its text on arrival and drops the
// selection on leaving, as a plain spin box does, and a reader hears neither.
void TestUndoAnnouncement::numberFieldArrivesQuietly()
{
    QFETCH(int, marker);
    QFETCH(QString, before);
    QFETCH(QString, field);
    WindowMain window(TestStore());
    QVERIFY(FocusField(window, marker, qPrintable(before)));
    auto *number = Child<QWidget>(Editor(window), qPrintable(field));

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    Key(Qt::Key_Tab);
    QVERIFY(number->isAncestorOf(Focus()) || Focus() == number);
    auto *spin = qobject_cast<QAbstractSpinBox *>(Focus());
    QVERIFY(spin);
    auto *text = spin->findChild<QLineEdit *>();
    QVERIFY(text && text->hasSelectedText());
    Key(Qt::Key_Tab);
    QVERIFY(!text->hasSelectedText());
    QVERIFY2(SelectionsAbout(number).isEmpty(), qPrintable(SelectionsAbout(number).join(", ")));
    // The field itself was heard arriving.
    QVERIFY(ScreenReader::Count(QAccessible::Focus, spin) >= 1);
}

QTEST_MAIN(TestUndoAnnouncement)
#include "tst_undoannouncement.moc"
