#include "communication/workerserialport.h"

#include <QSerialPort>
#include <QThread>

#include "communication/generalexception.h"
#include "communication/logging.h"
#include "platform/outputdrain.h"

WorkerSerialPort::WorkerSerialPort(const QByteArray &data, QObject *parent)
    : Worker(data, parent)
{}

WorkerSerialPort::~WorkerSerialPort()
{
    Close();
}

void WorkerSerialPort::SetPort(const QString &portName, int baudRate)
{
    m_portName = portName;
    m_baudRate = baudRate;
}

void WorkerSerialPort::Open()
{
    m_serialPort = std::make_unique<QSerialPort>();
}

void WorkerSerialPort::Exchange()
{
    if (!m_serialPort) {
        Fail(QString());
        return;
    }
    try {
        if (m_serialPort->isOpen())
            Close();
        m_serialPort->setPortName(m_portName);
        m_serialPort->setBaudRate(m_baudRate, QSerialPort::AllDirections);
        m_serialPort->setDataBits(QSerialPort::Data8);
        m_serialPort->setParity(QSerialPort::NoParity);
        m_serialPort->setStopBits(QSerialPort::OneStop);
        m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
        if (!m_serialPort->open(QIODevice::ReadWrite))
            throw GeneralException(Worker::tr("Cannot open serial port"));
        m_serialPort->setTextModeEnabled(false);
        Write();
    } catch (const GeneralException &e) {
        Fail(e.GetMessage());
    }
}

void WorkerSerialPort::Write()
{
    m_writeClock.start();
    m_serialPort->write(m_data);
    if (!m_serialPort->waitForBytesWritten(WriteTimeout))
        Fail(QString());
    ReadResponse(*m_serialPort, m_responseLength, ReplyWindow);
}

bool WorkerSerialPort::IsRequestToSend() const
{
    return m_serialPort->isRequestToSend();
}

int WorkerSerialPort::WireTime(int bytes, int baudRate)
{
    if (bytes <= 0 || baudRate <= 0)
        return 0;
    constexpr qint64 BitsPerByte = 10;
    return int((qint64(bytes) * BitsPerByte * 1000 + baudRate - 1) / baudRate);
}

void WorkerSerialPort::Drain()
{
    if (!m_writeClock.isValid())
        return;
    const int wireTime = WireTime(int(m_data.size()), m_baudRate);
    const auto handle = qintptr(m_serialPort->handle());
    if (!Platform::drainOutput(handle, wireTime + DrainMargin))
        qCWarning(lcCommunication).noquote()
            << "Serial output of" << m_portName << "did not drain within" << wireTime + DrainMargin
            << "ms";
    // Some drivers (pseudo-terminals, USB bridges with a buffer of their own) report the
    // queue empty before the line is: the frame's own time on the wire is waited out too.
    const qint64 left = wireTime - m_writeClock.elapsed();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    m_writeClock.invalidate();
}

void WorkerSerialPort::Close()
{
    if (!m_serialPort || !m_serialPort->isOpen())
        return;
    Drain();
    QThread::msleep(CloseStep);
    for (int waited = 0; waited < CloseWaitLimit && IsRequestToSend(); waited += CloseStep)
        QThread::msleep(CloseStep);
    m_serialPort->close();
}

void WorkerSerialPort::Release()
{
    m_serialPort.reset();
}
