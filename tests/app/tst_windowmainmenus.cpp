/*
 * Triggers the title bar's commands by click, action or slot name and checks what comes out:
 * programs started, toasts, stored settings, style sheet and pixels. A dialog or popup holds up
 * the call that opens it, so the code that answers it is put in place before the trigger. Help is
 * tested twice, with a recorder in place of the opener and with real scripts found through PATH.
 * PATH, the URL handler and the manuals folder belong to the whole process or the disk, so the
 * tests that change them also put them back or clear them.
 */
#include "windowmainfixture.h"

#include "support/storedsettings.h"
#include "support/urlrecorder.h"

// The title-bar menus and buttons: help, theme, preferences, display settings and the Edit
// menu.
class TestWindowMainMenus : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void help_data();
    void help();
    void helpWarnsWhenNothingOpens_data();
    void helpWarnsWhenNothingOpens();
    void applicationState_data();
    void applicationState();
    void theme_data();
    void theme();
    void preferences_data();
    void preferences();
    void editMenuStates();
    void backdropRepaintsWhenDialogGrows();
};

void TestWindowMainMenus::help_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("tried");

    const QStringList manuals{"Dalmix 3 EN.pdf", "Dalmix3 EN.pdf"};
    QTest::newRow("no manual: the web page") << QStringList() << true << QStringList{"web"};
    QTest::newRow("manual of the language") << manuals << true << QStringList{"Dalmix 3 EN.pdf"};
    QTest::newRow("only the fallback manual")
        << QStringList{"Dalmix3 EN.pdf"} << true << QStringList{"Dalmix3 EN.pdf"};
    // Three tries in this order: both manuals, then the web page. The last column is compared with
    // its order.
    QTest::newRow("viewer fails: the next, then the web page")
        << manuals << false << (manuals + QStringList{"web"});
}

void TestWindowMainMenus::help()
{
    QFETCH(QStringList, present);
    QFETCH(bool, opens);
    QFETCH(QStringList, tried);
    const QString manuals = QCoreApplication::applicationDirPath() + QStringLiteral("/manuals");
    // The folder lies beside the test program and outlasts a run, so leftovers of an earlier row
    // would change which manual is found.
    QDir(manuals).removeRecursively();
    QVERIFY(QDir().mkpath(manuals));
    for (const QString &name : present) {
        QFile file(manuals + QLatin1Char('/') + name);
        // Empty files will do: the recorder takes the call, and the checks look at the path alone.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    OpenerRecorder opener(opens);
    // Where the system has no opener program for web addresses, the desktop's handler has them.
    UrlRecorder recorder;
    // The handler is process-wide and holds a plain pointer to the local recorder, so it is unset
    // again before the recorder goes.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");

    WindowMain window(TestStore());
    window.show();
    QVERIFY(Activate(window));
    QTest::mouseClick(Child<QToolButton>(&window, "btnHelp"), Qt::LeftButton);
    const QString warning = QStringLiteral("Neither the manual nor the web page could be opened.");
#ifdef Q_OS_WIN
    // After the manuals the web page goes to the desktop's handler, which opens it.
    if (!opens)
        QTRY_COMPARE(recorder.urls.size(), 1);
    QVERIFY(LastToast(window) != warning);
#else
    // The warning can come only after the last try has failed, so it is waited for. When the
    // opener works there is nothing to wait for.
    if (!opens)
        QTRY_COMPARE(LastToast(window), warning);
#endif
    // One more turn of the event loop, so that a call still in the queue reaches the recorders
    // before the handler is taken away.
    QTest::qWait(0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDir(manuals).removeRecursively();

    // Put together from two recorders, opener calls first and handler calls second. The order
    // still holds, because the web page is the last thing tried.
    QStringList seen;
    for (const OpenerRecorder::Call &call : qAsConst(opener.calls)) {
#ifdef Q_OS_WIN
        QCOMPARE(call.program, QStringLiteral("explorer.exe"));
        QCOMPARE(call.arguments.size(), 1);
        QVERIFY(call.arguments.first().startsWith(QStringLiteral("/open,")));
        // "/open," has 6 characters, and what follows is the path. Its backslashes are turned so
        // that it can be compared with Qt's form.
        const QString path = QDir::fromNativeSeparators(call.arguments.first().mid(6));
#else
        QCOMPARE(call.program, QStringLiteral("xdg-open"));
        QCOMPARE(call.arguments.size(), 1);
        const QString path = call.arguments.first();
#endif
        // Noted as "web" whichever way it was opened, so that one expected list serves both
        // platforms.
        if (path.startsWith(QStringLiteral("https://"))) {
            seen.append(QStringLiteral("web"));
            continue;
        }
        QCOMPARE(QFileInfo(path).absolutePath(), manuals);
        seen.append(QFileInfo(path).fileName());
    }
    for (const QUrl &url : qAsConst(recorder.urls)) {
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        seen.append(QStringLiteral("web"));
    }
    QCOMPARE(seen, tried);
#ifndef Q_OS_WIN
    // Compares two truth values: the warning must be there when the opener fails and absent when
    // it works.
    QCOMPARE(LastToast(window) == warning, !opens);
#endif
}

void TestWindowMainMenus::helpWarnsWhenNothingOpens_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("warns");

    // As xdg-open answers on a desktop without a browser or PDF viewer.
    QTest::newRow("opener finds no viewer")
        << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << true;
    // With no script text the test writes no opener and reduces PATH to an empty folder, so the
    // program can't be found.
    QTest::newRow("no opener installed") << QString() << true;
    QTest::newRow("opener shows it") << "exit 0" << false;
}

void TestWindowMainMenus::helpWarnsWhenNothingOpens()
{
#ifndef Q_OS_UNIX
    QSKIP("explorer.exe's exit code says nothing about the file");
#else
    QFETCH(QString, opener);
    QFETCH(bool, warns);
    // With no manual on disk the web page is the one thing left to open, which is why a single
    // address is expected in the log.
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/manuals")).removeRecursively();
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("opened.txt"));
    if (!opener.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script first logs its arguments, then runs the row's own text, whose exit code is
        // the answer. arg() with two strings fills both places in one pass, so a percent sign in
        // the path isn't taken for a place to fill.
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n%2\n").arg(log, opener).toLocal8Bit());
        script.close();
        // A new file isn't executable; without this bit the row would behave as if no opener were
        // installed.
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // The folder stands first in PATH, so its script wins over an installed opener. The old value
    // is appended because the script may need other programs.
    qputenv("PATH", QFile::encodeName(bin.path()) + (opener.isEmpty() ? QByteArray() : ":" + path));

    WindowMain window(TestStore());
    window.show();
    QVERIFY(Activate(window));
    QTest::mouseClick(Child<QToolButton>(&window, "btnHelp"), Qt::LeftButton);
    // The window waits for no opener: the user can go on at once.
    QVERIFY(!window.findChildren<QProcess *>().isEmpty() || opener.isEmpty());
    // The processes are children of the window and disappear when they are done. Only then is the
    // last toast final, and PATH can be put back.
    QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<QProcess *>().isEmpty(), LongWaitMs);
    qputenv("PATH", path);
    QCOMPARE(LastToast(window)
                 == QStringLiteral("Neither the manual nor the web page could be opened."),
             warns);
    if (!opener.isEmpty()) {
        QFile opened(log);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        // The whole log is compared, so a second call of the opener would show as an extra line.
        QCOMPARE(opened.readAll().trimmed(), QByteArray("https://www.telva.pl/"));
    }
#endif
}

void TestWindowMainMenus::applicationState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("menuEnabled");

    QTest::newRow("active") << int(Qt::ApplicationActive) << true;
    QTest::newRow("inactive") << int(Qt::ApplicationInactive) << false;
    QTest::newRow("hidden") << int(Qt::ApplicationHidden) << false;
}

void TestWindowMainMenus::applicationState()
{
    QFETCH(int, state);
    QFETCH(bool, menuEnabled);
    WindowMain window(TestStore());
    // The slot gets the state directly, as a test can't bring the real application into each of
    // them. The window needn't even be shown.
    QVERIFY(QMetaObject::invokeMethod(&window, "onApplicationStateChanged",
                                      Q_ARG(Qt::ApplicationState,
                                            static_cast<Qt::ApplicationState>(state))));
    QCOMPARE(Child<QWidget>(&window, "wdtTitlebarMenu")->isEnabled(), menuEnabled);
    QCOMPARE(Child<QWidget>(&window, "btnTheme")->isEnabled(), menuEnabled);
    // Closing and minimising must work in all three states, so these two don't follow the
    // menuEnabled column.
    QVERIFY(Child<QWidget>(&window, "btnClose")->isEnabled());
    QVERIFY(Child<QWidget>(&window, "btnMinimize")->isEnabled());
}

void TestWindowMainMenus::theme_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("theme");

    QTest::newRow("dark") << "on_actionThemeDark_triggered" << 0;
    QTest::newRow("light") << "on_actionThemeLight_triggered" << 1;
}

void TestWindowMainMenus::theme()
{
    QFETCH(QString, slot);
    QFETCH(int, theme);
    WindowMain window(TestStore());
    window.ShowWindow();
    // The temporary byte array lives until the end of the full expression, so the pointer to the
    // slot's name holds during the call.
    QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
    QCOMPARE(ThemeManager::Instance()->Theme(), theme);
    QCOMPARE(window.styleSheet(), ThemeManager::StyleSheet(theme));
    QCOMPARE(SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt(), theme);

    // The theme in force again: nothing is stored.
    OpenSettings()->clear();
    // The store was emptied just before, so a missing key proves that the second call wrote
    // nothing.
    QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::Theme));
    // Null means that no override is left: a cursor set during the change has been taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestWindowMainMenus::preferences_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted: the editor follows at once") << true;
    QTest::newRow("cancelled: nothing changes") << false;
}

void TestWindowMainMenus::preferences()
{
    QFETCH(bool, accept);
    // Sets a known start whatever an earlier row chose, so that picking index 1 is a real change.
    TestStore().SetNumberFormat(0);
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("preferences.zepdx3"));
    QSignalSpy refreshed(Editor(window), &WidgetMarkerEdit::updateProtocolFrame);
    // Registered before the slot runs. The checks right after the call rely on the slot returning
    // once the dialog has been answered.
    AnswerNext<DialogPreferences>(&window, [accept](DialogPreferences *dialog) {
        Child<QComboBox>(dialog, "cbxNumberFormat")->setCurrentIndex(1);
        if (accept)
            dialog->Positive();
        else
            dialog->Negative();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionPreferences_triggered"));
    QCOMPARE(TestStore().NumberFormat(), accept ? 1 : 0);
    // The spy was attached after the load, so the one refresh comes from accepting. Cancelling
    // must not even refresh.
    QCOMPARE(refreshed.count(), accept ? 1 : 0);
}

void TestWindowMainMenus::editMenuStates()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("editmenu.zepdx3"));
    // The enabled states that the Edit menu shows, read while it is open.
    const auto menuStates = [&window] {
        QVector<bool> states;
        // Runs inside the popup's own event loop. The slot returns after the menu is hidden, so
        // the list is filled by the time it is returned. If no menu opens, it stays empty and the
        // comparison fails.
        QTimer::singleShot(0, &window, [&states] {
            auto *menu = qobject_cast<MenuPopup *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction *action : menu->actions())
                states.append(action->isEnabled());
            menu->hide();
        });
        QMetaObject::invokeMethod(&window, "on_btnEdit_clicked");
        return states;
    };
    // The first entry follows undo, the second redo: both off after loading, undo on after a
    // change, redo on once that change is taken back.
    QCOMPARE(menuStates(), (QVector<bool>{false, false}));
    ChangeName(window, QStringLiteral("Edited"));
    QCOMPARE(menuStates(), (QVector<bool>{true, false}));
    Editor(window)->Undo();
    QCOMPARE(menuStates(), (QVector<bool>{false, true}));
}

void TestWindowMainMenus::backdropRepaintsWhenDialogGrows()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("backdrop.zepdx3"));
    QVERIFY(Activate(window));
    // -1 can't come from counting, so it tells "not measured" from "no difference".
    int differing = -1;
    bool grew = false;
    AnswerNext<DialogDisplaySettings>(&window, [&](DialogDisplaySettings *dialog) {
        const QSize small = dialog->size();
        QTest::mouseClick(Child<QToolButton>(dialog, "btnSetNetwork"), Qt::LeftButton);
        // The dialog grows some time after the click; up to 5 seconds are allowed before the
        // result is given as false.
        grew = QTest::qWaitFor([&] { return dialog->height() > small.height(); }, 5000);
        WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
        const auto *frame = Child<QWidget>(overlay, "wdtContent");
        // What the screen shows against a fresh rendering of the same widgets, below the title
        // bar and the toasts, outside the dialog's frame: the same once the backdrop was
        // repainted, never without that repaint.
        const auto countDiffering = [&] {
            // Worked out anew at each count, since the dialog may still be moving or growing
            // between two tries.
            const QRect dialogArea(frame->mapTo(&window, QPoint(0, 0)), frame->size());
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
            const QImage fresh = window.grab().toImage();
            int count = 0;
            // Samples each seventh pixel both ways, about one in 49, which keeps repeated counts
            // quick. In a window 600 high the rows start at 200.
            for (int y = window.height() / 3; y < window.height() - 2; y += 7) {
                for (int x = 2; x < window.width() - 2; x += 7) {
                    if (!dialogArea.adjusted(-2, -2, 2, 2).contains(x, y)
                        && shown.pixel(x, y) != fresh.pixel(x, y))
                        ++count;
                }
            }
            return count;
        };
        // What is left differing tells the outcome.
        static_cast<void>(
            QTest::qWaitFor([&] { return (differing = countDiffering()) == 0; }, 5000));
        // Closes the dialog whatever the wait brought, or trigger() below would not return.
        dialog->Neutral();
    });
    Child<QAction>(&window, "actionDisplaySettings")->trigger();
    // Checked out here because QVERIFY leaves just the function it stands in: inside the lambda a
    // failure would skip closing the dialog.
    QVERIFY(grew);
    QCOMPARE(differing, 0);
}

QTEST_MAIN(TestWindowMainMenus)
#include "tst_windowmainmenus.moc"
