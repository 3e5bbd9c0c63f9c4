#include <cmath>
#include <limits>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_WIN
#include <QWinTaskbarButton>
#include <QWinTaskbarProgress>
#endif

#include "dialogs/dialogabout.h"
#include "dialogs/dialogpreferences.h"
#include "dialogs/dialogprogress.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/taskbarprogress.h"
#include "support/teststore.h"
#include "ui/iconlabel.h"
#include "ui/settings.h"
#include "ui/thememanager.h"

#include "dialoghost.h"
#include "support/manualanimationdriver.h"
#include "support/storedsettings.h"

using namespace DialogTest;

namespace {

// The taskbar button's own progress (Windows Extras) shows what the window's progress keeps.
void CheckNativeTaskbar(const TaskbarProgress *taskbar, const QWidget *window)
{
#ifdef Q_OS_WIN
    const auto *button = taskbar->findChild<QWinTaskbarButton *>();
    QVERIFY(button);
    QVERIFY(button->window());
    QCOMPARE(button->window(), window->windowHandle());
    const QWinTaskbarProgress *progress = button->progress();
    QCOMPARE(progress->maximum(), taskbar->Maximum());
    QCOMPARE(progress->value(), taskbar->Value());
    QCOMPARE(progress->isVisible(), taskbar->IsVisible());
#else
    Q_UNUSED(taskbar)
    Q_UNUSED(window)
#endif
}

// The shape of an icon: icons are tinted through a one-bit mask, so only that is compared.
QImage Shape(QPixmap pixmap)
{
    ThemeManager::ColorizePixmap(pixmap, Qt::black);
    return pixmap.toImage()
        .convertToFormat(QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_Alpha8);
}

int StoredNumberFormat()
{
    const auto settings = OpenSettings();
    return SettingsValue(*settings, SettingsKey::NumberFormat, -100).toInt();
}

// How a test ends a dialog: one of its own buttons, or through the overlay.
void Close(QWidget *dialog, const QString &how)
{
    if (how == QLatin1String("enter"))
        CloseThroughOverlay(dialog, OverlayClose::Enter);
    else if (how == QLatin1String("escape"))
        CloseThroughOverlay(dialog, OverlayClose::Escape);
    else if (how == QLatin1String("close"))
        CloseThroughOverlay(dialog, OverlayClose::CloseButton);
    else
        QTest::mouseClick(Child<QPushButton>(dialog, qPrintable(how)), Qt::LeftButton);
}

} // namespace

class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void progressStartsWithSliver();
    void progressFractions_data();
    void progressFractions();
    void progressCloses_data();
    void progressCloses();
    void replacedProgressKeepsTaskbar();
    void progressCommunicationCanceled();

    void questionButtons_data();
    void questionButtons();
    void questionMessageIsPlainText();
    void questionIcon_data();
    void questionIcon();
    void questionAnswers_data();
    void questionAnswers();

    void preferencesShowStoredFormat_data();
    void preferencesShowStoredFormat();
    void preferencesCloses_data();
    void preferencesCloses();

    void versionText_data();
    void versionText();
    void aboutBox_data();
    void aboutBox();

private:
    std::unique_ptr<ManualAnimationDriver> m_driver;
};

void TestSmallDialogs::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
    m_driver = std::make_unique<ManualAnimationDriver>();
}

void TestSmallDialogs::cleanup()
{
    DeleteDeferred();
}

void TestSmallDialogs::progressStartsWithSliver()
{
    QWidget window;
    DialogProgress dialog(&window, QStringLiteral("Please wait..."));
    auto *bar = Child<QProgressBar>(&dialog, "pbrSearching");
    QCOMPARE(bar->maximum(), 10000);
    QCOMPARE(bar->value(), 0);
    TaskbarProgress *taskbar = dialog.Taskbar();
    QCOMPARE(taskbar->parent(), &window);
    QCOMPARE(taskbar->Maximum(), 10000);
    QCOMPARE(taskbar->Value(), 1);
    QVERIFY(taskbar->IsVisible());
    CheckNativeTaskbar(taskbar, &window);
    QCOMPARE(Child<QLabel>(&dialog, "lblInfo")->text(), QStringLiteral("Please wait..."));
    QVERIFY(Child<QLabel>(&dialog, "lblProgressState")->isHidden());
    QCOMPARE(dialog.minimumSize(), QSize(350, 125));
    QCOMPARE(dialog.maximumSize(), QSize(350, 125));
}

void TestSmallDialogs::progressFractions_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("value");

    QTest::newRow("a quarter") << 0.25 << 2500;
    QTest::newRow("truncated, not rounded") << 0.99995 << 9999;
    QTest::newRow("done") << 1.0 << 10000;
    QTest::newRow("zero") << 0.0 << 0;
    // Out of range: both bars keep the previous value (1234).
    QTest::newRow("below 0 is ignored") << -0.1 << 1234;
    QTest::newRow("above 1 is ignored") << 1.5 << 1234;
    QTest::newRow("NaN is ignored") << std::numeric_limits<double>::quiet_NaN() << 1234;
    QTest::newRow("infinity is ignored") << std::numeric_limits<double>::infinity() << 1234;
    QTest::newRow("beyond int is ignored") << 1e300 << 1234;
    QTest::newRow("far below int is ignored") << -1e300 << 1234;
}

void TestSmallDialogs::progressFractions()
{
    QFETCH(double, fraction);
    QFETCH(int, value);

    QWidget window;
    DialogProgress dialog(&window, QString());
    dialog.SetProgress(0.1234);
    dialog.SetProgress(fraction);
    QCOMPARE(Child<QProgressBar>(&dialog, "pbrSearching")->value(), value);
    QCOMPARE(dialog.Taskbar()->Value(), value);
}

void TestSmallDialogs::progressCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("state");

    QTest::newRow("Cancel") << "btnCancel" << 2;
    QTest::newRow("Escape") << "escape" << 1;
    QTest::newRow("Enter") << "enter" << 0;
}

// Closing the dialog while the work goes on: the taskbar progress hides, later reports
// still reach the hidden dialog, and the caller's own close afterwards changes nothing.
void TestSmallDialogs::progressCloses()
{
    QFETCH(QString, how);
    QFETCH(int, state);

    DialogHost host;
    host.show();
    auto *dialog = new DialogProgress(&host, QStringLiteral("Please wait..."));
    QVERIFY(OverlayComponent::Show(&host, dialog, false, QStringLiteral("Loading profile")));
    ManualAnimationDriver::Advance(&host, 200);
    dialog->SetProgress(0.3);
    Close(dialog, how);
    QCOMPARE(int(dialog->Result()), state);
    ManualAnimationDriver::Advance(&host, 200);
    QVERIFY(!host.Overlay()->isVisible());
    QVERIFY(!dialog->Taskbar()->IsVisible());

    dialog->SetProgress(0.6);
    QCOMPARE(Child<QProgressBar>(dialog, "pbrSearching")->value(), 6000);
    QVERIFY(!dialog->Taskbar()->IsVisible());
    QSignalSpy closed(dialog, &WidgetOverlayContent::Closed);
    dialog->Positive();
    ManualAnimationDriver::Advance(&host, 200);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!host.Overlay()->isVisible());
    QVERIFY(!dialog->Taskbar()->IsVisible());
}

// The window has one taskbar progress; a dialog that a newer one replaced neither
// hides it nor moves it.
void TestSmallDialogs::replacedProgressKeepsTaskbar()
{
    DialogHost host;
    host.show();
    auto *first = new DialogProgress(&host, QStringLiteral("Loading"));
    QVERIFY(OverlayComponent::Show(&host, first, false, QStringLiteral("Loading profile")));
    ManualAnimationDriver::Advance(&host, 200);
    first->Positive();
    ManualAnimationDriver::Advance(&host, 200);

    auto *second = new DialogProgress(&host, QStringLiteral("Saving"));
    QCOMPARE(second->Taskbar(), first->Taskbar());
    TaskbarProgress *taskbar = second->Taskbar();
    QVERIFY(OverlayComponent::Show(&host, second, false, QStringLiteral("Saving composition")));
    ManualAnimationDriver::Advance(&host, 200);
    QVERIFY(taskbar->IsVisible());
    second->SetProgress(0.5);
    first->SetProgress(0.9);
    QCOMPARE(taskbar->Value(), 5000);
    CheckNativeTaskbar(taskbar, &host);
    QCOMPARE(host.findChildren<TaskbarProgress *>().size(), 1);
    second->Positive();
    ManualAnimationDriver::Advance(&host, 200);
    QVERIFY(!taskbar->IsVisible());
    CheckNativeTaskbar(taskbar, &host);
}

void TestSmallDialogs::progressCommunicationCanceled()
{
    QWidget window;
    DialogProgress dialog(&window, QString());
    QSignalSpy cancel(&dialog, &DialogProgress::SigOnCancel);
    QSignalSpy canceled(&dialog, &DialogProgress::Canceled);
    dialog.SlotCommunicationCanceled();
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(canceled.count(), 0);
    QVERIFY(dialog.IsFinished());
    QCOMPARE(int(dialog.Result()), 2);
}

void TestSmallDialogs::questionButtons_data()
{
    QTest::addColumn<QString>("positive");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<QString>("neutral");

    QTest::newRow("only OK") << "OK"
                             << ""
                             << "";
    QTest::newRow("save anyway or cancel") << "Save anyway"
                                           << "Cancel"
                                           << "";
    QTest::newRow("three buttons") << "Save"
                                   << "Discard"
                                   << "Cancel";
    QTest::newRow("empty positive text still shows the button") << ""
                                                                << ""
                                                                << "";
    QTest::newRow("neutral without negative") << "Yes"
                                              << ""
                                              << "Cancel";
}

void TestSmallDialogs::questionButtons()
{
    QFETCH(QString, positive);
    QFETCH(QString, negative);
    QFETCH(QString, neutral);

    DialogQuestion dialog(nullptr, QStringLiteral("Line one\nLine two"), positive, 4, negative,
                          neutral);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(Child<QLabel>(&dialog, "label")->text(), QStringLiteral("Line one\nLine two"));
    QList<QPushButton *> shown;
    const QList<QPair<const char *, QString>> buttons = {{"btnPositive", positive},
                                                         {"btnNegative", negative},
                                                         {"btnNeutral", neutral}};
    for (const auto &button : buttons) {
        auto *widget = Child<QPushButton>(&dialog, button.first);
        const bool visible = button.second.size() > 0 || button.first == buttons.first().first;
        QCOMPARE(widget->isVisible(), visible);
        if (visible) {
            QCOMPARE(widget->text(), button.second);
            shown << widget;
        }
    }
    // Left to right as positive, negative, neutral, at the right end of the bar.
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY(shown.at(i - 1)->geometry().right() < shown.at(i)->geometry().left());
    auto *bar = Child<QWidget>(&dialog, "wdtButtonBar");
    QCOMPARE(shown.last()->geometry().right(), bar->width() - 1 - 8);
}

void TestSmallDialogs::questionMessageIsPlainText()
{
    const QString message = QStringLiteral("Save changes to <b>a&amp;b</b>.zepdx3?\n- <img src=x>");
    DialogQuestion dialog(nullptr, message, QStringLiteral("Save"), 4);
    auto *label = Child<QLabel>(&dialog, "label");
    QCOMPARE(label->text(), message);
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestSmallDialogs::questionIcon_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("picture");

    const QString form = QStringLiteral(":/icons/resources/icons/flag_pl.png");
    QTest::newRow("0 hides the icon") << 0 << true << QString();
    QTest::newRow("1 information") << 1 << false << ":/icons/resources/icons/info.png";
    QTest::newRow("2 warning") << 2 << false << ":/icons/resources/icons/warning.png";
    QTest::newRow("3 critical") << 3 << false << ":/icons/resources/icons/critical.png";
    QTest::newRow("4 question") << 4 << false << ":/icons/resources/icons/question.png";
    QTest::newRow("5 keeps the form's picture") << 5 << false << form;
    QTest::newRow("negative kind keeps the form's picture") << -1 << false << form;
    QTest::newRow("lowest int keeps the form's picture")
        << std::numeric_limits<int>::min() << false << form;
}

void TestSmallDialogs::questionIcon()
{
    QFETCH(int, kind);
    QFETCH(bool, hidden);
    QFETCH(QString, picture);

    DialogQuestion dialog(nullptr, QStringLiteral("Message"), QStringLiteral("OK"), kind);
    auto *icon = Child<IconLabel>(&dialog, "icon");
    QCOMPARE(icon->isHidden(), hidden);
    if (hidden)
        return;
    QCOMPARE(Shape(icon->pixmap(Qt::ReturnByValue)), Shape(QPixmap(picture)));
}

void TestSmallDialogs::questionAnswers_data()
{
    QTest::addColumn<QString>("neutral");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("state");

    QTest::newRow("positive button") << "Cancel"
                                     << "btnPositive" << 0;
    QTest::newRow("negative button") << "Cancel"
                                     << "btnNegative" << 2;
    QTest::newRow("neutral button") << "Cancel"
                                    << "btnNeutral" << 1;
    QTest::newRow("Enter is positive") << "Cancel"
                                       << "enter" << 0;
    QTest::newRow("Escape is neutral") << "Cancel"
                                       << "escape" << 1;
    QTest::newRow("Escape is neutral without a neutral button") << ""
                                                                << "escape" << 1;
    QTest::newRow("close button is negative") << ""
                                              << "close" << 2;
}

void TestSmallDialogs::questionAnswers()
{
    QFETCH(QString, neutral);
    QFETCH(QString, how);
    QFETCH(int, state);

    DialogHost host;
    host.show();
    auto *dialog = new DialogQuestion(&host, QStringLiteral("Save changes?"),
                                      QStringLiteral("Save"), 4, QStringLiteral("Discard"),
                                      neutral);
    Later(&host, [dialog, how] {
        // Enter answers positively whichever button the pointer is over.
        QTest::mouseMove(Child<QPushButton>(dialog, "btnNegative"));
        Close(dialog, how);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, QStringLiteral("Unsaved changes"))), state);
}

void TestSmallDialogs::preferencesShowStoredFormat_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("decimal") << 0 << "Decimal";
    QTest::newRow("hexadecimal") << 1 << "Hexadecimal";
    // Would otherwise show no entry, and accepting would store -1.
    QTest::newRow("unknown format shows decimal") << 7 << "Decimal";
}

void TestSmallDialogs::preferencesShowStoredFormat()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);

    TestStore().SetNumberFormat(stored);
    DialogPreferences dialog(TestStore());
    QCOMPARE(Child<QComboBox>(&dialog, "cbxNumberFormat")->currentText(), shown);
    QCOMPARE(Child<QComboBox>(&dialog, "cbxNumberFormat")->count(), 2);
}

void TestSmallDialogs::preferencesCloses_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("stored");

    QTest::newRow("Accept stores hexadecimal") << 1 << "btnPositive" << 0 << 1;
    QTest::newRow("Enter stores hexadecimal") << 1 << "enter" << 0 << 1;
    QTest::newRow("Accept without change stores again") << 0 << "btnPositive" << 0 << 0;
    QTest::newRow("Cancel stores nothing") << 1 << "btnNegative" << 2 << 0;
    QTest::newRow("Escape stores nothing") << 1 << "escape" << 1 << 0;
    QTest::newRow("close button stores nothing") << 1 << "close" << 2 << 0;
}

void TestSmallDialogs::preferencesCloses()
{
    QFETCH(int, choice);
    QFETCH(QString, how);
    QFETCH(int, state);
    QFETCH(int, stored);

    TestStore().SetNumberFormat(0);
    {
        // The key is written again on accept, even unchanged.
        const auto settings = OpenSettings();
        settings->remove(SettingsKey::NumberFormat);
    }
    DialogHost host;
    host.show();
    auto *dialog = new DialogPreferences(TestStore(), &host);
    Later(&host, [&] {
        Child<QComboBox>(dialog, "cbxNumberFormat")->setCurrentIndex(choice);
        Close(dialog, how);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, QStringLiteral("Preferences"))), state);
    QCOMPARE(TestStore().NumberFormat(), stored);
    QCOMPARE(StoredNumberFormat(), state == 0 ? stored : -100);
}

void TestSmallDialogs::versionText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");

    QTest::newRow("program file version") << "3.0.2.0"
                                          << "3.02";
    QTest::newRow("two-digit third part") << "3.1.12.0"
                                          << "3.112";
    QTest::newRow("fourth part unused") << "4.5.6.7"
                                        << "4.56";
    QTest::newRow("two parts") << "3.1"
                               << "3.01";
    QTest::newRow("one part") << "3"
                              << "3.0";
    QTest::newRow("empty") << ""
                           << ".0";
}

void TestSmallDialogs::versionText()
{
    QFETCH(QString, version);
    QFETCH(QString, text);

    QCOMPARE(DialogAbout::VersionText(version), text);
    QCoreApplication::setApplicationVersion(version);
    QCOMPARE(DialogAbout::VersionText(), version.isEmpty() ? QStringLiteral("3.02") : text);
    QCoreApplication::setApplicationVersion(QString());
}

void TestSmallDialogs::aboutBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("state");

    QTest::newRow("OK") << "pushButton" << 2;
    QTest::newRow("Enter") << "enter" << 0;
    QTest::newRow("Escape") << "escape" << 1;
    QTest::newRow("close button") << "close" << 2;
}

void TestSmallDialogs::aboutBox()
{
    QFETCH(QString, how);
    QFETCH(int, state);

    DialogHost host;
    host.show();
    auto *dialog = new DialogAbout(&host);
    QCOMPARE(Child<QLabel>(dialog, "lbAppNAme")->text(), QStringLiteral("TELVA Dalmix 3"));
    QCOMPARE(Child<QLabel>(dialog, "lbAppVersion")->text(), QStringLiteral("3.02"));
    QCOMPARE(dialog->minimumSize(), QSize(502, 282));
    QCOMPARE(Child<QLabel>(dialog, "labelBackground")->pixmap(Qt::ReturnByValue).size(),
             QSize(501, 281));
    Later(&host, [dialog, how] {
        QVERIFY(dialog->width() >= 502);
        QVERIFY(dialog->height() >= 282);
        Close(dialog, how);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, QString())), state);
}

QTEST_MAIN(TestSmallDialogs)
#include "tst_smalldialogs.moc"
