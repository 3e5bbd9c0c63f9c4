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

QList<SerialPortCandidate> ListSystemSerialPorts()
{
    QList<SerialPortCandidate> ports;
    const QList<QSerialPortInfo> available = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : available)
        ports.append({info.portName(), info.systemLocation()});
    return ports;
}

SerialPortAnswer ProbeSerialPort(const SerialPortCandidate &candidate)
{
    // A port another program holds does not open and is left out; one this user may not
    // open is told apart, so the dialog can say why the list is short.
    QSerialPort port;
    port.setPortName(candidate.name);
    if (!port.open(QIODevice::ReadWrite)) {
        qCDebug(lcCommunication) << "Serial port" << candidate.name
                                 << "left out:" << port.errorString();
        return port.error() == QSerialPort::PermissionError && IsDeniedToUser(candidate.location)
                   ? SerialPortAnswer::Denied
                   : SerialPortAnswer::Refused;
    }
    port.close();
    return SerialPortAnswer::Opens;
}

SerialPortScan SelectAnsweredPorts(const QList<SerialPortCandidate> &systemOrder,
                                   const QHash<QString, SerialPortAnswer> &answers)
{
    QStringList names;
    for (const SerialPortCandidate &candidate : systemOrder)
        names.append(candidate.name);
    SerialPortScan scan;
    scan.ports = SelectSerialPorts(names, IsUsableSerialPortName, [&](const QString &name) {
        const auto answer = answers.constFind(name);
        if (answer == answers.constEnd())
            return false;
        if (*answer == SerialPortAnswer::Denied)
            ++scan.denied;
        return *answer == SerialPortAnswer::Opens;
    });
    return scan;
}
