#include "serialportlist.h"

#include <QFile>
#include <QHash>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "communication/logging.h"

#ifdef Q_OS_UNIX
#include <cerrno>

#include <unistd.h>
#endif

bool IsComPortName(const QString &name)
{
    return name.size() > 3 && name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive);
}

bool IsUsableSerialPortName(const QString &name)
{
#ifdef Q_OS_WIN
    return IsComPortName(name);
#else
    return !name.isEmpty();
#endif
}

QStringList SelectSerialPorts(const QStringList &systemOrder,
                              const std::function<bool(const QString &)> &nameRule,
                              const std::function<bool(const QString &)> &opens)
{
    QStringList ports;
    for (auto it = systemOrder.crbegin(); it != systemOrder.crend(); ++it) {
        if (nameRule(*it) && opens(*it))
            ports.append(*it);
    }
    return ports;
}

bool IsDeniedToUser(const QString &systemLocation)
{
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(systemLocation).constData(), R_OK | W_OK) != 0
           && errno == EACCES;
#else
    Q_UNUSED(systemLocation)
    return false;
#endif
}

SerialPortScan ListSerialPorts()
{
    QStringList names;
    QHash<QString, QString> locations;
    const QList<QSerialPortInfo> available = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : available) {
        names.append(info.portName());
        locations.insert(info.portName(), info.systemLocation());
    }

    // A port another program holds does not open and is left out; one this user may not
    // open is counted, so the dialog can say why the list is short.
    SerialPortScan scan;
    QSerialPort port;
    scan.ports = SelectSerialPorts(names, IsUsableSerialPortName, [&](const QString &name) {
        port.setPortName(name);
        if (!port.open(QIODevice::ReadWrite)) {
            qCDebug(lcCommunication) << "Serial port" << name << "left out:" << port.errorString();
            if (port.error() == QSerialPort::PermissionError
                && IsDeniedToUser(locations.value(name)))
                ++scan.denied;
            return false;
        }
        port.close();
        return true;
    });
    return scan;
}
