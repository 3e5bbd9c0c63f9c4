#include "communication/workerserialport.h"

#include <QSerialPort>
#include <QThread>

#include "communication/generalexception.h"

WorkerSerialPort::WorkerSerialPort(const QByteArray &data, QObject *parent)
    : Worker(data, parent)
{
}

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
    m_serialPort->write(m_data);
    if (!m_serialPort->waitForBytesWritten(WriteTimeout))
        Fail(QString());
    ReadResponse(*m_serialPort, m_responseLength, ReplyWindow);
}

bool WorkerSerialPort::IsRequestToSend() const
{
    return m_serialPort->isRequestToSend();
}

void WorkerSerialPort::Close()
{
    if (!m_serialPort || !m_serialPort->isOpen())
        return;
    QThread::msleep(CloseStep);
    for (int waited = 0; waited < CloseWaitLimit && IsRequestToSend(); waited += CloseStep)
        QThread::msleep(CloseStep);
    m_serialPort->close();
}

void WorkerSerialPort::Release()
{
    m_serialPort.reset();
}
