#include <QTest>

#include "dialogs/dialognewprotocol.h"
#include "dialogs/dialogquestion.h"
#include "support/screenreader.h"
#include "ui/overlaycomponent.h"
#include "ui/toolbuttonmenu.h"

#include "dialoghost.h"

namespace {

// The element below accessible that offers its text to be read by lines.
QAccessibleTextInterface *TextBelow(QAccessibleInterface *accessible, const QString &text)
{
    if (!accessible)
        return nullptr;
    QAccessibleTextInterface *found = accessible->textInterface();
    if (found && found->text(0, found->characterCount()) == text)
        return found;
    for (int i = 0; i < accessible->childCount(); ++i) {
        if (QAccessibleTextInterface *inChild = TextBelow(accessible->child(i), text))
            return inChild;
    }
    return nullptr;
}

// The lines of a text, as a reader walks it from the first.
QStringList Lines(QAccessibleTextInterface *text)
{
    QStringList lines;
    int offset = 0;
    while (offset < text->characterCount() && lines.size() < 100) {
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        if (end <= offset)
            break;
        lines.append(line.trimmed());
        offset = end;
    }
    return lines;
}

bool Checked(QObject *object)
{
    return ScreenReader::Of(object)->state().checked;
}

} // namespace

// The dialogs as a screen reader reads them: questions with their message, the choice of the
// welcome page.
class TestDialogReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void questionReadsItsMessage();
    void welcomeSaysWhichList();
};

void TestDialogReader::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
}

// "Protocol error" opens as a dialog that says so, with its message as description and its
// list of errors readable line by line.
void TestDialogReader::questionReadsItsMessage()
{
    const QString message = QStringLiteral(
        "Profile contains errors:\n- Required bytes can't share a byte with other parts,\n"
        "- Result bytes are outside the frame.");
    DialogHost host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ScreenReader reader;
    auto *question = new DialogQuestion(nullptr, message, QStringLiteral("OK"), 2, QString());
    QVERIFY(OverlayComponent::Show(&host, question, true, QStringLiteral("Protocol error")));
    QTRY_VERIFY(host.Overlay()->IsOpen());

    QAccessibleInterface *dialog = ScreenReader::Of(host.Overlay());
    QVERIFY(dialog->role() == QAccessible::Dialog || dialog->role() == QAccessible::AlertMessage);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Protocol error"));
    QCOMPARE(dialog->text(QAccessible::Description), message);
    QAccessibleTextInterface *text = TextBelow(dialog, message);
    QVERIFY(text);
    QCOMPARE(Lines(text), message.split(QLatin1Char('\n')));
    if (ScreenReader::Listens())
        QCOMPARE(ScreenReader::Count(QAccessible::DialogStart, host.Overlay()), 1);
    question->Positive();
}

// The two lists of the welcome page read as a checked pair: which one is shown, and a change
// when the user picks the other.
void TestDialogReader::welcomeSaysWhichList()
{
    DialogNewProtocol welcome;
    welcome.resize(800, 500);
    welcome.show();
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    auto *predefined = welcome.findChild<ToolButtonMenu *>(QStringLiteral("btnPredefined"));
    auto *create = welcome.findChild<ToolButtonMenu *>(QStringLiteral("btnCreate"));
    for (ToolButtonMenu *button : {predefined, create}) {
        QAccessibleInterface *accessible = ScreenReader::Of(button);
        QVERIFY(accessible->role() == QAccessible::RadioButton
                || accessible->role() == QAccessible::PageTab);
        QVERIFY(accessible->state().checkable);
        QCOMPARE(accessible->text(QAccessible::Name), button->text());
    }
    QVERIFY(Checked(predefined));
    QVERIFY(!Checked(create));

    ScreenReader reader;
    QTest::mouseClick(create, Qt::LeftButton);
    QVERIFY(Checked(create));
    QVERIFY(!Checked(predefined));
    if (ScreenReader::Listens()) {
        QCOMPARE(ScreenReader::Count(QAccessible::StateChanged, create), 1);
        QCOMPARE(ScreenReader::Count(QAccessible::StateChanged, predefined), 1);
    }
}

QTEST_MAIN(TestDialogReader)
#include "tst_dialogreader.moc"
