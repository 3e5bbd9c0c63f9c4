/*
 * Leaves recovery files behind, starts a window on them and checks the question shown, the page
 * reached and the files that remain. The leftovers come from a window destroyed with unsaved edits
 * or from records written straight into the recovery folder. In each test the handler that answers
 * the question is set up before the window starts, because the question comes during the start;
 * its captured text and flags are checked once the window has settled. Page 0 is expected when
 * nothing was recovered, page 1 when a profile was opened in the editor.
 */
#include "recoveryfixture.h"

#include <QLockFile>
#include <QTreeWidget>

#include "dialogs/recoverychoice.h"
#include "model/predefinedprofiles.h"

namespace {

// An unreadable or missing file gives an empty array, the same as an empty file, so a comparison
// of two results shows a change of content but not why a read failed.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The start's question about the unsaved changes that copies left behind: what it says, and
// what each of its answers does with the recovery files.
class TestRecoveryQuestion : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    // Qt Test runs this before each test function and again for each data row. The exact counts of
    // recovery files below rely on no row seeing what the one before it left.
    void init() { CleanStart(); }
    void laterKeepsAndDiscardRemoves_data();
    void laterKeepsAndDiscardRemoves();
    void questionNamesTheFileAndTheWholeYear_data();
    void questionNamesTheFileAndTheWholeYear();
    void changedFileIsToldAndAskedBeforeTheSave_data();
    void changedFileIsToldAndAskedBeforeTheSave();
    void recoveredChangesGoToAFileOfTheirOwn();
    void severalFilesInOneQuestion_data();
    void severalFilesInOneQuestion();
    void fileHeldByAnotherComputerIsMentioned();
};

void TestRecoveryQuestion::laterKeepsAndDiscardRemoves_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Later") << "btnNeutral" << true;
    QTest::newRow("Discard") << "btnNegative" << false;
    // Not an object name like the other two: the test turns this word into a click on the
    // overlay's own close button, which has to keep the file just as Later does.
    QTest::newRow("the question's close button") << "close" << true;
}

// The first window lives in an inner scope, so that it is destroyed, and its edit kept, before the
// second one looks for leftovers. With both alive at once there would be no ended copy to ask
// about.
void TestRecoveryQuestion::laterKeepsAndDiscardRemoves()
{
    QFETCH(QString, button);
    QFETCH(bool, kept);
    {
        // A copy that ends without a clean close: its destruction keeps the unsaved edit.
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, ProfilePath(QStringLiteral("later.zepdx3")));
        ChangeName(window, QStringLiteral("Left behind"));
    }
    QCOMPARE(RecoveryFiles().size(), 1);

    WindowMain window(TestStore());
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        asked = true;
        // The close button is looked up from the overlay and not from the question, which holds
        // only the answer buttons.
        QWidget *host = window.GetOverlayComponent()->Overlay();
        QTest::mouseClick(button == QLatin1String("close")
                              ? Child<QAbstractButton>(host, "btnClose")
                              : Child<QAbstractButton>(question, qPrintable(button)),
                          Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_VERIFY(asked);
    QTRY_VERIFY(!window.IsBusy());
    // None of the three answers may open the profile: the window stays on its first page and,
    // checked last, is not marked as modified.
    QCOMPARE(Page(window), 0);
    QCOMPARE(RecoveryFiles().size(), kept ? 1 : 0);
    QVERIFY(!window.isWindowModified());
}

// Each row gives a record (own name, file, base) and the text the question must show for it. The
// file wins over the own name, the own name over the base, and with none of them it is a new
// profile. So own "Its own name" with shop.zepdx3 must show shop.zepdx3, and without a file "Its
// own name (not saved)". The absent column holds the name that must lose.
void TestRecoveryQuestion::questionNamesTheFileAndTheWholeYear_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("own"); // the copy's own Name field
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("absent");
    QTest::addColumn<QString>("when");
    const QString base = PredefinedProfiles::At(0).first;
    const QString own = QStringLiteral("Its own name");
    const QString english = QStringLiteral("3/4/2026 3:07 PM");
    const QString none;
    const QString shop = QStringLiteral("/profiles/shop.zepdx3");
    const QString polish = QStringLiteral("actionPolish");
    QTest::newRow("English, a file")
        << none << none << own << shop << none << QStringLiteral("shop.zepdx3") << own << english;
    QTest::newRow("English, a new profile")
        << none << none << none << none << none << QStringLiteral("New profile (not saved)") << base
        << english;
    QTest::newRow("English, a built-in profile renamed")
        << none << none << own << none << base << QStringLiteral("Its own name (not saved)") << base
        << english;
    // With no base and no file the own name still counts: falling back to "New profile" here would
    // hide the only name the user gave.
    QTest::newRow("English, an own profile never saved")
        << none << none << QStringLiteral("STEADYTYPI") << none << none
        << QStringLiteral("STEADYTYPI (not saved)") << QStringLiteral("New profile") << english;
    // Only the default locale changes here, the language does not: the date must follow the
    // locale, day first, with all four digits of the year.
    QTest::newRow("German dates") << none << QStringLiteral("de_DE") << own << shop << none
                                  << QStringLiteral("shop.zepdx3") << own
                                  << QStringLiteral("04.03.2026 15:07");
    // The locale column is empty, so the test sets none itself: the date format has to come with
    // the language picked in the window.
    QTest::newRow("Polish") << polish << none << own << shop << none
                            << QStringLiteral("shop.zepdx3") << own
                            << QStringLiteral("04.03.2026 15:07");
}

void TestRecoveryQuestion::questionNamesTheFileAndTheWholeYear()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QFETCH(QString, own);
    QFETCH(QString, file);
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(QString, absent);
    QFETCH(QString, when);
    const QDateTime time(QDate(2026, 3, 4), QTime(15, 7), Qt::LocalTime);
    QVERIFY(WriteOrphan(QStringLiteral("named"), KeptRecord(own, file, base, time)));

    WindowMain window(TestStore());
    const auto english = PickLanguage(window, language);
    // A default-constructed QLocale is the default of this moment, so it is taken after the
    // language was picked and before the row's locale is set. The guard puts it back even when a
    // check below returns early, and as a later local it runs before the language object and the
    // window are destroyed.
    const QLocale before;
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        question->Neutral();
    });
    StartWindow(window);
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), LongWaitMs);
    QVERIFY2(message.contains(name), qPrintable(message));
    QVERIFY2(message.contains(when), qPrintable(message));
    // A row needs a text in its absent column: any string contains the empty one, so an empty cell
    // would fail here whatever the question says.
    QVERIFY2(!message.contains(absent), qPrintable(message));
}

void TestRecoveryQuestion::changedFileIsToldAndAskedBeforeTheSave_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("changed by another program after the crash") << true;
    QTest::newRow("as it was") << false;
}

// Both rows go through the same recovery and saves. The unchanged one proves that the warning and
// the extra question come from the change and not from recovering as such.
void TestRecoveryQuestion::changedFileIsToldAndAskedBeforeTheSave()
{
    QFETCH(bool, changed);
    const QString path = ProfilePath(QStringLiteral("original.zepdx3"));
    LeaveChangesBehind(QStringLiteral("original.zepdx3"), QStringLiteral("Left behind"));
    if (changed) {
        QVERIFY(WriteProfile(path, 1));
        QFile file(path);
        // ReadWrite opens the file for the time change without emptying it, as WriteOnly would.
        // The time is moved a minute ahead because the rewrite may follow the kept copy so closely
        // that the two times could not be told apart.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
    }
    // Read after the optional change, so in both rows this is what the file holds just before the
    // recovery. A refused save must leave these bytes, an accepted one must replace them.
    const QByteArray theirs = Bytes(path);

    WindowMain window(TestStore());
    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QTRY_VERIFY(!window.IsBusy());
    QCOMPARE(message.contains(QStringLiteral("The file was changed since then.")), changed);
    // The shortcut below is sent to the focus widget, and there is none unless the window is
    // active.
    QVERIFY(Activate(window));

    // The first save onto it asks; Cancel leaves the other program's file as it is.
    const auto save = [&window](const char *button) {
        QString asked;
        AnswerNext<DialogQuestion>(&window, [&asked, button](DialogQuestion *question) {
            asked = Child<QLabel>(question, "label")->text();
            QTest::mouseClick(Child<QPushButton>(question, button), Qt::LeftButton);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        // A save that hangs returns a text of its own, so it cannot pass for one that asked
        // nothing.
        if (!QTest::qWaitFor([&window] { return !window.IsBusy(); }))
            return QStringLiteral("(still busy)");
        return asked;
    };
    if (changed) {
        // The refusal goes first, while the file still holds the other program's bytes; the
        // accepted save after it ends that state. The window must stay modified in between, as the
        // edits are still in no file but the recovery copy.
        const QString asked = save("btnNegative");
        QVERIFY2(asked.contains(QStringLiteral("original.zepdx3 was changed after the recovered "
                                               "changes were kept.")),
                 qPrintable(asked));
        QCOMPARE(Bytes(path), theirs);
        QVERIFY(window.isWindowModified());
        QVERIFY(!save("btnPositive").isEmpty());
    } else {
        // The button is named only in case a question comes. If one did, its text would make this
        // comparison fail.
        QCOMPARE(save("btnNegative"), QString());
    }
    QTRY_VERIFY(Bytes(path) != theirs);
    QVERIFY(!window.isWindowModified());
    // Once replaced, the next save asks nothing.
    ChangeName(window, QStringLiteral("Saved again"));
    QCOMPARE(save("btnNegative"), QString());
}

// Follows the edit from the recovered file into a new one: the old path is noted before the start,
// then the new file is read back to prove that it holds the edit.
void TestRecoveryQuestion::recoveredChangesGoToAFileOfTheirOwn()
{
    LeaveChangesBehind(QStringLiteral("own.zepdx3"), QStringLiteral("Left behind"));
    QCOMPARE(RecoveryFiles().size(), 1);
    const QString recovered =
        QDir(Platform::recoveryFolder()).filePath(RecoveryFiles().constFirst());

    WindowMain window(TestStore());
    AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) {
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QTRY_VERIFY(!window.IsBusy());
    // Keeping writes in the background, so the new file is read only after the pending writes are
    // done.
    window.Recovery().Store().WaitForWrites();
    // Kept at once in a file that this copy made, the recovered one gone.
    const QString own = window.Recovery().Store().FilePath();
    QVERIFY(own != recovered);
    QTRY_VERIFY(!QFile::exists(recovered));
    // Starts without a device type, so the name checked below can only come from the record.
    Protocol kept(DeviceType::Unset, false);
    QVERIFY(ReadRecord(own).Restore(kept));
    QCOMPARE(kept.commonData.name, QStringLiteral("Left behind"));
    QCOMPARE(RecoveryFiles().size(), 1);
}

// An empty recovered column means that no profile may open. The left column is in alphabetical
// order (one, three, two), because the test compares it with the folder's listing as a whole,
// order included.
void TestRecoveryQuestion::severalFilesInOneQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("recovered");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("Recover the chosen one")
        << "recover"
        << "Two" << QStringList{QStringLiteral("one"), QStringLiteral("three")};
    QTest::newRow("Discard one, Later for the rest")
        << "discard"
        << "" << QStringList{QStringLiteral("one"), QStringLiteral("three")};
    QTest::newRow("Discard all") << "all"
                                 << "" << QStringList();
    QTest::newRow("Later") << "later"
                           << ""
                           << QStringList{QStringLiteral("one"), QStringLiteral("three"),
                                          QStringLiteral("two")};
}

// The three records are kept at 9:00, 9:01 and 9:02, so the list reads Three, Two, One. One press
// of Down from the top lands on Two, the row that Recover and Discard act on in the data.
void TestRecoveryQuestion::severalFilesInOneQuestion()
{
    QFETCH(QString, answer);
    QFETCH(QString, recovered);
    QFETCH(QStringList, left);
    const QDateTime start(QDate(2026, 12, 24), QTime(9, 0), Qt::LocalTime);
    const QStringList names = {QStringLiteral("one"), QStringLiteral("two"),
                               QStringLiteral("three")};
    for (int n = 0; n < names.size(); ++n) {
        QString name = names.at(n);
        // The profile is "Two" where its file is two.zepdx3, so the checks can tell which of the
        // two a text came from.
        name[0] = name.at(0).toUpper();
        QVERIFY(WriteOrphan(names.at(n), KeptRecord(name, ProfilePath(names.at(n) + ".zepdx3"),
                                                    QString(), start.addSecs(60 * n))));
    }

    WindowMain window(TestStore());
    int questions = 0;
    QStringList rows;
    const auto keys = [&](RecoveryChoice *choice) {
        ++questions;
        // A failed check leaves no question open behind it.
        const auto closed = qScopeGuard([choice] {
            if (!choice->IsFinished())
                choice->Neutral();
        });
        auto *list = Child<QTreeWidget>(choice, "lstRecovery");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.append(list->topLevelItem(row)->text(0) + QLatin1Char(' ')
                        + QFileInfo(list->topLevelItem(row)->text(1)).fileName());
        QCOMPARE(QApplication::focusWidget(), list);
        // The second newest, with the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        if (answer == QLatin1String("recover")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (answer == QLatin1String("discard")) {
            // Discarding one row leaves the list open with the other two, and Escape then has to
            // act as Later: both their files stay.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QCOMPARE(list->topLevelItemCount(), 2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (answer == QLatin1String("all")) {
            // Discard all asks for confirmation over the list, so this answer is set up before the
            // click. It leaves the counter alone: only questions of the start itself are counted.
            AnswerOverList(choice, [](DialogQuestion *question) {
                QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
            });
            QTest::mouseClick(Child<QPushButton>(choice, "btnDiscardAll"), Qt::LeftButton);
        } else {
            QTest::mouseClick(Child<QPushButton>(choice, "btnLater"), Qt::LeftButton);
        }
    };
    AnswerNext<RecoveryChoice>(&window, keys);
    // Catches a single-file question coming besides the list. It would raise the count to 2 and
    // fail the check for exactly one.
    AnswerNext<DialogQuestion>(&window, [&questions](DialogQuestion *question) {
        ++questions;
        question->Neutral();
    });
    StartWindow(window);
    QTRY_VERIFY_WITH_TIMEOUT(questions > 0, LongWaitMs);
    QTRY_VERIFY(!window.IsBusy());
    QCOMPARE(questions, 1);
    // Newest first, by the profile's name and its file.
    QCOMPARE(rows,
             QStringList({QStringLiteral("Three three.zepdx3"), QStringLiteral("Two two.zepdx3"),
                          QStringLiteral("One one.zepdx3")}));
    QCOMPARE(Page(window), recovered.isEmpty() ? 0 : 1);
    if (!recovered.isEmpty())
        QCOMPARE(Editor(window)->protocol.commonData.name, recovered);
    window.Recovery().Store().WaitForWrites();
    QStringList files;
    for (const QString &name : left)
        files.append(name + RecoveryStore::FileSuffix);
    // After a recovery the folder holds the two files left plus the one this window now keeps, 2 +
    // 1 = 3. The name of that last one is not known here, so only the count is compared and the
    // loop below looks for the others.
    if (!recovered.isEmpty())
        QTRY_COMPARE(RecoveryFiles().size(), left.size() + 1);
    else
        QCOMPARE(RecoveryFiles(), files);
    for (const QString &file : qAsConst(files))
        QVERIFY2(RecoveryFiles().contains(file), qPrintable(file));
}

// Fakes the other computer by writing a lock file by hand, then expects a toast that names that
// computer, no question, and the recovery file still in its place.
void TestRecoveryQuestion::fileHeldByAnotherComputerIsMentioned()
{
    // A home shared with another computer, where a copy still has its file.
    LeaveChangesBehind(QStringLiteral("shared.zepdx3"), QStringLiteral("Theirs"));
    const QString path = QDir(Platform::recoveryFolder()).filePath(RecoveryFiles().constFirst());
    QString host;
    {
        QTemporaryDir dir;
        // A real lock tells the host name in the form that QLockFile itself records. Putting
        // "not-" before it gives a name that surely differs from this computer's: "desk" becomes
        // "not-desk".
        QLockFile probe(dir.filePath(QStringLiteral("probe.lock")));
        qint64 pid = 0;
        QString program;
        QVERIFY(probe.tryLock(0) && probe.getLockInfo(&pid, &host, &program));
    }
    const QString other = QStringLiteral("not-") + host;
    QFile lock(path + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // The lines follow QLockFile's own layout: process id, program name, host name. A QLockFile
    // could only write this computer's name, hence the plain file.
    lock.write(QStringLiteral("4242\ndalmix3\n%1\n").arg(other).toUtf8());
    lock.close();

    WindowMain window(TestStore());
    bool asked = false;
    StartNotingQuestion(window, asked);
    QTRY_VERIFY_WITH_TIMEOUT(!ToastTexts(window).isEmpty(), LongWaitMs);
    QTRY_VERIFY(!window.IsBusy());
    QCOMPARE(ToastTexts(window).size(), 1);
    QVERIFY2(ToastTexts(window).constFirst().contains(other),
             qPrintable(ToastTexts(window).constFirst()));
    QVERIFY(!asked);
    QVERIFY(QFile::exists(path));
}

QTEST_MAIN(TestRecoveryQuestion)
#include "tst_recoveryquestion.moc"
