#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "support/accessibleeventlog.h"
#include "support/screenreaderthere.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/accessible/accessiblemessage.h"
#include "ui/menupopup.h"

namespace {

QWidget *Focus()
{
    return QApplication::focusWidget();
}

// The text as Orca reads it: run by run of its attributes (the language of each), from the
// start to the character count.
QString ReadByRuns(QAccessibleTextInterface *text)
{
    QString read;
    const int count = text->characterCount();
    int offset = 0;
    int lastEnd = 0;
    while (offset < count) {
        int start = 0;
        int end = 0;
        text->attributes(offset, &start, &end);
        lastEnd = end;
        offset = qMax(end, offset + 1);
    }
    // Runs of one language join; the text read ends where the last run ends.
    read = text->text(0, qMin(lastEnd, count));
    return read;
}

// Shows a form with one labelled widget and gives it the keyboard.
bool ShowWithFocus(QWidget &form, QWidget *field)
{
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    field->setFocus(Qt::TabFocusReason);
    return Focus() == field;
}

// The focus events of menu items as a reader's bridge passes them on: a bridge drops the
// events of interfaces that are no longer valid.
struct HeardItems
{
    static QStringList &Valid()
    {
        static QStringList names;
        return names;
    }
    static void Record(QAccessibleEvent *event)
    {
        if (event->type() != QAccessible::Focus)
            return;
        QAccessibleInterface *about = event->accessibleInterface();
        if (about && about->isValid() && about->role() == QAccessible::MenuItem)
            Valid().append(about->text(QAccessible::Name));
    }
};

} // namespace

class TestScreenReaderReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comboReadsValue();
    void comboChangeByKeys_data();
    void comboChangeByKeys();
    void editableComboKeepsItsEdit();
    void textReadToEnd_data();
    void textReadToEnd();
    void lineEditStillEdits();
    void menuReadsEveryTime();
};

void TestScreenReaderReads::initTestCase()
{
    InstallAccessibleFactories();
}

void TestScreenReaderReads::comboReadsValue()
{
    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *combo = new QComboBox;
    combo->addItems({"4800", "9600", "19200"});
    combo->setCurrentIndex(1);
    layout->addRow(QStringLiteral("Transmision speed [bps]:"), combo);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(accessible);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY2(text, "a reader takes a combo's value from its text");
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("9600"));
    QCOMPARE(ReadByRuns(text), QStringLiteral("9600"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("9600"));
}

void TestScreenReaderReads::comboChangeByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("down") << int(Qt::Key_Down) << QStringList{"19200"};
    QTest::newRow("up") << int(Qt::Key_Up) << QStringList{"4800"};
    QTest::newRow("end") << int(Qt::Key_End) << QStringList{"38400"};
}

void TestScreenReaderReads::comboChangeByKeys()
{
    if (!AccessibleEventLog::Available())
        QSKIP("Qt's private headers are needed to hear the events");
    QFETCH(int, key);
    QFETCH(QStringList, heard);

    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *combo = new QComboBox;
    combo->addItems({"4800", "9600", "19200", "38400"});
    combo->setCurrentIndex(1);
    layout->addRow(QStringLiteral("Speed:"), combo);
    QVERIFY(ShowWithFocus(form, combo));

    AccessibleEventLog log;
    QTest::keyClick(Focus(), Qt::Key(key));
    QCOMPARE(combo->currentText(), heard.last());
    QCOMPARE(log.Names(QAccessible::Focus), heard);

    // The entry spoken is the combo's current one, and the combo's text says the same.
    for (const AccessibleEventLog::Entry &entry : log.All()) {
        if (entry.type == QAccessible::Focus)
            QCOMPARE(entry.role, QAccessible::ListItem);
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(combo);
    QAccessibleInterface *entry =
        accessible->child(accessible->childCount() - combo->count() + combo->currentIndex());
    QVERIFY(entry);
    QCOMPARE(entry->text(QAccessible::Name), heard.last());
    QVERIFY(entry->state().focused && entry->state().selected);
    QCOMPARE(entry->parent(), accessible);
    QCOMPARE(accessible->indexOfChild(entry), accessible->childCount() - 4 + combo->currentIndex());
    QAccessibleTextInterface *text = accessible->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), heard.last());
}

void TestScreenReaderReads::editableComboKeepsItsEdit()
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"192.168.0.11", "10.0.0.2"});
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&combo);
    QVERIFY(accessible);
    // A reader reads an editable combo through its line edit.
    QCOMPARE(accessible->childCount(), 2);
    QCOMPARE(accessible->child(1)->object(), combo.lineEdit());
    QVERIFY(!accessible->textInterface());
    QAccessibleTextInterface *text = accessible->child(1)->textInterface();
    QVERIFY(text);
    QCOMPARE(ReadByRuns(text), QStringLiteral("192.168.0.11"));
}

void TestScreenReaderReads::textReadToEnd_data()
{
    QTest::addColumn<QString>("shown");

    QTest::newRow("name") << QStringLiteral("AMCS GROUP");
    QTest::newRow("address") << QStringLiteral("192.168.0.11");
    QTest::newRow("one character") << QStringLiteral("E");
    QTest::newRow("empty") << QString();
}

void TestScreenReaderReads::textReadToEnd()
{
    QFETCH(QString, shown);

    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *edit = new QLineEdit(shown);
    layout->addRow(QStringLiteral("Name:"), edit);
    auto *message = new QLabel(shown.isEmpty() ? QString() : shown + QStringLiteral("\nError"));
    AccessibleMessage::Mark(message);
    layout->addRow(message);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().editable);
    QCOMPARE(ReadByRuns(accessible->textInterface()), shown);
    QCOMPARE(accessible->text(QAccessible::Value), shown);

    QAccessibleInterface *lines = QAccessible::queryAccessibleInterface(message);
    QVERIFY(lines && lines->textInterface());
    QCOMPARE(ReadByRuns(lines->textInterface()), message->text());
}

void TestScreenReaderReads::lineEditStillEdits()
{
    QWidget form;
    auto *layout = new QFormLayout(&form);
    auto *edit = new QLineEdit(QStringLiteral("AMCS"));
    layout->addRow(QStringLiteral("Name:"), edit);
    QVERIFY(ShowWithFocus(form, edit));
    QTest::keyClick(Focus(), Qt::Key_End);
    QTest::keyClicks(Focus(), QStringLiteral(" GROUP"));

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QAccessibleTextInterface *text = accessible->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("AMCS GROUP"));
    QCOMPARE(text->cursorPosition(), 10);
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(9, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("AMCS GROUP"));
    QCOMPARE(end, 10);
    QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("AMCS"));

    QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 10);

    // A reader's own edits reach the field.
    accessible->editableTextInterface()->replaceText(0, 4, QStringLiteral("TELVA"));
    QCOMPARE(edit->text(), QStringLiteral("TELVA GROUP"));
    edit->setReadOnly(true);
    accessible->editableTextInterface()->insertText(0, QStringLiteral("x"));
    QCOMPARE(edit->text(), QStringLiteral("TELVA GROUP"));
    QVERIFY(accessible->state().readOnly);

    // A password is not read.
    edit->setEchoMode(QLineEdit::Password);
    QCOMPARE(text->text(0, text->characterCount()), QString());
    QVERIFY(accessible->state().passwordEdit);
}

void TestScreenReaderReads::menuReadsEveryTime()
{
    if (!AccessibleEventLog::Available())
        QSKIP("Qt's private headers are needed to hear the events");
    // The window's actions go into a new menu at each opening, as the title bar's menus do.
    QWidget window;
    QAction open(QStringLiteral("Open"));
    QAction save(QStringLiteral("Save"));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    SetScreenReaderThere(true);
    QAccessible::installUpdateHandler(&HeardItems::Record);
    for (int opening = 0; opening < 3; ++opening) {
        HeardItems::Valid().clear();
        MenuPopup menu(&window);
        menu.addAction(&open);
        menu.addAction(&save);
        QTimer::singleShot(0, &menu, [&menu] {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        menu.Exec(window.mapToGlobal(QPoint(0, 0)));
        QCOMPARE(HeardItems::Valid(), (QStringList{"Open", "Save"}));
    }
    QAccessible::installUpdateHandler(nullptr);
    SetScreenReaderThere(false);
}

QTEST_MAIN(TestScreenReaderReads)
#include "tst_screenreaderreads.moc"
