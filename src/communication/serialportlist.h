#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The Windows naming rule: longer than three characters and beginning with "COM" in any case.
bool IsComPortName(const QString &name);
// The naming rule of this system: the COM rule on Windows; elsewhere every port Qt reports
// (ttyS*, ttyUSB*, ttyACM*, ...) has a usable name.
bool IsUsableSerialPortName(const QString &name);

// The ports, last listed first, whose name passes the rule and that open now.
QStringList SelectSerialPorts(const QStringList &systemOrder,
                              const std::function<bool(const QString &)> &nameRule,
                              const std::function<bool(const QString &)> &opens);
// The serial ports that open now, and how many more the system lists that this user has no
// right to open (the device's group, "dialout" on Debian).
struct SerialPortScan
{
    // A plain list of ports: none refused.
    SerialPortScan(const QStringList &usable = QStringList())
        : ports(usable)
    {}

    QStringList ports;
    int denied = 0;
    // Listed, yet left out for giving no answer to the open: within the wait, or still in an
    // earlier open that has not returned. In the system's order.
    QStringList silent;
};

// Whether the device file refuses this user reading and writing for lack of permission.
bool IsDeniedToUser(const QString &systemLocation);

// A port as the system lists it: the name the user sees and where its device is.
struct SerialPortCandidate
{
    QString name;
    QString location;
};

// What trying to open a port found.
enum class SerialPortAnswer { Opens, Refused, Denied };

// The system's serial ports in the order it lists them; nothing is opened.
QList<SerialPortCandidate> ListSystemSerialPorts();
// Opens the port for reading and writing and closes it again at once. The open can block
// for as long as the device's driver likes: call it off the GUI thread.
SerialPortAnswer ProbeSerialPort(const SerialPortCandidate &port);

// The ports a scan keeps: last listed first, each one whose name passes the rule and whose
// answer is known and says that it opens.
SerialPortScan SelectAnsweredPorts(const QList<SerialPortCandidate> &systemOrder,
                                   const QHash<QString, SerialPortAnswer> &answers);
