#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>

#include "communication/commandfactorysettings.h"
#include "communication/commandsetnetwork.h"
#include "communication/commandsetprotocolregular.h"
#include "communication/commandshowfirmware.h"
#include "communication/commandshowparameters.h"
#include "communication/communication.h"
#include "communication/recentconnections.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialogsendprotocol.h"
#include "ui/toast.h"
#include "ui/toolbuttonmenu.h"

#include "dialoghost.h"
#include "support/fakedisplay.h"

using namespace DialogTest;

namespace {

// Network results may take a while on a loaded machine; this only bounds a hang.
constexpr int GenerousWait = 30000;

QList<NetworkCardData> NoCards()
{
    return {};
}

QStringList OnePort()
{
    return {QStringLiteral("COM3")};
}

template<typename CommandType, typename... Args>
QByteArray Frame(Args... args)
{
    CommandType command(args...);
    return command.GetData();
}

// The send dialog's port field ends at 9999, so the display must listen below it.
bool ListenBelow10000(FakeDisplay &display)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(3000, 10000));
        if (display.Listen(port))
            return true;
    }
    return false;
}

QStringList ToastTexts(DialogHost &host)
{
    QStringList texts;
    for (Toast *toast : host.Toaster()->Toasts())
        texts << toast->Text();
    return texts;
}

bool QueueIsEmpty()
{
    SenderPool *pool = Communication::Instance()->Pool();
    return !pool->Current() && pool->Queue().isEmpty();
}

const char *const CommandButtons[] = {"btnReset", "btnFirmware", "btnShowProfile", "btnSetProfile",
                                      "btnSetNetwork"};

// What the user does in the send dialog once it is open.
enum class SendAnswer { Send, Cancel, Escape, CloseButton };

} // namespace

Q_DECLARE_METATYPE(SendAnswer)

class TestDisplaySettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialState();
    void markingACommand_data();
    void markingACommand();
    void commandReachesDisplay_data();
    void commandReachesDisplay();
    void leavingSendDialogSendsNothing_data();
    void leavingSendDialogSendsNothing();
    void malformedNetworkSettings_data();
    void malformedNetworkSettings();
    void eachCommandGetsItsToast();
    void enterClosesWithoutSending();

private:
    // Shows the service commands in host, marks button and, after prepare has filled the
    // fields, presses Next and answers the send dialog; then runs after and closes.
    int Run(DialogHost &host, const char *button, const std::function<void()> &prepare,
            SendAnswer answer, const std::function<void()> &after);

    DialogDisplaySettings *m_dialog = nullptr;
    // A display that answers, on a port the send dialog can take, and the window.
    std::unique_ptr<FakeDisplay> m_display;
    std::unique_ptr<DialogHost> m_host;
    QString m_sendTitle;
};

void TestDisplaySettings::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
}

void TestDisplaySettings::init()
{
    QFile::remove(RecentConnectionsFilePath());
    m_sendTitle.clear();
    m_display = std::make_unique<FakeDisplay>();
    QVERIFY(ListenBelow10000(*m_display));
    m_host = std::make_unique<DialogHost>();
    m_host->show();
    m_host->Toaster();
}

void TestDisplaySettings::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(QueueIsEmpty(), GenerousWait);
    m_host.reset();
    m_display.reset();
    DeleteDeferred();
}

int TestDisplaySettings::Run(DialogHost &host, const char *button,
                             const std::function<void()> &prepare, SendAnswer answer,
                             const std::function<void()> &after)
{
    m_dialog = new DialogDisplaySettings(&host);
    m_dialog->SetConnectionListers({NoCards, OnePort});
    Later(&host, [&, button] {
        QTest::mouseClick(Child<ToolButtonMenu>(m_dialog, button), Qt::LeftButton);
        if (prepare)
            prepare();
        Later(&host, [&] {
            auto *send = host.findChild<DialogSendProtocol *>();
            QVERIFY(send);
            WidgetOverlay *overlay = OverlayOf(send);
            m_sendTitle = Child<QLabel>(overlay, "lblTitle")->text();
            Child<QLineEdit>(send, "ledIP")->setText(QStringLiteral("127.0.0.1"));
            Child<QSpinBox>(send, "sbxPort")->setValue(m_display->Port());
            switch (answer) {
            case SendAnswer::Send:
                QTest::mouseClick(Child<QPushButton>(send, "btnAccept"), Qt::LeftButton);
                break;
            case SendAnswer::Cancel:
                QTest::mouseClick(Child<QPushButton>(send, "btnCancel"), Qt::LeftButton);
                break;
            case SendAnswer::Escape:
                CloseThroughOverlay(send, OverlayClose::Escape);
                break;
            case SendAnswer::CloseButton:
                CloseThroughOverlay(send, OverlayClose::CloseButton);
                break;
            }
        });
        QTest::mouseClick(Child<QPushButton>(m_dialog, "btnPositive"), Qt::LeftButton);
        // Back from the send dialog: the service commands stay open.
        QVERIFY(!m_dialog->IsFinished());
        if (after)
            after();
        QTest::mouseClick(Child<QPushButton>(m_dialog, "btnNegative"), Qt::LeftButton);
    });
    return ShowOverlayModal(&host, m_dialog, true, QStringLiteral("Display settings"));
}

void TestDisplaySettings::initialState()
{
    DialogDisplaySettings dialog;
    dialog.SetConnectionListers({NoCards, OnePort});
    QCOMPARE(dialog.LastCommand(), 5);
    for (const char *name : CommandButtons)
        QVERIFY(!Child<ToolButtonMenu>(&dialog, name)->IsSelected());
    QVERIFY(!Child<QPushButton>(&dialog, "btnPositive")->isEnabled());
    QCOMPARE(Child<QPushButton>(&dialog, "btnPositive")->text(), QStringLiteral("Next"));
    QCOMPARE(Child<QPushButton>(&dialog, "btnNegative")->text(), QStringLiteral("Close"));
    QVERIFY(Child<QWidget>(&dialog, "wdtProfile")->isHidden());
    QVERIFY(Child<QWidget>(&dialog, "wdtNetwork")->isHidden());
    auto *profiles = Child<QComboBox>(&dialog, "cbxProfile");
    QCOMPARE(profiles->count(), 52);
    QCOMPARE(profiles->currentIndex(), 0);
    QCOMPARE(profiles->itemText(0), QStringLiteral("Rhewa 83 Plus"));
    QCOMPARE(profiles->itemText(31), QStringLiteral("A&D AD-4329 AD44-01"));
    QCOMPARE(profiles->itemText(51), QStringLiteral("Epelsa Cada LetraB1"));
    QCOMPARE(Child<QLineEdit>(&dialog, "ledIP")->text(), QStringLiteral("192.168.0.11"));
    QCOMPARE(Child<QLineEdit>(&dialog, "ledNetmask")->text(), QStringLiteral("255.255.255.0"));
    QVERIFY(Child<QLineEdit>(&dialog, "ledIP")->validator());
    QVERIFY(Child<QLineEdit>(&dialog, "ledNetmask")->validator());
    auto *port = Child<QSpinBox>(&dialog, "sbxPort");
    QCOMPARE(port->value(), 2101);
    port->setValue(0);
    QCOMPARE(port->value(), 1);
    port->setValue(10000);
    QCOMPARE(port->value(), 9999);
}

void TestDisplaySettings::markingACommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("profilePanel");
    QTest::addColumn<bool>("networkPanel");

    QTest::newRow("factory settings") << 0 << "Restore factory settings" << false << false;
    QTest::newRow("firmware") << 1 << "Show device firmware" << false << false;
    QTest::newRow("current profile") << 2 << "Show current profile" << false << false;
    QTest::newRow("different profile") << 3 << "Set different profile" << true << false;
    QTest::newRow("network settings") << 4 << "Enter new network settings" << false << true;
}

void TestDisplaySettings::markingACommand()
{
    QFETCH(int, command);
    QFETCH(QString, text);
    QFETCH(bool, profilePanel);
    QFETCH(bool, networkPanel);

    DialogDisplaySettings dialog;
    dialog.SetConnectionListers({NoCards, OnePort});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *profiles = Child<QComboBox>(&dialog, "cbxProfile");
    profiles->setCurrentIndex(17);
    // Start from another marked command, with its panel open.
    QTest::mouseClick(Child<ToolButtonMenu>(&dialog,
                                            command == 3 ? "btnSetNetwork" : "btnSetProfile"),
                      Qt::LeftButton);
    auto *button = Child<ToolButtonMenu>(&dialog, CommandButtons[command]);
    QCOMPARE(button->text(), text);
    QTest::mouseClick(button, Qt::LeftButton);
    for (const char *name : CommandButtons)
        QCOMPARE(Child<ToolButtonMenu>(&dialog, name)->IsSelected(),
                 name == CommandButtons[command]);
    QVERIFY(Child<QPushButton>(&dialog, "btnPositive")->isEnabled());
    auto *profilePanelWidget = Child<QWidget>(&dialog, "wdtProfile");
    QCOMPARE(profilePanelWidget->isVisible(), profilePanel);
    QCOMPARE(Child<QWidget>(&dialog, "wdtNetwork")->isVisible(), networkPanel);
    if (profilePanel) {
        // Right under its own button, above the next one.
        QVERIFY(profilePanelWidget->y() >= button->geometry().bottom());
        QVERIFY(profilePanelWidget->geometry().bottom()
                <= Child<QWidget>(&dialog, "btnSetNetwork")->y());
    }
    // The hidden panel kept its choice.
    QCOMPARE(profiles->currentIndex(), 17);
    QCOMPARE(dialog.LastCommand(), 5);
}

void TestDisplaySettings::commandReachesDisplay_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("profileRow");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("title");

    const QString defaultIp = QStringLiteral("192.168.0.11");
    const QString defaultMask = QStringLiteral("255.255.255.0");
    QTest::newRow("factory settings") << 0 << 0 << defaultIp << defaultMask << 2101
                                      << Frame<CommandFactorySettings>() << "Set factory settings";
    QTest::newRow("firmware") << 1 << 0 << defaultIp << defaultMask << 2101
                              << Frame<CommandShowFirmware>() << "Show device firmware";
    QTest::newRow("current profile") << 2 << 0 << defaultIp << defaultMask << 2101
                                     << Frame<CommandShowParameters>() << "Show device profile";
    QTest::newRow("first built-in profile is number 1")
        << 3 << 0 << defaultIp << defaultMask << 2101 << Frame<CommandSetProtocolRegular>(1)
        << "Set device profile";
    QTest::newRow("last built-in profile is number 52")
        << 3 << 51 << defaultIp << defaultMask << 2101 << Frame<CommandSetProtocolRegular>(52)
        << "Set device profile";
    QTest::newRow("network settings as the form opens")
        << 4 << 0 << defaultIp << defaultMask << 2101
        << Frame<CommandSetNetwork>(QVector<int>{192, 168, 0, 11}, QVector<int>{255, 255, 255, 0},
                                    quint16(2101))
        << "Set device network settings";
    QTest::newRow("leading zeros are decimal, not octal")
        << 4 << 0 << "010.001.000.011"
        << "255.255.000.000" << 9999
        << Frame<CommandSetNetwork>(QVector<int>{10, 1, 0, 11}, QVector<int>{255, 255, 0, 0},
                                    quint16(9999))
        << "Set device network settings";
}

void TestDisplaySettings::commandReachesDisplay()
{
    QFETCH(int, command);
    QFETCH(int, profileRow);
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(int, port);
    QFETCH(QByteArray, frame);
    QFETCH(QString, title);

    FakeDisplay &display = *m_display;
    DialogHost &host = *m_host;
    const int state = Run(
        host, CommandButtons[command],
        [&] {
            Child<QComboBox>(m_dialog, "cbxProfile")->setCurrentIndex(profileRow);
            Child<QLineEdit>(m_dialog, "ledIP")->setText(ip);
            Child<QLineEdit>(m_dialog, "ledNetmask")->setText(mask);
            Child<QSpinBox>(m_dialog, "sbxPort")->setValue(port);
        },
        SendAnswer::Send,
        [&] {
            QCOMPARE(m_dialog->LastCommand(), command);
            // Stored first, before the command was sent.
            const QList<ConnectionData> recent = LoadRecentConnections();
            QCOMPARE(recent.size(), 1);
            QCOMPARE(recent.first().address, QHostAddress(QHostAddress::LocalHost));
            QCOMPARE(recent.first().port, display.Port());
            QCOMPARE(recent.first().comBaudrate, 115200);
            QTRY_VERIFY_WITH_TIMEOUT(!ToastTexts(host).isEmpty(), GenerousWait);
        });
    QCOMPARE(state, 2);
    QCOMPARE(m_sendTitle, title);
    QCOMPARE(display.Received(), QList<QByteArray>{frame});
    QCOMPARE(ToastTexts(host), QStringList{"Sending finished succesfully."});
}

void TestDisplaySettings::leavingSendDialogSendsNothing_data()
{
    QTest::addColumn<SendAnswer>("answer");

    QTest::newRow("Cancel") << SendAnswer::Cancel;
    QTest::newRow("Escape") << SendAnswer::Escape;
    QTest::newRow("close button") << SendAnswer::CloseButton;
}

void TestDisplaySettings::leavingSendDialogSendsNothing()
{
    QFETCH(SendAnswer, answer);

    FakeDisplay &display = *m_display;
    DialogHost &host = *m_host;
    const int state = Run(host, "btnFirmware", {}, answer, [&] {
        QVERIFY(QueueIsEmpty());
        QCOMPARE(m_dialog->LastCommand(), 1);
        QVERIFY(Child<QPushButton>(m_dialog, "btnPositive")->isEnabled());
    });
    QCOMPARE(state, 2);
    QCOMPARE(m_sendTitle, QStringLiteral("Show device firmware"));
    QVERIFY(LoadRecentConnections().isEmpty());
    QCOMPARE(display.ConnectionCount(), 0);
}

void TestDisplaySettings::malformedNetworkSettings_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("message");

    QTest::newRow("address ends with a dot") << "192.168.0."
                                             << "255.255.255.0"
                                             << "Invalid IP";
    QTest::newRow("empty address") << ""
                                   << "255.255.255.0"
                                   << "Invalid IP";
    QTest::newRow("empty netmask") << "192.168.0.11"
                                   << ""
                                   << "Invalid mask";
    QTest::newRow("address is tested first") << "10.0"
                                             << "255."
                                             << "Invalid IP";
}

// Nothing is queued and the dialog stays open; the connection is remembered all the
// same, and the user is told why.
void TestDisplaySettings::malformedNetworkSettings()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, message);

    FakeDisplay &display = *m_display;
    DialogHost &host = *m_host;
    const int state = Run(
        host, "btnSetNetwork",
        [&] {
            auto *ipEdit = Child<QLineEdit>(m_dialog, "ledIP");
            ipEdit->clear();
            QTest::keyClicks(ipEdit, ip);
            QCOMPARE(ipEdit->text(), ip);
            auto *maskEdit = Child<QLineEdit>(m_dialog, "ledNetmask");
            maskEdit->clear();
            QTest::keyClicks(maskEdit, mask);
        },
        SendAnswer::Send,
        [&] {
            QVERIFY(QueueIsEmpty());
            QCOMPARE(LoadRecentConnections().size(), 1);
            QCOMPARE(LoadRecentConnections().first().port, display.Port());
            QCOMPARE(ToastTexts(host), QStringList{message});
        });
    QCOMPARE(state, 2);
    QCOMPARE(display.ConnectionCount(), 0);
}

void TestDisplaySettings::eachCommandGetsItsToast()
{
    FakeDisplay &display = *m_display;
    FakeDisplay refusing;
    refusing.SetBehaviour(FakeDisplay::Behaviour::CloseAtOnce);
    QVERIFY(ListenBelow10000(refusing));
    DialogHost &host = *m_host;
    auto *dialog = new DialogDisplaySettings(&host);
    dialog->SetConnectionListers({NoCards, OnePort});

    // Next, then the send dialog answered with the given display's port.
    auto sendTo = [&](const char *button, FakeDisplay &target) {
        QTest::mouseClick(Child<ToolButtonMenu>(dialog, button), Qt::LeftButton);
        // The send dialog shown now, in the overlay over the service commands.
        auto current = [&] {
            WidgetOverlay *nested = OverlayOf(dialog)->GetOverlayComponent()->Overlay();
            auto *send = nested ? qobject_cast<DialogSendProtocol *>(nested->Content()) : nullptr;
            return send && !send->IsFinished() ? send : nullptr;
        };
        WhenReady(
            &host, [&] { return current() != nullptr; },
            [&] {
                DialogSendProtocol *send = current();
                Child<QLineEdit>(send, "ledIP")->setText(QStringLiteral("127.0.0.1"));
                Child<QSpinBox>(send, "sbxPort")->setValue(target.Port());
                QTest::mouseClick(Child<QPushButton>(send, "btnAccept"), Qt::LeftButton);
            });
        QTest::mouseClick(Child<QPushButton>(dialog, "btnPositive"), Qt::LeftButton);
    };
    Later(&host, [&] {
        sendTo("btnFirmware", display);
        sendTo("btnShowProfile", refusing);
        sendTo("btnSetProfile", display);
        QTRY_COMPARE_WITH_TIMEOUT(ToastTexts(host).size(), 3, GenerousWait);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnNegative"), Qt::LeftButton);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, QStringLiteral("Display settings"))), 2);
    QCOMPARE(ToastTexts(host),
             QStringList({"Sending finished succesfully.", "An error occured during sending",
                          "Sending finished succesfully."}));
    QCOMPARE(display.Received(), QList<QByteArray>({Frame<CommandShowFirmware>(),
                                                    Frame<CommandSetProtocolRegular>(1)}));
    // The newest connection first, each once.
    const QList<ConnectionData> recent = LoadRecentConnections();
    QCOMPARE(recent.size(), 2);
    QCOMPARE(recent.at(0).port, display.Port());
    QCOMPARE(recent.at(1).port, refusing.Port());
}

void TestDisplaySettings::enterClosesWithoutSending()
{
    DialogHost &host = *m_host;
    auto *dialog = new DialogDisplaySettings(&host);
    dialog->SetConnectionListers({NoCards, OnePort});
    Later(&host, [&] {
        QTest::mouseClick(Child<ToolButtonMenu>(dialog, "btnReset"), Qt::LeftButton);
        CloseThroughOverlay(dialog, OverlayClose::Enter);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, QStringLiteral("Display settings"))), 0);
    QVERIFY(!host.findChild<DialogSendProtocol *>());
    QVERIFY(QueueIsEmpty());
    QVERIFY(LoadRecentConnections().isEmpty());
    QCOMPARE(dialog->LastCommand(), 5);
}

QTEST_MAIN(TestDisplaySettings)
#include "tst_displaysettings.moc"
