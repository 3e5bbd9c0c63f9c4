/*
 * Checks what saving a profile does to the file on disk and to the window. A test gives the window
 * an own profile, changes its name so that there is something to undo, and saves through the Save
 * action, Ctrl+S or Save As. Success shows as an empty undo history, the new file path and a name
 * that a fresh Protocol reads back; after a failure the edits and the old path have to be there
 * still. Handlers for the file dialog and for questions are registered before the action is
 * triggered, since that call returns after they have been answered. Where root would not meet the
 * fault, or where a full disk is imitated, the test runs itself again in another process.
 */
#include "windowmainfixture.h"

#include <optional>

#include "support/childprocess.h"
#include "support/filesizelimit.h"
#include "support/storedsettings.h"

// Saving: to the profile's own file, through the save dialog, and when the file cannot be
// written.
class TestWindowMainSave : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    // Runs before each data row too, so no row starts with the stored settings of another.
    void init() { OpenSettings()->clear(); }
    void saveRoundTrip();
    void saveFailure();
    void writeProtectedProfileIsLeftAlone();
    void saveAsDialog_data();
    void saveAsDialog();
    void saveAsAddsSuffix_data();
    void saveAsAddsSuffix();
    void saveAsKeepsProposedDottedName();
    void saveAsAsksBeforeReplacingCompletedName_data();
    void saveAsAsksBeforeReplacingCompletedName();
    void failedSaveAsKeepsTheOwnFile_data();
    void failedSaveAsKeepsTheOwnFile();

private:
    // The window on a new own profile of that name, unsaved; Save As starts in folder, in Qt's
    // own dialog.
    void ShowUnsavedProfile(WindowMain &window, const QString &folder, const QString &name);
};

void TestWindowMainSave::ShowUnsavedProfile(WindowMain &window, const QString &folder,
                                            const QString &name)
{
    // The handlers type into the dialog's own line edit, a child widget that a native dialog does
    // not have.
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    CreateOwnProfile(window);
    TestStore().SetLastPath(folder);
    // The changed name gives the window something to undo, which a successful Save As then has to
    // clear.
    ChangeName(window, name);
}

// Saves to the profile's own file and compares what is on disk with what the editor holds, first
// the name and then the protocol as a whole.
void TestWindowMainSave::saveRoundTrip()
{
    const QString path = ProfilePath("roundtrip.zepdx3");
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, path);
    ChangeName(window, QStringLiteral("Rhewa 83 Plus"));

    // Ctrl+S writes the profile's own file without a dialog.
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionSave_triggered"));
    QVERIFY(!Editor(window)->CanUndo());
    QCOMPARE(LastToast(window), QStringLiteral("Profile saved succesfully"));
    QVERIFY(!window.IsBusy());

    Protocol reloaded(-1, false);
    QVERIFY(reloaded.Load(path, nullptr));
    QCOMPARE(reloaded.GetValue(FieldName).toString(), QStringLiteral("Rhewa 83 Plus"));
    // The expected value is a copy of the editor's protocol, taken after the save, with its path
    // set to the file that was read.
    QCOMPARE(reloaded, [&] {
        Protocol expected = Editor(window)->protocol;
        expected.filePath = path;
        return expected;
    }());
}

void TestWindowMainSave::saveFailure()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("failing.zepdx3"));
    ChangeName(window, QStringLiteral("Changed"));
    // No part of this folder path is created by the test, so the file cannot be opened for
    // writing. The failed target must not become the profile's own path, and the edit must stay
    // undoable.
    QVERIFY(!window.Documents().SaveProfileToFile(ProfilePath("no/such/folder/x.zepdx3")));
    QCOMPARE(LastToast(window), QStringLiteral("Profile saving failed"));
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(Editor(window)->protocol.filePath, ProfilePath("failing.zepdx3"));
}

// A profile that its owner has protected must not be written, nor replaced by a new file under the
// same name. The checks therefore cover the bytes, the permissions and the folder's listing, as
// well as the toast.
void TestWindowMainSave::writeProtectedProfileIsLeftAlone()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0) {
        // Root writes whatever the mode says: the owner it should stop is another user.
        if (!NobodyExists())
            QSKIP("running as root, and there is no user nobody to whom a rerun could drop");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The rerun is not root, so it passes this branch and does the real test in a folder of
        // its own. Its exit code is the result here, and the return keeps root from going on.
        QCOMPARE(RunTestAsNobody(QTest::currentTestFunction(), folder.path()), 0);
        return;
    }
#endif
    const QString path = ProfilePath("protected.zepdx3");
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, path);
    ChangeName(window, QStringLiteral("Changed"));
    // As its owner protects it: mode 444, on Windows the read-only attribute.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup
                                        | QFile::ReadOther;
    // Protected after the profile has been loaded, since the file has to be written first.
    QVERIFY(QFile::setPermissions(path, readOnly));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed before the save, so that an open handle cannot be what makes it fail.
    file.close();

    // A key press reaches the shortcut only in an active window.
    QVERIFY(Activate(window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(LastToast(window), QStringLiteral("Profile saving failed"));
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                     | QFile::WriteOther;
    // A save that put a new file in the place of the old one could bring write permission back;
    // none of the write bits may be set.
    QCOMPARE(QFile::permissions(path) & write, QFile::Permissions());
    // Lists hidden files too, so a temporary file left beside the profile would show if its name
    // begins in the same way.
    QCOMPARE(QDir(m_dir.path()).entryList({"protected*"}, QDir::Files | QDir::Hidden),
             QStringList{"protected.zepdx3"});
}

void TestWindowMainSave::saveAsDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<bool>("accept");

    QTest::newRow("named profile: its name and \" - profile\" in the last folder")
        << "Rhewa 83 Plus" << false << true;
    QTest::newRow("unnamed profile: the last folder without a name") << "" << false << true;
    QTest::newRow("profile with its own file: that file") << "" << true << true;
    QTest::newRow("cancelled: nothing changes, no toast") << "Rhewa 83 Plus" << false << false;
}

// Checks what the save dialog offers when it opens and what the window does after it was accepted
// or cancelled. The handler notes title, filters, folder and proposed name before it answers,
// because the dialog is gone once SaveProfileAs() returns.
void TestWindowMainSave::saveAsDialog()
{
    QFETCH(QString, name);
    QFETCH(bool, ownFile);
    QFETCH(bool, accept);
    const QString start = ProfilePath("saveas");
    const QString chosenFolder = ProfilePath("saveas/chosen");
    QVERIFY(QDir().mkpath(chosenFolder));
    const QString own = ProfilePath("saveas/own.zepdx3");
    const QString target = chosenFolder + QStringLiteral("/target.zepdx3");
    // The rows share this target. If it were left from the row before, the dialog would ask about
    // replacing it and nobody would answer.
    QFile::remove(target);

    WindowMain window(TestStore());
    window.show();
    if (ownFile)
        LoadOwnProfile(window, own);
    else
        CreateOwnProfile(window);
    // Set after the profile is in place, because loading one stores a folder itself.
    TestStore().SetLastPath(start);
    if (!name.isEmpty())
        ChangeName(window, name);
    const QString ownBefore = Editor(window)->protocol.filePath;
    const int toasts = window.Toaster()->Toasts().size();

    QString title, folder, proposed;
    QStringList filters;
    AnswerModal<QFileDialog>(&window, [&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        // value(0) gives an empty string when the dialog has nothing selected, where an index
        // would run out of range.
        proposed = dialog->selectedFiles().value(0);
        if (!accept) {
            dialog->reject();
            return;
        }
        // The chosen file lies in another folder than the one the dialog started in, so a stored
        // last path can be told from an unchanged one.
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(window.Documents().SaveProfileAs(), accept);
    QCOMPARE(title, QStringLiteral("Save as"));
    QCOMPARE(filters, QStringList{QStringLiteral("Dalmix3 file (*.zepdx3)")});
    if (ownFile) {
        QCOMPARE(proposed, own);
    } else {
        // For "Rhewa 83 Plus" the proposal is the start folder followed by "/Rhewa 83 Plus -
        // profile.zepdx3". Without a name just the folder is checked.
        QCOMPARE(folder, start);
        if (!name.isEmpty())
            // The dialog reports the name with the suffix that it will add.
            QCOMPARE(proposed,
                     start + QLatin1Char('/') + name + QStringLiteral(" - profile.zepdx3"));
    }
    // Cancelling leaves path, last folder, undo history and toasts as they were. The number of
    // toasts is compared because earlier ones may still be there.
    if (!accept) {
        QCOMPARE(Editor(window)->protocol.filePath, ownBefore);
        QCOMPARE(TestStore().LastPath(), start);
        QCOMPARE(Editor(window)->CanUndo(), !name.isEmpty());
        QCOMPARE(window.Toaster()->Toasts().size(), toasts);
        return;
    }
    QCOMPARE(Editor(window)->protocol.filePath, target);
    QCOMPARE(TestStore().LastPath(), chosenFolder);
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!Editor(window)->CanUndo());
    QCOMPARE(LastToast(window), QStringLiteral("Profile saved succesfully"));
}

// The suffix is added unless the name already ends in it. "scale.zepdx3.old" has it in the middle,
// so it becomes "scale.zepdx3.old.zepdx3"; "Scale v1.2.zepdx3" stays as it is despite its other
// dot.
void TestWindowMainSave::saveAsAddsSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("bare name gets the suffix") << "Plain"
                                               << "Plain.zepdx3";
    QTest::newRow("another suffix gets it too") << "plain.txt"
                                                << "plain.txt.zepdx3";
    QTest::newRow("profile suffix stays single") << "given.zepdx3"
                                                 << "given.zepdx3";
    QTest::newRow("dotted name keeps its single suffix") << "Scale v1.2.zepdx3"
                                                         << "Scale v1.2.zepdx3";
    QTest::newRow("suffix only in the middle") << "scale.zepdx3.old"
                                               << "scale.zepdx3.old.zepdx3";
}

void TestWindowMainSave::saveAsAddsSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // A fresh folder for each row, so that the listing below can be compared with a single name.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowMain window(TestStore());
    ShowUnsavedProfile(window, folder.path(), QStringLiteral("Suffix"));

    AnswerModal<QFileDialog>(&window,
                             [typed](QFileDialog *dialog) { TypeIntoFileDialog(dialog, typed); });
    Child<QAction>(&window, "actionSaveAs")->trigger();
    // Exactly one file: neither one under the name as typed nor a leftover beside the completed
    // one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(Editor(window)->protocol.filePath, folder.filePath(written));
    QVERIFY(!Editor(window)->CanUndo());
}

// Saves a profile with a dot in its name over itself. A suffix rule that cut the name at its first
// dot would write a second file, which the listing would show.
void TestWindowMainSave::saveAsKeepsProposedDottedName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString own = folder.filePath(QStringLiteral("Scale v1.2.zepdx3"));
    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    LoadOwnProfile(window, own);
    ChangeName(window, QStringLiteral("Changed"));

    // The dialog proposes the profile's own file; Return takes it as it stands, and the
    // dialog's own question about replacing it is answered yes.
    AnswerModal<QFileDialog>(&window, [&window](QFileDialog *dialog) {
        // Registered before Return is pressed: the message box opens while the file dialog is
        // still open, inside that key press.
        AnswerModal<QMessageBox>(&window, [](QMessageBox *box) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        auto *edit = Child<QLineEdit>(dialog, "fileNameEdit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Child<QAction>(&window, "actionSaveAs")->trigger();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Scale v1.2.zepdx3"});
    QCOMPARE(Editor(window)->protocol.filePath, own);
    QVERIFY(!Editor(window)->CanUndo());
    // Read back from disk, because the file was there before and its mere presence proves nothing.
    Protocol saved(-1, false);
    QVERIFY(saved.Load(own, nullptr));
    QCOMPARE(saved.GetValue(FieldName).toString(), QStringLiteral("Changed"));
}

void TestWindowMainSave::saveAsAsksBeforeReplacingCompletedName_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("Replace writes the profile there") << "btnPositive" << true;
    QTest::newRow("Cancel leaves the file as it was") << "btnNegative" << false;
}

// Typing "x.txt" raises no question from the file dialog, as no such file exists. The completed
// name "x.txt.zepdx3" does exist, so the program itself has to ask before it writes. The handler
// for that question and the one for the file dialog are both in place before Save As is triggered.
void TestWindowMainSave::saveAsAsksBeforeReplacingCompletedName()
{
    QFETCH(QString, button);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The dialog sees no "x.txt"; the name the program completes is another file's.
    const QString existing = folder.filePath(QStringLiteral("x.txt.zepdx3"));
    const QByteArray before("someone else's file");
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Checks the count so that a short write is not taken for the other file's full content.
        QCOMPARE(file.write(before), before.size());
    }
    WindowMain window(TestStore());
    ShowUnsavedProfile(window, folder.path(), QStringLiteral("Replacing"));

    QString asked;
    AnswerNext<DialogQuestion>(&window, [&asked, button](DialogQuestion *question) {
        asked = Child<QLabel>(question, "label")->text();
        QTest::mouseClick(Child<QPushButton>(question, qPrintable(button)), Qt::LeftButton);
    });
    AnswerModal<QFileDialog>(&window,
                             [](QFileDialog *dialog) { TypeIntoFileDialog(dialog, "x.txt"); });
    Child<QAction>(&window, "actionSaveAs")->trigger();
    QCOMPARE(asked, QStringLiteral("x.txt.zepdx3 already exists.\nDo you want to replace it?"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"x.txt.zepdx3"});
    // A refused replacement is like a cancelled save: the edits stay unsaved, the profile still
    // has no file, and the other file keeps its bytes.
    QCOMPARE(Editor(window)->CanUndo(), !replaced);
    QCOMPARE(Editor(window)->protocol.filePath, replaced ? existing : QString());
    if (!replaced) {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        return;
    }
    Protocol saved(-1, false);
    QVERIFY(saved.Load(existing, nullptr));
    QCOMPARE(saved.GetValue(FieldName).toString(), QStringLiteral("Replacing"));
}

void TestWindowMainSave::failedSaveAsKeepsTheOwnFile_data()
{
    QTest::addColumn<bool>("fullDisk");

    QTest::newRow("read-only folder") << false;
    QTest::newRow("full disk") << true;
}

// A Save As that fails must not move the profile to the target that failed. The test makes one
// fail, by a read-only folder or a full disk, and then shows with a second Save As and with Ctrl+S
// that the profile still belongs to its old file.
void TestWindowMainSave::failedSaveAsKeepsTheOwnFile()
{
    QFETCH(bool, fullDisk);
#ifdef Q_OS_UNIX
    // The copy of this test that meets the fault, in a process of its own.
    const char *const FullDiskChild = "DALMIX_TEST_FULL_DISK";
    // "function:row" is how Qt Test is told to run a single data row, here for example
    // "failedSaveAsKeepsTheOwnFile:full disk".
    const QString function =
        QStringLiteral("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag());
    // The first process finds the variable unset, starts the child and takes over its result. The
    // child finds it set and goes on to the test itself, so it starts no further one.
    if (fullDisk && !qEnvironmentVariableIsSet(FullDiskChild)) {
        QCOMPARE(RunTestInChild(function, QString::fromLatin1(FullDiskChild)), 0);
        return;
    }
    // Needed for the read-only folder alone; the row with the full disk does not depend on
    // permissions.
    if (!fullDisk && ::geteuid() == 0) {
        // Root writes into any folder: the user it should stop is another one.
        if (!NobodyExists())
            QSKIP("running as root, and there is no user nobody to whom a rerun could drop");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(RunTestAsNobody(function, folder.path()), 0);
        return;
    }
#else
    QSKIP("a folder's read-only attribute does not stop writes there, and no size limit exists");
#endif
    const QString own = ProfilePath("keepsitsfile.zepdx3");
    const QString folder = ProfilePath(fullDisk ? "fulldisk" : "readonly");
    const QString target = folder + QStringLiteral("/elsewhere.zepdx3");
    QVERIFY(QDir().mkpath(folder));
    // The folder can still be listed and entered, but no file can be created in it.
    if (!fullDisk)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // A failing check returns from the function early, so write permission is given back by a
    // guard and not by a last line.
    const auto writable = qScopeGuard([folder] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    LoadOwnProfile(window, own);
    ChangeName(window, QStringLiteral("Changed"));

    {
#ifdef Q_OS_UNIX
        // Declared outside the condition so that the limit lasts to the end of this block. It has
        // to be gone after that, since the Ctrl+S below must succeed.
        std::optional<FileSizeLimit> full;
        // With a limit of zero bytes no file can take any content, which stands in for the full
        // disk.
        if (fullDisk)
            QVERIFY(full.emplace(0).IsSet());
#endif
        AnswerModal<QFileDialog>(&window, [target](QFileDialog *dialog) {
            TypeIntoFileDialog(dialog, target);
        });
        Child<QAction>(&window, "actionSaveAs")->trigger();
        QVERIFY(!window.IsBusy());
    }
    // Looked for among all the toasts, so it need not be the last one.
    QVERIFY(ToastTexts(window).contains(QStringLiteral("Profile saving failed")));
    // Neither the target nor a partly written or hidden temporary file may stay behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(Editor(window)->CanUndo());

    // The next Save As starts at the profile's own file again.
    QString proposed;
    AnswerModal<QFileDialog>(&window, [&proposed](QFileDialog *dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    Child<QAction>(&window, "actionSaveAs")->trigger();
    // Had the failed target been taken over, the dialog would propose "elsewhere.zepdx3" here.
    QCOMPARE(proposed, own);
    // Ctrl+S writes there, not to the folder that failed.
    QVERIFY(Activate(window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!Editor(window)->CanUndo());
    // The old file has to contain the edit now, which shows that the failed Save As neither lost
    // it nor sent the later save elsewhere.
    Protocol saved(-1, false);
    QVERIFY(saved.Load(own, nullptr));
    QCOMPARE(saved.commonData.name, QStringLiteral("Changed"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// As the class is declared in this source file, its moc output is included below it.
QTEST_MAIN(TestWindowMainSave)
#include "tst_windowmainsave.moc"
