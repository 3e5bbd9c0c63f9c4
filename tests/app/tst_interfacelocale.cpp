/*
 * Opens the program's file dialog on a folder with one prepared file and compares the date and
 * size it shows with what QLocale gives for the expected language. main sets the environment
 * before the application exists, since the system locale is taken from there. The dialog is modal,
 * so a timer queued before the click reads it from within and closes it.
 */
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "app/windowmain.h"
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/settings.h"

// The program under a Polish system locale (LANG=pl_PL.UTF-8, set before the application
// starts): it shows English, and so do the numbers and dates of its file dialogs, until the
// user picks Polish.
class TestInterfaceLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileDialogFollowsTheInterface_data();
    void fileDialogFollowsTheInterface();
};

void TestInterfaceLocale::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    // Without a Polish system the English row would prove nothing, so the premise is checked
    // first.
    QCOMPARE(QLocale::system().name(), QStringLiteral("pl_PL"));
}

void TestInterfaceLocale::fileDialogFollowsTheInterface_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    // An empty action name leaves the language as the program starts with it.
    QTest::newRow("English, as every start") << QString() << "en_US";
    QTest::newRow("Polish picked") << "actionPolish"
                                   << "pl_PL";
}

void TestInterfaceLocale::fileDialogFollowsTheInterface()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("scale.zepdx3"));
    const QDateTime modified(QDate(2024, 3, 5), QTime(14, 7));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A size that needs a decimal sign in larger units: 2500 bytes are 2.44 KiB in English and
        // 2,44 in Polish.
        QVERIFY(file.write(QByteArray(2500, 'x')) == 2500);
        // Written out before the time is set; a later write would replace it with the current
        // time.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    TestStore().SetLastPath(folder.path());

    WindowMain window(TestStore());
    // Qt's own dialog is made of widgets, so its view can be found and read below.
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    if (!language.isEmpty())
        window.findChild<QAction *>(language)->trigger();

    // What the dialog's detail view shows for the file, read once the folder has loaded.
    QString date, size;
    // Queued before the click, which returns only after the dialog has closed; the dialog's own
    // event loop runs this.
    QTimer::singleShot(0, &window, [&] {
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        const auto row = [view] {
            for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i) {
                const QModelIndex name = view->model()->index(i, 0, view->rootIndex());
                if (name.data().toString() == QLatin1String("scale.zepdx3"))
                    return i;
            }
            // Not listed yet: the model fills in the folder in the background, so the caller asks
            // again.
            return -1;
        };
        QTRY_VERIFY(row() >= 0);
        date = view->model()->index(row(), 3, view->rootIndex()).data().toString();
        size = view->model()->index(row(), 1, view->rootIndex()).data().toString();
        // Ends the modal loop without choosing a file, so the click returns.
        dialog->reject();
    });
    auto *welcome = window.findChild<QWidget *>(QStringLiteral("wdtWelcomePage"));
    welcome->findChild<QToolButton *>(QStringLiteral("btnLoadProtocol"))->click();

    const QLocale expected(locale);
    // Still empty if the reading above gave up, which fails here as well.
    QCOMPARE(date, expected.toString(modified, QLocale::ShortFormat));
    QCOMPARE(size, expected.formattedDataSize(2500));
}

int main(int argc, char *argv[])
{
    qputenv("LANG", "pl_PL.UTF-8");
    // LC_ALL outranks LANG and would otherwise decide the locale.
    qunsetenv("LC_ALL");
    QApplication application(argc, argv);
    TestInterfaceLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interfacelocale.moc"
