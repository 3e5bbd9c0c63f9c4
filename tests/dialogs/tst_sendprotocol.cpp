#include <memory>
#include <mutex>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "communication/ipv4address.h"
#include "communication/recentconnections.h"
#include "dialogs/dialogsendprotocol.h"
#include "support/accessiblenames.h"
#include "support/screenreaderthere.h"
#include "support/warningcapture.h"
#include "ui/overlaycomponent.h"
#include "ui/uiutils.h"

#include "dialoghost.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace DialogTest;

Q_DECLARE_METATYPE(ConnectionData)

namespace {

QList<NetworkCardData> g_cards;
QStringList g_ports;
int g_denied = 0;

QList<NetworkCardData> TestCards()
{
    return g_cards;
}

SerialPortScan TestPorts()
{
    SerialPortScan scan(g_ports);
    scan.denied = g_denied;
    return scan;
}

ConnectionListers TestListers()
{
    return {TestCards, TestPorts};
}

NetworkCardData Card(const QString &name, const char *ip)
{
    NetworkCardData card;
    card.name = name;
    card.ip = QHostAddress(QString::fromLatin1(ip));
    card.netmask = QHostAddress(QStringLiteral("255.255.255.0"));
    card.subnet = QHostAddress(card.ip.toIPv4Address() & 0xFFFFFF00u);
    card.mac = QStringLiteral("00:11:22:33:44:55");
    return card;
}

ConnectionData Lan(const char *address, quint16 port, const NetworkCardData &card = {})
{
    ConnectionData connection;
    connection.interface = ConnectionData::Lan;
    connection.address = QHostAddress(QString::fromLatin1(address));
    connection.port = port;
    connection.card = card;
    return connection;
}

ConnectionData Serial(const QString &port, int type = ConnectionData::Serial)
{
    ConnectionData connection;
    connection.interface = type;
    connection.comName = port;
    return connection;
}

// Stores the connections so that the first given is the newest.
void StoreRecent(const QList<ConnectionData> &connections)
{
    QFile::remove(RecentConnectionsFilePath());
    for (auto it = connections.crbegin(); it != connections.crend(); ++it)
        SaveRecentConnection(*it);
}

struct SendForm
{
    explicit SendForm(DialogSendProtocol *dialog)
        : interfaceType(Child<QComboBox>(dialog, "cbxInterfaceType"))
        , ip(Child<QLineEdit>(dialog, "ledIP"))
        , port(Child<QSpinBox>(dialog, "sbxPort"))
        , card(Child<QComboBox>(dialog, "cbxLanCard"))
        , serial(Child<QComboBox>(dialog, "cbxSerialInterface"))
        , recent(Child<QCheckBox>(dialog, "cbxRecentConnections"))
        , connections(Child<QTableWidget>(dialog, "twdConnections"))
        , accept(Child<QPushButton>(dialog, "btnAccept"))
        , cancel(Child<QPushButton>(dialog, "btnCancel"))
        , refreshCards(Child<QPushButton>(dialog, "btnRefreshLanCard"))
        , refreshPorts(Child<QPushButton>(dialog, "btnRefreshSerialInterface"))
        , pane(Child<QWidget>(dialog, "wdtConnections"))
        , ethernet(Child<QWidget>(dialog, "wdtEthernet"))
        , serialRow(Child<QWidget>(dialog, "wdtInterfaceSerial"))
        , serialInfo(Child<QWidget>(dialog, "wdtSerialInfo"))
        , searching(Child<QLabel>(dialog, "lblSerialSearching"))
    {}

    void TypeIp(const QString &text)
    {
        ip->clear();
        QTest::keyClicks(ip, text);
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < connections->rowCount(); ++row)
            rows << connections->item(row, 0)->text();
        return rows;
    }

    QComboBox *interfaceType;
    QLineEdit *ip;
    QSpinBox *port;
    QComboBox *card;
    QComboBox *serial;
    QCheckBox *recent;
    QTableWidget *connections;
    QPushButton *accept;
    QPushButton *cancel;
    QPushButton *refreshCards;
    QPushButton *refreshPorts;
    QWidget *pane;
    QWidget *ethernet;
    QWidget *serialRow;
    QWidget *serialInfo;
    QLabel *searching;
};

} // namespace

class TestSendProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnLanWithDefaults();
    void recentConnectionsListedNewestFirst();
    void ipTextDecidesSend_data();
    void ipTextDecidesSend();
    void serialNeedsAPort();
    void serialSaysWhenPortsAreDenied_data();
    void serialSaysWhenPortsAreDenied();
    void refreshes();
    void applyRecentConnection_data();
    void applyRecentConnection();
    void getConnection_data();
    void getConnection();
    void overlayAnswers_data();
    void overlayAnswers();
    void keysFromEveryControl();
    void noRecentConnectionAppliedUntilPicked();
    void recentConnectionsTableReadAloud();
    void recentRowChosenByKeys_data();
    void recentRowChosenByKeys();
    void portOutOfRangeNeverApplied_data();
    void portOutOfRangeNeverApplied();
    void portThatNeverAnswers();
    void stuckPortSaidAndTriedAgain();
    void programEndsWhileProbeHangs();
};

void TestSendProtocol::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
}

void TestSendProtocol::init()
{
    g_cards = {Card(QStringLiteral("Ethernet"), "10.1.1.3"),
               Card(QStringLiteral("Wi-Fi"), "192.168.0.5")};
    g_ports = QStringList{QStringLiteral("COM3"), QStringLiteral("COM1")};
    g_denied = 0;
    QFile::remove(RecentConnectionsFilePath());
}

void TestSendProtocol::cleanup()
{
    DeleteDeferred();
}

void TestSendProtocol::opensOnLanWithDefaults()
{
    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    QCOMPARE(form.interfaceType->currentIndex(), 0);
    QCOMPARE(form.interfaceType->currentText(), QStringLiteral("LAN"));
    QCOMPARE(form.interfaceType->itemText(1), QStringLiteral("Serial"));
    QCOMPARE(form.ip->text(), QStringLiteral("192.168.0.11"));
    QCOMPARE(form.port->value(), 2101);
    QCOMPARE(form.port->minimum(), 1);
    QCOMPARE(form.port->maximum(), 9999);
    QCOMPARE(form.card->count(), 3);
    QCOMPARE(form.card->currentText(), QStringLiteral("Default"));
    QCOMPARE(form.card->itemText(1), QStringLiteral("Ethernet (10.1.1.3)"));
    QCOMPARE(form.card->itemText(2), QStringLiteral("Wi-Fi (192.168.0.5)"));
    QCOMPARE(form.serial->currentText(), QStringLiteral("COM3"));
    QCOMPARE(form.serial->count(), 2);
    QVERIFY(form.accept->isEnabled());
    QVERIFY(!form.ethernet->isHidden());
    QVERIFY(form.serialRow->isHidden());
    QVERIFY(form.serialInfo->isHidden());
    QCOMPARE(Child<QLabel>(&dialog, "label_7")->text(),
             QStringLiteral("Sending the configuration to the display through the serial port is "
                            "possible only within 7 seconds from turning the display on. This "
                            "time is indicated by scrolling \"> >> >>>\" symbols"));
    QCOMPARE(form.accept->text(), QStringLiteral("Send"));

    // Without recent connections the pane is hidden until the box is ticked.
    QVERIFY(!form.recent->isChecked());
    QVERIFY(form.pane->isHidden());
    QCOMPARE(form.connections->rowCount(), 0);
    form.recent->click();
    QVERIFY(!form.pane->isHidden());
    form.recent->click();
    QVERIFY(form.pane->isHidden());
}

void TestSendProtocol::recentConnectionsListedNewestFirst()
{
    StoreRecent({Lan("192.168.0.11", 2101), Lan("10.1.1.20", 2101, g_cards.at(0)),
                 Serial(QStringLiteral("COM3")), Lan("10.0.0.9", 40000)});
    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    QCOMPARE(form.Rows(), QStringList({"LAN: 192.168.0.11:2101 (Default)",
                                       "LAN: 10.1.1.20:2101 (Ethernet: 10.1.1.3)", "Serial: COM3",
                                       "LAN: 10.0.0.9:40000 (Default) \u2013 port out of range, "
                                       "not usable"}));
    QVERIFY(form.recent->isChecked());
    QVERIFY(!form.pane->isHidden());
    QVERIFY(!(form.connections->item(0, 0)->flags() & Qt::ItemIsEditable));
    // No row is applied by itself.
    QCOMPARE(form.ip->text(), QStringLiteral("192.168.0.11"));
    QCOMPARE(form.port->value(), 2101);
    QCOMPARE(form.card->currentIndex(), 0);
    QCOMPARE(form.interfaceType->currentIndex(), 0);
}

void TestSendProtocol::ipTextDecidesSend_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("complete address") << "192.168.0.12"
                                      << "192.168.0.12" << true;
    QTest::newRow("trailing dot") << "192.168.0."
                                  << "192.168.0." << false;
    QTest::newRow("three parts") << "192.168.0"
                                 << "192.168.0" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("doubled dot is refused while typing") << "1..2.3"
                                                         << "1.2.3" << false;
    QTest::newRow("part above 255 is refused while typing") << "10.256.1.1"
                                                            << "10.25.1.1" << true;
    QTest::newRow("leading zeros") << "010.001.000.011"
                                   << "010.001.000.011" << true;
}

void TestSendProtocol::ipTextDecidesSend()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    form.TypeIp(typed);
    QCOMPARE(form.ip->text(), text);
    QCOMPARE(form.accept->isEnabled(), enabled);
    // Back to a complete address.
    form.TypeIp(QStringLiteral("192.168.0.7"));
    QVERIFY(form.accept->isEnabled());
}

void TestSendProtocol::serialNeedsAPort()
{
    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    form.TypeIp(QStringLiteral("192.168.0."));
    QVERIFY(!form.accept->isEnabled());
    form.interfaceType->setCurrentIndex(1);
    QVERIFY(form.ethernet->isHidden());
    QVERIFY(!form.serialRow->isHidden());
    QVERIFY(!form.serialInfo->isHidden());
    // The IP field plays no part on Serial.
    QVERIFY(form.accept->isEnabled());

    g_ports.clear();
    form.refreshPorts->click();
    QCOMPARE(form.serial->count(), 0);
    QVERIFY(!form.accept->isEnabled());

    g_ports = QStringList{QStringLiteral("COM7"), QStringLiteral("COM2")};
    form.refreshPorts->click();
    QCOMPARE(form.serial->currentText(), QStringLiteral("COM7"));
    QVERIFY(form.accept->isEnabled());

    // Back on LAN the fields held their values.
    form.interfaceType->setCurrentIndex(0);
    QCOMPARE(form.ip->text(), QStringLiteral("192.168.0."));
    QVERIFY(!form.accept->isEnabled());
}

void TestSendProtocol::serialSaysWhenPortsAreDenied_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<int>("denied");

    QTest::newRow("every port opens") << QStringList{"ttyUSB0"} << 0;
    QTest::newRow("none may be opened") << QStringList() << 2;
    QTest::newRow("some may be opened") << QStringList{"ttyUSB0"} << 1;
}

void TestSendProtocol::serialSaysWhenPortsAreDenied()
{
    QFETCH(QStringList, ports);
    QFETCH(int, denied);
    DialogSendProtocol dialog(nullptr, TestListers());
    dialog.show();
    SendForm form(&dialog);
    auto *reason = dialog.findChild<QLabel *>(QStringLiteral("lblSerialDenied"));
    QVERIFY(reason);
    g_ports = ports;
    g_denied = denied;
    form.interfaceType->setCurrentIndex(1);
    form.refreshPorts->click();
    QCOMPARE(form.serial->count(), ports.size());
    QCOMPARE(form.accept->isEnabled(), !ports.isEmpty());
    QCOMPARE(reason->isVisible(), denied > 0);
    if (denied > 0)
        QCOMPARE(reason->text(),
                 QStringLiteral("Some serial ports cannot be opened: permission denied."));
    // Only the serial area tells it.
    form.interfaceType->setCurrentIndex(0);
    QVERIFY(!reason->isVisible());
    form.interfaceType->setCurrentIndex(1);
    QCOMPARE(reason->isVisible(), denied > 0);
}

void TestSendProtocol::refreshes()
{
    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    form.card->setCurrentIndex(2);
    form.serial->setCurrentIndex(1);
    g_cards.removeFirst();
    form.refreshCards->click();
    QCOMPARE(form.card->count(), 2);
    QCOMPARE(form.card->currentIndex(), 0);
    QCOMPARE(dialog.GetConnection().card.name, QString());
    form.refreshPorts->click();
    QCOMPARE(form.serial->currentIndex(), 0);

    g_cards.clear();
    form.refreshCards->click();
    QCOMPARE(form.card->count(), 1);
    QCOMPARE(form.card->currentText(), QStringLiteral("Default"));
}

void TestSendProtocol::applyRecentConnection_data()
{
    QTest::addColumn<ConnectionData>("stored");
    QTest::addColumn<int>("cardBefore");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("serialPort");
    QTest::addColumn<bool>("sendEnabled");

    const NetworkCardData wifi = Card(QStringLiteral("Wi-Fi"), "192.168.0.5");
    const NetworkCardData renamed = Card(QStringLiteral("Renamed card"), "192.168.0.5");
    const NetworkCardData gone = Card(QStringLiteral("Old card"), "172.16.0.1");

    QTest::newRow("default card chooses Default")
        << Lan("10.1.1.20", 3000) << 2 << 0 << "10.1.1.20" << 3000 << 0 << "COM3" << true;
    QTest::newRow("card found by its address")
        << Lan("10.1.1.20", 2101, wifi) << 0 << 0 << "10.1.1.20" << 2101 << 2 << "COM3" << true;
    QTest::newRow("card name is not compared")
        << Lan("10.1.1.20", 2101, renamed) << 0 << 0 << "10.1.1.20" << 2101 << 2 << "COM3" << true;
    QTest::newRow("same address twice chooses the first card")
        << Lan("10.1.1.21", 2101, Card(QStringLiteral("Twin"), "10.1.1.3")) << 0 << 0 << "10.1.1.21"
        << 2101 << 1 << "COM3" << true;
    QTest::newRow("missing card leaves the choice")
        << Lan("10.1.1.22", 2101, gone) << 2 << 0 << "10.1.1.22" << 2101 << 2 << "COM3" << true;
    QTest::newRow("serial row switches to Serial, LAN fields kept")
        << Serial(QStringLiteral("COM1")) << 0 << 1 << "192.168.0.11" << 2101 << 0 << "COM1"
        << true;
    QTest::newRow("missing serial port leaves the choice")
        << Serial(QStringLiteral("COM9")) << 0 << 1 << "192.168.0.11" << 2101 << 0 << "COM3"
        << true;
    QTest::newRow("serial port name compared exactly")
        << Serial(QStringLiteral("com1")) << 0 << 1 << "192.168.0.11" << 2101 << 0 << "COM3"
        << true;
    QTest::newRow("unknown interface applies as serial")
        << Serial(QStringLiteral("COM1"), 7) << 0 << 1 << "192.168.0.11" << 2101 << 0 << "COM1"
        << true;
    // The file is outside input: an address that is no IPv4 address withholds Send.
    QTest::newRow("IPv6 address from the file withholds Send")
        << Lan("::1", 2101) << 0 << 0 << "::1" << 2101 << 0 << "COM3" << false;
    // Three dots and four parts, yet no IPv4 text: Send would hand on the null address.
    QTest::newRow("IPv4-mapped address from the file withholds Send")
        << Lan("::ffff:10.1.1.20", 2101) << 0 << 0 << "::ffff:10.1.1.20" << 2101 << 0 << "COM3"
        << false;
}

void TestSendProtocol::applyRecentConnection()
{
    QFETCH(ConnectionData, stored);
    QFETCH(int, cardBefore);
    QFETCH(int, type);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(int, card);
    QFETCH(QString, serialPort);
    QFETCH(bool, sendEnabled);

    g_cards.append(Card(QStringLiteral("Twin"), "10.1.1.3"));
    StoreRecent({stored});
    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    form.card->setCurrentIndex(cardBefore);
    QCOMPARE(form.connections->rowCount(), 1);
    ClickRow(form.connections, 0);
    QCOMPARE(form.interfaceType->currentIndex(), type);
    QCOMPARE(form.ethernet->isVisible(), type == 0);
    QCOMPARE(form.serialInfo->isVisible(), type == 1);
    QCOMPARE(form.ip->text(), ip);
    QCOMPARE(form.port->value(), port);
    QCOMPARE(form.card->currentIndex(), card);
    QCOMPARE(form.serial->currentText(), serialPort);
    QCOMPARE(form.accept->isEnabled(), sendEnabled);
}

void TestSendProtocol::getConnection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typedIp");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<QString>("serialPort");

    QTest::newRow("LAN with the default card") << 0 << "10.1.1.20" << 0 << 1 << "10.1.1.20"
                                               << ""
                                               << "";
    QTest::newRow("LAN with a chosen card") << 0 << "10.1.1.20" << 1 << 1 << "10.1.1.20"
                                            << "Ethernet"
                                            << "";
    QTest::newRow("leading zeros are decimal, not octal")
        << 0 << "010.001.000.011" << 0 << 0 << "10.1.0.11"
        << ""
        << "";
    QTest::newRow("serial takes only the port") << 1 << "10.1.1.20" << 1 << 1 << ""
                                                << ""
                                                << "COM1";
}

void TestSendProtocol::getConnection()
{
    QFETCH(int, type);
    QFETCH(QString, typedIp);
    QFETCH(int, card);
    QFETCH(int, serial);
    QFETCH(QString, ip);
    QFETCH(QString, cardName);
    QFETCH(QString, serialPort);

    DialogSendProtocol dialog(nullptr, TestListers());
    SendForm form(&dialog);
    form.TypeIp(typedIp);
    form.port->setValue(4321);
    form.card->setCurrentIndex(card);
    form.serial->setCurrentIndex(serial);
    form.interfaceType->setCurrentIndex(type);

    const ConnectionParams params = dialog.GetConnection();
    QCOMPARE(params.interfaceType, type);
    QCOMPARE(params.ip, ip.isEmpty() ? QHostAddress() : QHostAddress(ip));
    QCOMPARE(params.port, type == 0 ? 4321 : 2101);
    QCOMPARE(params.card.name, cardName);
    QCOMPARE(params.card.IsDefault(), cardName.isEmpty());
    if (!cardName.isEmpty()) {
        QCOMPARE(params.card.ip, g_cards.at(card - 1).ip);
        QCOMPARE(params.card.netmask, g_cards.at(card - 1).netmask);
        QCOMPARE(params.card.subnet, g_cards.at(card - 1).subnet);
        QCOMPARE(params.card.mac, g_cards.at(card - 1).mac);
    }
    QCOMPARE(params.serialPort, serialPort);

    const ConnectionData record = params.ToConnectionData();
    QCOMPARE(record.interface, type);
    QCOMPARE(record.address, params.ip);
    QCOMPARE(int(record.port), params.port);
    QCOMPARE(record.card.ip, params.card.ip);
    QCOMPARE(record.comName, serialPort);
    QCOMPARE(record.comBaudrate, 115200);
    QVERIFY(record.mac.isEmpty());
    QVERIFY(record.mask.isNull());
    QVERIFY(record.gateway.isNull());
}

void TestSendProtocol::overlayAnswers_data()
{
    QTest::addColumn<QString>("typedIp");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");

    QTest::newRow("Send") << "10.1.1.20"
                          << "send" << 0;
    QTest::newRow("Cancel") << "10.1.1.20"
                            << "cancel" << 2;
    QTest::newRow("Enter") << "10.1.1.20"
                           << "enter" << 0;
    QTest::newRow("Escape") << "10.1.1.20"
                            << "escape" << 1;
    QTest::newRow("close button") << "10.1.1.20"
                                  << "close" << 2;
    // Enter would hand on a null address; the following Escape ends the dialog.
    QTest::newRow("Enter is ignored while Send is off") << "10.1.1."
                                                        << "enter" << 1;
}

void TestSendProtocol::overlayAnswers()
{
    QFETCH(QString, typedIp);
    QFETCH(QString, action);
    QFETCH(int, state);

    DialogHost host;
    host.show();
    auto *dialog = new DialogSendProtocol(&host, TestListers());
    Later(&host, [&] {
        SendForm form(dialog);
        form.TypeIp(typedIp);
        if (action == QLatin1String("send"))
            QTest::mouseClick(form.accept, Qt::LeftButton);
        else if (action == QLatin1String("cancel"))
            QTest::mouseClick(form.cancel, Qt::LeftButton);
        else if (action == QLatin1String("enter"))
            CloseThroughOverlay(dialog, OverlayClose::Enter);
        else if (action == QLatin1String("escape"))
            CloseThroughOverlay(dialog, OverlayClose::Escape);
        else
            CloseThroughOverlay(dialog, OverlayClose::CloseButton);
        if (!dialog->IsFinished())
            CloseThroughOverlay(dialog, OverlayClose::Escape);
    });
    QCOMPARE(int(ShowOverlayModal(&host, dialog, true, "Send protocol")), state);
    // The closed dialog is still there to be read.
    QCOMPARE(dialog->GetConnection().ip, Ipv4Address(typedIp));
}

namespace {

// Shows the dialog with a valid address, presses Tab `tabs` times and then `key`, each
// into the widget that has the keyboard; the widgets that had it on the way go to `visited`.
int AnswerByKeys(int tabs, Qt::Key key, QList<QString> *visited)
{
    DialogHost host;
    host.show();
    QApplication::setActiveWindow(&host);
    if (!QTest::qWaitForWindowActive(&host))
        return -1;
    auto *dialog = new DialogSendProtocol(&host, TestListers());
    Later(&host, [&] {
        SendForm(dialog).TypeIp(QStringLiteral("10.1.1.20"));
        WidgetOverlay *overlay = OverlayOf(dialog);
        for (int i = 0; i <= tabs; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !overlay->isAncestorOf(focus)) {
                visited->append(QStringLiteral("outside"));
                break;
            }
            visited->append(focus->objectName());
            QTest::keyClick(focus, i < tabs ? Qt::Key_Tab : key);
        }
        if (!dialog->IsFinished())
            dialog->Negative();
    });
    return ShowOverlayModal(&host, dialog, true, "Send protocol");
}

} // namespace

void TestSendProtocol::keysFromEveryControl()
{
    // Recent connections fill the table, whose rows Tab does not walk.
    StoreRecent({Lan("10.1.1.20", 2101), Lan("10.1.1.21", 2101)});
    QList<QString> round;
    QCOMPARE(AnswerByKeys(30, Qt::Key_Escape, &round), 1);
    QVERIFY(!round.contains(QStringLiteral("outside")));
    const int stops = round.indexOf(round.first(), 1);
    QVERIFY2(stops > 5, qPrintable(round.join(QLatin1Char(' '))));
    // One stop each: the table is a single stop.
    const QList<QString> cycle = round.mid(0, stops);
    QCOMPARE(QSet<QString>(cycle.begin(), cycle.end()).size(), stops);
    QVERIFY(cycle.contains(QStringLiteral("twdConnections")));

    for (int tabs = 0; tabs < stops; ++tabs) {
        QList<QString> visited;
        QCOMPARE(AnswerByKeys(tabs, Qt::Key_Escape, &visited), 1);
        QCOMPARE(visited.value(tabs), round.value(tabs));
        visited.clear();
        QCOMPARE(AnswerByKeys(tabs, Qt::Key_Return, &visited), 0);
        QCOMPARE(visited.value(tabs), round.value(tabs));
    }
}

namespace {

// Tab, as the user presses it into whatever has the keyboard, until target has it.
bool TabTo(QWidget *target)
{
    for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i) {
        if (!QApplication::focusWidget())
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

// What the fields show, and which rows are highlighted.
QStringList FieldsShown(const SendForm &form)
{
    QStringList selected;
    for (const QModelIndex &row : form.connections->selectionModel()->selectedRows())
        selected << QString::number(row.row());
    return {form.ip->text(),
            QString::number(form.port->value()),
            form.card->currentText(),
            form.interfaceType->currentText(),
            form.serial->currentText(),
            QStringLiteral("selected: ") + selected.join(QLatin1Char(','))};
}

// Runs step inside the dialog's modal wait, shown in an active host as the user meets it,
// and ends the dialog afterwards whatever step found.
void InOpenDialog(const std::function<void(DialogSendProtocol *)> &step,
                  const ConnectionListers &listers = TestListers())
{
    DialogHost host;
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    auto *dialog = new DialogSendProtocol(&host, listers);
    Later(&host, [&] {
        step(dialog);
        if (!dialog->IsFinished())
            dialog->Negative();
    });
    ShowOverlayModal(&host, dialog, true, "Send protocol");
}

// The focus events a screen reader gets: the name of what each one says has the focus.
QStringList g_focusNames;

void RecordFocus(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface *focused = event->accessibleInterface();
    g_focusNames << (focused ? focused->text(QAccessible::Name) : QString());
}

// Whether a screen reader reads the row of the table as chosen.
bool CellReadAsChosen(QTableWidget *table, int row)
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface *cells = view ? view->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(row, 0) : nullptr;
    return cell && cell->state().selected;
}

// Qt tells a screen reader what happens only once one has asked; the platform marks that.
bool ScreenReaderListening()
{
    SetScreenReaderThere(true);
    return QAccessible::isActive();
}

} // namespace

void TestSendProtocol::noRecentConnectionAppliedUntilPicked()
{
    // The newest is serial: applied by itself, it would switch the dialog to Serial.
    StoreRecent({Serial(QStringLiteral("COM1")), Lan("10.1.1.20", 3000, g_cards.at(1)),
                 Lan("10.1.1.21", 2101)});
    const QStringList defaults{"192.168.0.11", "2101", "Default", "LAN", "COM3", "selected: "};
    QStringList opened;
    QStringList inTable;
    bool tabbed = false;
    int highlighted = -1;
    QStringList picked;
    InOpenDialog([&](DialogSendProtocol *dialog) {
        SendForm form(dialog);
        opened = FieldsShown(form);
        // Away from the table and back, as a user reaching it by Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed = TabTo(form.connections);
        inTable = FieldsShown(form);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        highlighted = form.connections->currentRow();
        picked = FieldsShown(form);
    });
    QCOMPARE(opened, defaults);
    QVERIFY(tabbed);
    QCOMPARE(inTable, defaults);
    // The table marked no row of its own: the first Down goes to the first row, and the row
    // the keys highlight is the one in the fields.
    QCOMPARE(highlighted, 0);
    QCOMPARE(picked,
             QStringList({"192.168.0.11", "2101", "Default", "Serial", "COM1", "selected: 0"}));
}

void TestSendProtocol::recentConnectionsTableReadAloud()
{
    if (!ScreenReaderListening())
        QSKIP("Qt's private platform headers are needed to stand in for a screen reader");
    StoreRecent({Lan("10.1.1.20", 2101), Serial(QStringLiteral("COM1"))});
    g_focusNames.clear();
    QString name;
    int markedOnArrival = 0;
    QStringList heardOnArrival;
    QString current;
    bool tabbed = false;
    bool announced = false;
    bool readAsChosen = false;
    QStringList heard;
    InOpenDialog([&](DialogSendProtocol *dialog) {
        SendForm form(dialog);
        name = AccessibleNames::Text(form.connections, QAccessible::Name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAccessible::installUpdateHandler(RecordFocus);
        tabbed = TabTo(form.connections);
        // What follows the table's own event comes from the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        markedOnArrival = form.connections->currentRow();
        heardOnArrival = g_focusNames;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        announced =
            QTest::qWaitFor([&] { return g_focusNames.size() > heardOnArrival.size(); }, 2000);
        QAccessible::installUpdateHandler(nullptr);
        const QTableWidgetItem *item = form.connections->currentItem();
        current = item ? item->text() : QString();
        heard = g_focusNames;
        readAsChosen = CellReadAsChosen(form.connections, 0);
    });
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(name, QStringLiteral("Recent connections"));
    QVERIFY(tabbed);
    // Arriving says the table, and no row as if it were chosen.
    QCOMPARE(markedOnArrival, -1);
    QVERIFY2(!heardOnArrival.isEmpty(), "the table's focus was not told");
    QCOMPARE(heardOnArrival.last(), name);
    // The row the user moves onto is said, and read as the chosen one.
    QCOMPARE(current, QStringLiteral("LAN: 10.1.1.20:2101 (Default)"));
    QVERIFY2(announced, qPrintable(heard.join(QLatin1Char('|'))));
    QCOMPARE(heard.last(), current);
    QVERIFY(readAsChosen);
}

void TestSendProtocol::recentRowChosenByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// The row that shows the keyboard's mark is the one Enter or Space applies; a row reads as
// chosen only while the fields hold it.
void TestSendProtocol::recentRowChosenByKeys()
{
    QFETCH(int, key);
    StoreRecent({Lan("10.1.1.20", 3000), Lan("10.1.1.21", 2101)});
    QStringList applied;
    bool chosenWhenApplied = false;
    QStringList edited;
    bool chosenAfterEdit = true;
    QStringList reapplied;
    bool chosenWhenReapplied = false;
    bool finished = true;
    InOpenDialog([&](DialogSendProtocol *dialog) {
        SendForm form(dialog);
        if (!TabTo(form.connections))
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        applied = FieldsShown(form);
        chosenWhenApplied = CellReadAsChosen(form.connections, 1);
        // The user changes the port by hand: the fields no longer hold the row.
        if (!TabTo(form.port))
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        edited = FieldsShown(form);
        chosenAfterEdit = CellReadAsChosen(form.connections, 1);
        // Back on the still marked row, the key applies it again.
        if (!TabTo(form.connections))
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        reapplied = FieldsShown(form);
        chosenWhenReapplied = CellReadAsChosen(form.connections, 1);
        finished = dialog->IsFinished();
    });
    const QStringList second{"10.1.1.21", "2101", "Default", "LAN", "COM3", "selected: 1"};
    QCOMPARE(applied, second);
    QVERIFY(chosenWhenApplied);
    QCOMPARE(edited, QStringList({"10.1.1.21", "2102", "Default", "LAN", "COM3", "selected: "}));
    QVERIFY(!chosenAfterEdit);
    QCOMPARE(reapplied, second);
    QVERIFY(chosenWhenReapplied);
    // Applying is all the key did: nothing is sent yet.
    QVERIFY(!finished);
}

void TestSendProtocol::portOutOfRangeNeverApplied_data()
{
    QTest::addColumn<int>("port");
    QTest::newRow("over 9999") << 25020;
    QTest::newRow("just over 9999") << 10000;
    QTest::newRow("port 0") << 0;
}

// A stored port that the port field cannot hold (a file from another version, or edited) is
// listed as it is and says it is not usable; neither the pointer nor the keys put another port
// in the fields, so nothing is sent to a port other than the one listed.
void TestSendProtocol::portOutOfRangeNeverApplied()
{
    QFETCH(int, port);
    StoreRecent({Lan("10.1.1.20", quint16(port)), Lan("10.1.1.21", 3000)});
    QString row;
    QStringList clicked;
    QStringList byKeys;
    InOpenDialog([&](DialogSendProtocol *dialog) {
        SendForm form(dialog);
        row = form.connections->item(0, 0)->text();
        ClickRow(form.connections, 0);
        clicked = FieldsShown(form);
        if (!TabTo(form.connections))
            return;
        for (int key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            if (dialog->IsFinished())
                break;
            if (form.ip->text() == QLatin1String("10.1.1.20"))
                byKeys = FieldsShown(form);
        }
    });
    QVERIFY2(row.contains(QStringLiteral("10.1.1.20:%1").arg(port)), qPrintable(row));
    QVERIFY2(row.contains(QStringLiteral("not usable")), qPrintable(row));
    QCOMPARE(clicked,
             QStringList({"192.168.0.11", "2101", "Default", "LAN", "COM3", "selected: "}));
    QVERIFY2(byKeys.isEmpty(), qPrintable(byKeys.join(QLatin1Char(' '))));
}

namespace {

// Ports whose open blocks for real, and which of them are stuck in it now. It outlives the
// test, as the probe threads may.
//
// On Linux a FIFO opened for reading waits for a writer, which comes only when the test lets
// it go. Under wine the machine's own serial devices (its UARTs, /dev/ttyS*), which wine maps
// as COM ports beside the pair the test runner declares, never finish the probe: wine's
// watcher of the line's events does not end, and with it the close.
struct HangingPort
{
    explicit HangingPort(const QString &fifo = QString())
        : path(QFile::encodeName(fifo))
    {}

    // Lets a stuck open of the FIFO return.
    bool Release() const
    {
#ifdef Q_OS_UNIX
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            return false;
        ::close(writer);
        return true;
#else
        return false;
#endif
    }

    void Enter(const QString &name)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        entered.insert(name);
        stuck.insert(name);
        ++enters;
    }

    int Enters()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return enters;
    }

    void Leave(const QString &name)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stuck.remove(name);
    }

    QSet<QString> Entered()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return entered;
    }

    QSet<QString> Stuck()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return stuck;
    }

    const QByteArray path;
    std::mutex mutex;
    QSet<QString> entered;
    QSet<QString> stuck;
    int enters = 0;
};

#ifdef Q_OS_WIN
// The pair of COM ports the test runner declared; every other one is the machine's.
QStringList DeclaredPorts()
{
    return qEnvironmentVariable("DALMIX_TEST_SERIAL").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

ConnectionListers HangingListers(const std::shared_ptr<HangingPort> &hang)
{
    SerialPortProbing probing = SerialPortProbing::System();
    probing.probe = [hang](const SerialPortCandidate &port) {
        const bool machine = !DeclaredPorts().contains(port.name);
        if (machine)
            hang->Enter(port.name);
        const SerialPortAnswer answer = ProbeSerialPort(port);
        if (machine)
            hang->Leave(port.name);
        return answer;
    };
    return {TestCards, nullptr, probing};
}

// The ports that answer: the declared pair, last listed first.
QStringList AnsweringPorts()
{
    QStringList ports;
    for (const SerialPortCandidate &port : ListSystemSerialPorts()) {
        if (DeclaredPorts().contains(port.name))
            ports.prepend(port.name);
    }
    return ports;
}
#else
const QString HangingName = QStringLiteral("ttyHANG");

// The system lists three ports; the middle one never answers the open.
ConnectionListers HangingListers(const std::shared_ptr<HangingPort> &hang)
{
    SerialPortProbing probing;
    probing.list = [] {
        return QList<SerialPortCandidate>{
            {QStringLiteral("ttyUSB1"), QStringLiteral("/dev/ttyUSB1")},
            {HangingName, QStringLiteral("/dev/ttyHANG")},
            {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0")}};
    };
    probing.probe = [hang](const SerialPortCandidate &port) {
        if (port.name != HangingName)
            return SerialPortAnswer::Opens;
        hang->Enter(port.name);
        const int fd = ::open(hang->path.constData(), O_RDONLY);
        if (fd >= 0)
            ::close(fd);
        hang->Leave(port.name);
        return SerialPortAnswer::Refused;
    };
    return {TestCards, nullptr, probing};
}

QStringList AnsweringPorts()
{
    return {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
}
#endif

// A FIFO in a folder of its own, for the port that never answers on Linux.
struct Fifo
{
    Fifo()
    {
#ifdef Q_OS_UNIX
        made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
        made = true;
#endif
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("port"));
    bool made = false;
};

QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The form while the port's open hangs: what a user finds on Serial.
struct SerialShown
{
    bool searching = false;
    QStringList ports;
    QString chosen;
    bool sendEnabled = false;
};

SerialShown ShownOnSerial(const SendForm &form)
{
    return {form.searching->isVisible(), Items(form.serial), form.serial->currentText(),
            form.accept->isEnabled()};
}

// Whether the open of a port that may hang has begun.
bool Probed(const std::shared_ptr<HangingPort> &hang)
{
    return QTest::qWaitFor([&] { return !hang->Entered().isEmpty(); }, 10000);
}

// Under wine the ports that hang are the machine's own; a machine may have none.
bool MachineHasHangingCandidates()
{
#ifdef Q_OS_WIN
    for (const SerialPortCandidate &port : ListSystemSerialPorts()) {
        if (!DeclaredPorts().contains(port.name))
            return true;
    }
    return false;
#else
    return true;
#endif
}

const char NoHangingPort[] = "this machine has no serial device of its own that hangs under wine";

} // namespace

void TestSendProtocol::portThatNeverAnswers()
{
    if (!MachineHasHangingCandidates())
        QSKIP(NoHangingPort);
    const Fifo fifo;
    QVERIFY(fifo.made);
    const auto hang = std::make_shared<HangingPort>(fifo.path);
    // A recent connection on a port that is not the first one found.
    const QString recentPort = AnsweringPorts().value(1);
    QVERIFY(!recentPort.isEmpty());
    StoreRecent({Serial(recentPort)});
    WarningCapture warnings;

    bool probed = false;
    QString typed;
    SerialShown searching;
    SerialShown filled;
    SerialShown refreshing;
    SerialShown refilled;
    QSet<QString> stuckAtFill;
    QSet<QString> stuckThroughout;
    bool ended = false;
    bool endedAgain = false;
    InOpenDialog(
        [&](DialogSendProtocol *dialog) {
            SendForm form(dialog);
            probed = Probed(hang);
            // While the open hangs the dialog takes keys: the user picks Serial.
            if (!TabTo(form.interfaceType))
                return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            typed = form.interfaceType->currentText();
            // A click on the recent connection chooses its port once the port is found.
            ClickRow(form.connections, 0);
            searching = ShownOnSerial(form);
            ended = QTest::qWaitFor([&] { return !form.searching->isVisible(); }, 30000);
            filled = ShownOnSerial(form);
            stuckAtFill = hang->Stuck();
            // The refresh button does the same, and does not try a stuck port again.
            QTest::mouseClick(form.refreshPorts, Qt::LeftButton);
            refreshing = ShownOnSerial(form);
            endedAgain = QTest::qWaitFor([&] { return !form.searching->isVisible(); }, 30000);
            refilled = ShownOnSerial(form);
            stuckThroughout = hang->Stuck();
        },
        HangingListers(hang));
    QVERIFY(probed);
    QCOMPARE(typed, QStringLiteral("Serial"));
    QVERIFY(searching.searching);
    QCOMPARE(searching.ports, QStringList());
    QVERIFY(!searching.sendEnabled);
    QVERIFY(ended && endedAgain);
    // The ports that answered, last listed first; each stuck one left out and said so.
#ifdef Q_OS_WIN
    if (stuckAtFill.isEmpty())
        QSKIP(NoHangingPort);
#endif
    QVERIFY(!stuckAtFill.isEmpty());
    QVERIFY(!filled.searching);
    QCOMPARE(filled.ports, AnsweringPorts());
    QCOMPARE(filled.chosen, recentPort);
    QVERIFY(filled.sendEnabled);
    QVERIFY(refreshing.searching);
    QCOMPARE(refreshing.ports, QStringList());
    QVERIFY(!refilled.searching);
    QCOMPARE(refilled.ports, AnsweringPorts());
    QCOMPARE(refilled.chosen, AnsweringPorts().first());
    for (const QString &name : qAsConst(stuckAtFill)) {
        QVERIFY2(warnings.Contains(
                     QRegularExpression(name + QStringLiteral(" left out: no answer to the open"))),
                 qPrintable(name));
        QVERIFY(stuckThroughout.contains(name));
    }

    // The dialog is gone; the open returns now and finds nothing of it.
    DeleteDeferred();
#ifdef Q_OS_UNIX
    QVERIFY(hang->Release());
    QTRY_VERIFY_WITH_TIMEOUT(hang->Stuck().isEmpty(), 10000);
#endif
}

// A port stuck in its open is not passed over in silence: a line under the list names it, a
// refresh while it is still stuck keeps saying so without trying it again, and once its open
// has returned a refresh tries it again.
void TestSendProtocol::stuckPortSaidAndTriedAgain()
{
    if (!MachineHasHangingCandidates())
        QSKIP(NoHangingPort);
    const Fifo fifo;
    QVERIFY(fifo.made);
    const auto hang = std::make_shared<HangingPort>(fifo.path);
    QString said;
    QString saidWhileStuck;
    int entersWhileStuck = 0;
    [[maybe_unused]] bool triedAgain = false;
    QString saidAfter;
    QSet<QString> stuck;
    InOpenDialog(
        [&](DialogSendProtocol *dialog) {
            SendForm form(dialog);
            const auto *silent = dialog->findChild<QLabel *>(QStringLiteral("lblSerialSilent"));
            if (!silent || !TabTo(form.interfaceType))
                return;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            if (!QTest::qWaitFor([&] { return !form.searching->isVisible(); }, 30000))
                return;
            said = silent->isVisible() ? silent->text() : QString();
            stuck = hang->Stuck();
            // Still stuck: the refresh says so again, and leaves the port's open alone.
            const int enters = hang->Enters();
            QTest::mouseClick(form.refreshPorts, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return !form.searching->isVisible(); }, 30000))
                return;
            saidWhileStuck = silent->isVisible() ? silent->text() : QString();
            entersWhileStuck = hang->Enters() - enters;
#ifdef Q_OS_UNIX
            // The open returns; the next refresh tries the port again.
            if (!hang->Release()
                || !QTest::qWaitFor([&] { return hang->Stuck().isEmpty(); }, 10000))
                return;
            QTest::mouseClick(form.refreshPorts, Qt::LeftButton);
            triedAgain = QTest::qWaitFor([&] { return hang->Enters() > enters; }, 10000);
            if (!QTest::qWaitFor([&] { return !form.searching->isVisible(); }, 30000))
                return;
            saidAfter = silent->isVisible() ? silent->text() : QString();
#endif
        },
        HangingListers(hang));
#ifdef Q_OS_WIN
    if (stuck.isEmpty())
        QSKIP(NoHangingPort);
#endif
    QVERIFY(!stuck.isEmpty());
    for (const QString &name : qAsConst(stuck)) {
        QVERIFY2(said.contains(name) && said.contains(QStringLiteral("Not answering")),
                 qPrintable(said));
        QVERIFY2(saidWhileStuck.contains(name), qPrintable(saidWhileStuck));
    }
    QCOMPARE(entersWhileStuck, 0);
#ifdef Q_OS_UNIX
    QVERIFY(triedAgain);
    // Tried again, and stuck again: said again.
    QVERIFY2(saidAfter.contains(HangingName), qPrintable(saidAfter));
    DeleteDeferred();
    QVERIFY(hang->Release());
    QTRY_VERIFY_WITH_TIMEOUT(hang->Stuck().isEmpty(), 10000);
#endif
}

namespace {

// The child of programEndsWhileProbeHangs: opens the dialog on a port that never answers,
// closes it and ends while the open still hangs. 0 when it got that far.
int CloseWhileProbeHangs(const QString &fifo)
{
    const auto hang = std::make_shared<HangingPort>(fifo);
    {
        DialogHost host;
        host.show();
        auto *dialog = new DialogSendProtocol(&host, HangingListers(hang));
        if (!OverlayComponent::Show(&host, dialog, true, QStringLiteral("Send protocol")))
            return 2;
        if (!Probed(hang))
            return 3;
        dialog->Negative();
    }
    return hang->Stuck().isEmpty() ? 4 : 0;
}

} // namespace

void TestSendProtocol::programEndsWhileProbeHangs()
{
    if (!MachineHasHangingCandidates())
        QSKIP(NoHangingPort);
    const Fifo fifo;
    QVERIFY(fifo.made);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(), {"--hanging-probe", fifo.path});
    // Nothing ever lets the open return: the probe is stuck until the program is gone.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
#ifdef Q_OS_WIN
    if (program.exitCode() == 4)
        QSKIP(NoHangingPort);
#endif
    QCOMPARE(program.exitCode(), 0);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--hanging-probe") == 0)
        return CloseWhileProbeHangs(QString::fromLocal8Bit(argv[2]));
    TestSendProtocol test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sendprotocol.moc"
