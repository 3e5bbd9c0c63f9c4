#include "recoveryfixture.h"

#include <QAccessible>
#include <QTreeWidget>

#include "dialogs/recoverychoice.h"
#include "model/predefinedprofiles.h"
#include "support/accessibleeventlog.h"

namespace {

const QStringList Names = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
const QDateTime FirstKept(QDate(2026, 12, 24), QTime(9, 0), Qt::LocalTime);

// The recovery file of the orphan of that name.
QString OrphanFile(const QString &name)
{
    return QDir(Platform::recoveryFolder()).filePath(name + RecoveryStore::FileSuffix);
}

// An orphan of a profile named name, of its file name.zepdx3 (none for an empty folder),
// kept a minute after the one before: the list shows the last first.
bool WriteNamedOrphan(int n, const QString &name, const QString &folder)
{
    const QString file = folder.isEmpty() ? QString()
                                          : folder + QLatin1Char('/') + name + ".zepdx3";
    QString profile = name;
    profile[0] = profile.at(0).toUpper();
    return WriteOrphan(name, KeptRecord(profile, file, QString(), FirstKept.addSecs(60 * n)));
}

void Key(int key)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}

QString FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QTreeWidget *List(RecoveryChoice *choice)
{
    return Child<QTreeWidget>(choice, "lstRecovery");
}

QString CurrentProfile(RecoveryChoice *choice)
{
    const QTreeWidgetItem *current = List(choice)->currentItem();
    return current ? current->text(0) : QString();
}

} // namespace

// The list that the start shows for several recovery files, as its user meets it by keys and
// by a screen reader: what each row says, which button Enter presses, and what each Discard
// takes away.
class TestRecoveryList : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { CleanStart(); }
    void rowsNameTheProfileAndItsFile();
    void enterPressesTheButtonThatLooksDefault();
    void discardAllAsksOnce_data();
    void discardAllAsksOnce();
    void discardedRowIsNotRecovered_data();
    void discardedRowIsNotRecovered();
    void readerHearsTheCurrentRow();

private:
    // Starts a window on three orphans (of files in m_dir, or never saved) and runs keys in
    // their list; the window is handed back on the page the answer left.
    void AnswerList(WindowMain &window, const std::function<void(RecoveryChoice *)> &keys,
                    bool saved = true);
};

void TestRecoveryList::AnswerList(WindowMain &window,
                                  const std::function<void(RecoveryChoice *)> &keys, bool saved)
{
    for (int n = 0; n < Names.size(); ++n)
        QVERIFY(WriteNamedOrphan(n, Names.at(n), saved ? m_dir.path() : QString()));
    bool asked = false;
    AnswerNext<RecoveryChoice>(&window, [&asked, keys](RecoveryChoice *choice) {
        asked = true;
        // A failed check leaves no question open behind it.
        const auto closed = qScopeGuard([choice] {
            if (!choice->IsFinished())
                choice->Neutral();
        });
        QCOMPARE(QApplication::focusWidget(), List(choice));
        keys(choice);
    });
    StartWindow(window);
    QTRY_VERIFY_WITH_TIMEOUT(asked, LongWaitMs);
    QTRY_VERIFY(!window.IsBusy());
    window.Recovery().Store().WaitForWrites();
}

void TestRecoveryList::rowsNameTheProfileAndItsFile()
{
    // Newest first: a profile renamed but never saved, one that was never named, one of a file.
    QVERIFY(WriteOrphan(QStringLiteral("file"),
                        KeptRecord(QStringLiteral("Shop"), ProfilePath("shop.zepdx3"), QString(),
                                   FirstKept)));
    QVERIFY(WriteOrphan(QStringLiteral("unnamed"),
                        KeptRecord(QString(), QString(), PredefinedProfiles::At(0).first,
                                   FirstKept.addSecs(60))));
    QVERIFY(WriteOrphan(QStringLiteral("renamed"),
                        KeptRecord(QStringLiteral("STEADYTYPI"), QString(),
                                   PredefinedProfiles::At(0).first, FirstKept.addSecs(120))));
    WindowMain window(TestStore());
    QStringList rows;
    AnswerNext<RecoveryChoice>(&window, [&rows](RecoveryChoice *choice) {
        const QTreeWidget *list = List(choice);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.append(list->topLevelItem(row)->text(0) + QStringLiteral(" | ")
                        + list->topLevelItem(row)->text(1));
        QTest::mouseClick(Child<QPushButton>(choice, "btnLater"), Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_VERIFY_WITH_TIMEOUT(!rows.isEmpty(), LongWaitMs);
    QCOMPARE(rows, QStringList({QStringLiteral("STEADYTYPI | not saved"),
                                QStringLiteral("New profile | not saved"),
                                QStringLiteral("Shop | shop.zepdx3")}));
}

void TestRecoveryList::enterPressesTheButtonThatLooksDefault()
{
    WindowMain window(TestStore());
    QStringList looks;
    const auto defaultLook = [](RecoveryChoice *choice) {
        QStringList names;
        for (const QPushButton *button : choice->findChildren<QPushButton *>()) {
            if (button->property("DefaultAction").toBool())
                names.append(button->objectName());
        }
        return names.join(QLatin1Char(','));
    };
    int rowsAfterEnter = -1;
    AnswerList(window, [&](RecoveryChoice *choice) {
        // In the list, Enter recovers: Recover looks the default.
        looks.append(defaultLook(choice));
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("btnDiscard"));
        looks.append(defaultLook(choice));
        // On Discard, Enter discards the current row, and nothing is recovered.
        Key(Qt::Key_Return);
        rowsAfterEnter = List(choice)->topLevelItemCount();
        looks.append(defaultLook(choice));
        Key(Qt::Key_Backtab);
        Key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), List(choice));
        looks.append(defaultLook(choice));
        Key(Qt::Key_Escape);
    });
    QCOMPARE(looks, QStringList({QStringLiteral("btnRecover"), QStringLiteral("btnDiscard"),
                                 QStringLiteral("btnDiscard"), QStringLiteral("btnRecover")}));
    QCOMPARE(rowsAfterEnter, 2);
    QCOMPARE(Page(window), 0);
    QCOMPARE(RecoveryFiles().size(), 2);
}

void TestRecoveryList::discardAllAsksOnce_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("discarded");

    QTest::newRow("Discard all") << "btnPositive" << true;
    QTest::newRow("Cancel keeps them") << "btnNegative" << false;
    QTest::newRow("Escape keeps them") << "escape" << false;
}

void TestRecoveryList::discardAllAsksOnce()
{
    QFETCH(QString, answer);
    QFETCH(bool, discarded);
    if (discarded) {
        // The log tells which files went.
        for (const QString &name : Names)
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression(
                    QStringLiteral("^Discarding the unsaved changes of %1 kept in .*%2$")
                        .arg(QRegularExpression::escape(name + ".zepdx3"),
                             QRegularExpression::escape(QFileInfo(OrphanFile(name)).fileName()))));
    }
    WindowMain window(TestStore());
    QStringList asked;
    int rowsAfter = -1;
    QString focusAfter;
    AnswerList(window, [&](RecoveryChoice *choice) {
        // Tab Tab Tab Space: from the list to Discard all, which asks first.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("btnDiscardAll"));
        AnswerOverList(choice, [&asked, answer](DialogQuestion *question) {
            asked.append(Child<QLabel>(question, "label")->text());
            if (answer == QLatin1String("escape"))
                Key(Qt::Key_Escape);
            else
                QTest::mouseClick(Child<QPushButton>(question, qPrintable(answer)), Qt::LeftButton);
        });
        Key(Qt::Key_Space);
        QVERIFY(!asked.isEmpty());
        if (choice->IsFinished())
            return;
        rowsAfter = List(choice)->topLevelItemCount();
        // Back where it was once the question has faded out.
        if (!QTest::qWaitFor([] { return FocusName() == QLatin1String("btnDiscardAll"); }))
            qWarning("The keyboard did not come back to Discard all");
        focusAfter = FocusName();
        QTest::mouseClick(Child<QPushButton>(choice, "btnLater"), Qt::LeftButton);
    });
    QCOMPARE(asked,
             QStringList{QStringLiteral("Discard 3 unsaved copies? This cannot be undone.")});
    QCOMPARE(RecoveryFiles().size(), discarded ? 0 : 3);
    if (!discarded) {
        QCOMPARE(rowsAfter, 3);
        QCOMPARE(focusAfter, QStringLiteral("btnDiscardAll"));
    }
    QCOMPARE(Page(window), 0);
}

void TestRecoveryList::discardedRowIsNotRecovered_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("byButtons");

    QTest::newRow("the first row by Delete, then Return") << 0 << false;
    QTest::newRow("the second row by Delete, then Return") << 1 << false;
    QTest::newRow("the first row by Discard, then Recover") << 0 << true;
    QTest::newRow("the second row by Discard, then Recover") << 1 << true;
    QTest::newRow("the last row by Discard, then Recover") << 2 << true;
}

void TestRecoveryList::discardedRowIsNotRecovered()
{
    QFETCH(int, row);
    QFETCH(bool, byButtons);
    WindowMain window(TestStore());
    QString gone, chosen;
    AnswerList(window, [&](RecoveryChoice *choice) {
        for (int n = 0; n < row; ++n)
            Key(Qt::Key_Down);
        gone = CurrentProfile(choice);
        if (byButtons)
            QTest::mouseClick(Child<QPushButton>(choice, "btnDiscard"), Qt::LeftButton);
        else
            Key(Qt::Key_Delete);
        QCOMPARE(List(choice)->topLevelItemCount(), 2);
        // The row that takes the discarded one's place is the one recovered.
        chosen = CurrentProfile(choice);
        if (byButtons)
            QTest::mouseClick(Child<QPushButton>(choice, "btnRecover"), Qt::LeftButton);
        else
            Key(Qt::Key_Return);
    });
    QVERIFY(!gone.isEmpty());
    QVERIFY(!chosen.isEmpty() && chosen != gone);
    QCOMPARE(Page(window), 1);
    QCOMPARE(Editor(window)->protocol.commonData.name, chosen);
    // The discarded copy is gone; the one neither discarded nor recovered is kept.
    QVERIFY(!QFile::exists(OrphanFile(gone.toLower())));
    for (const QString &name : Names) {
        if (name != gone.toLower() && name != chosen.toLower())
            QVERIFY2(QFile::exists(OrphanFile(name)), qPrintable(name));
    }
}

void TestRecoveryList::readerHearsTheCurrentRow()
{
    if (!AccessibleEventLog::Available())
        QSKIP("needs Qt's private headers to hear the events");
    AccessibleEventLog log;
    const auto focusNames = [&log] { return log.Names(QAccessible::Focus); };
    const QString three =
        QStringLiteral("Profile: Three, File: three.zepdx3, Kept: 12/24/2026 9:02 AM");
    const QString two = QStringLiteral("Profile: Two, File: two.zepdx3, Kept: 12/24/2026 9:01 AM");
    const QString one = QStringLiteral("Profile: One, File: one.zepdx3, Kept: 12/24/2026 9:00 AM");
    const QString discarded =
        QStringLiteral("The unsaved changes of two.zepdx3 from 12/24/2026 9:01 AM were discarded.");
    WindowMain window(TestStore());
    QStringList arrival, moved, told, after;
    QString onDiscard;
    AnswerList(window, [&](RecoveryChoice *) {
        // On arrival: the row that Recover and Discard act on.
        QVERIFY(QTest::qWaitFor([&] { return focusNames().contains(three); }));
        arrival = focusNames();
        log.Clear();
        Key(Qt::Key_Down);
        QVERIFY(QTest::qWaitFor([&] { return focusNames().contains(two); }));
        moved = focusNames();
        log.Clear();
        // What a Discard removed is said, and the row that takes its place.
        Key(Qt::Key_Delete);
        QVERIFY(QTest::qWaitFor([&] { return log.Names(QAccessible::Alert).contains(discarded); }));
        QVERIFY(QTest::qWaitFor([&] { return focusNames().contains(one); }));
        told = log.Names(QAccessible::Alert);
        after = focusNames();
        // Tabbed to, Discard says which row it would take.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("btnDiscard"));
        onDiscard = QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                        ->text(QAccessible::Description);
        Key(Qt::Key_Escape);
    });
    QVERIFY2(arrival.contains(three), qPrintable(arrival.join(QLatin1Char('\n'))));
    QVERIFY2(moved.contains(two), qPrintable(moved.join(QLatin1Char('\n'))));
    QVERIFY2(told.contains(discarded), qPrintable(told.join(QLatin1Char('\n'))));
    QVERIFY2(after.contains(one), qPrintable(after.join(QLatin1Char('\n'))));
    QCOMPARE(onDiscard, one);
    QVERIFY(!QFile::exists(OrphanFile(QStringLiteral("two"))));
}

QTEST_MAIN(TestRecoveryList)
#include "tst_recoverylist.moc"
