#pragma once

#include <atomic>
#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "communication/serialportscanner.h"
#include "dialogs/connectionlisters.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The send dialog's lists with a serial port whose open never returns while the test holds it:
// on Linux a FIFO, whose open for reading waits for a writer; under wine the machine's own
// serial devices as wine maps them (the test runs with them visible), beside the pair the test
// runner declares. No network card.
class StuckSerialPort
{
public:
    StuckSerialPort()
        : m_fifo(QFile::encodeName(m_folder.filePath(QStringLiteral("port"))))
    {
#ifdef Q_OS_UNIX
        ::mkfifo(m_fifo.constData(), 0600);
#endif
    }

    ~StuckSerialPort()
    {
        Release();
    }

    ConnectionListers Listers() const
    {
        SerialPortProbing probing;
        const auto entered = m_entered;
#ifdef Q_OS_WIN
        probing = SerialPortProbing::System();
        const QStringList declared =
            qEnvironmentVariable("DALMIX_TEST_SERIAL").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        probing.probe = [entered, declared](const SerialPortCandidate &port) {
            if (!declared.contains(port.name))
                *entered = true;
            return ProbeSerialPort(port);
        };
#else
        probing.list = [] {
            return QList<SerialPortCandidate>{{QStringLiteral("ttyHANG"), QString()}};
        };
        probing.probe = [entered, fifo = m_fifo](const SerialPortCandidate &) {
            *entered = true;
            const int fd = ::open(fifo.constData(), O_RDONLY);
            if (fd >= 0)
                ::close(fd);
            return SerialPortAnswer::Refused;
        };
#endif
        return {[] { return QList<NetworkCardData>(); }, nullptr, probing};
    }

    // Whether an open of the port has begun: this one's, or an earlier one that is still stuck
    // (a port is not tried again before its open returns).
    bool Entered() const
    {
        return *m_entered || !SerialPortsInProbe().isEmpty();
    }

    // Lets a stuck open return, where the test can (not under wine).
    void Release() const
    {
#ifdef Q_OS_UNIX
        const int writer = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
#endif
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_fifo;
    std::shared_ptr<std::atomic<bool>> m_entered = std::make_shared<std::atomic<bool>>(false);
};
