#include "serialportlist.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#include "communication/logging.h"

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

QStringList ListSerialPorts()
{
    QStringList names;
    const QList<QSerialPortInfo> available = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : available)
        names.append(info.portName());

    // A port another program holds does not open and is left out.
    QSerialPort port;
    return SelectSerialPorts(names, IsUsableSerialPortName, [&port](const QString &name) {
        port.setPortName(name);
        if (!port.open(QIODevice::ReadWrite)) {
            qCDebug(lcCommunication) << "Serial port" << name << "left out:" << port.errorString();
            return false;
        }
        port.close();
        return true;
    });
}
