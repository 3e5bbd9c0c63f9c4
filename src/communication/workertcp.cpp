#include "communication/workertcp.h"

#include <QTcpSocket>

#include "communication/generalexception.h"
#include "communication/logging.h"

WorkerTcp::WorkerTcp(const QHostAddress &address, quint16 port, const QByteArray &data,
                     QObject *parent)
    : WorkerEthernet(address, port, data, parent)
{}

WorkerTcp::~WorkerTcp() = default;

void WorkerTcp::Open()
{
    m_socket = std::make_unique<QTcpSocket>();
    // The socket belongs to the pool thread that runs the exchange; its end must be handled
    // right there, never queued to the thread this worker object lives in.
    connect(m_socket.get(), &QAbstractSocket::disconnected, this, &WorkerTcp::Close,
            Qt::DirectConnection);
    Bind();
}

void WorkerTcp::Bind()
{
    // Only a card's own address changes the route. Binding to the any-address changes nothing
    // on the wire, but makes the kernel search every port for one free of TIME_WAIT entries,
    // which costs milliseconds per send where many loopback sockets linger.
    if (m_local.isNull() || m_local == QHostAddress(QHostAddress::AnyIPv4)
        || m_local == QHostAddress(QHostAddress::AnyIPv6) || m_local == QHostAddress::Any)
        return;
    if (!m_socket->bind(m_local, 0))
        qCWarning(lcCommunication).noquote()
            << "Cannot send from" << m_local.toString() << ":" << m_socket->errorString();
}

void WorkerTcp::Exchange()
{
    if (!m_socket) {
        Fail(QString());
        return;
    }
    try {
        Connect();
        Write();
        ReadResponse(*m_socket, m_responseLength, ReplyWindow);
    } catch (const GeneralException &e) {
        Fail(e.GetMessage());
    }
}

void WorkerTcp::Connect()
{
    m_socket->connectToHost(m_address, m_port, QIODevice::ReadWrite);
    if (!m_socket->waitForConnected(ConnectTimeout))
        throw GeneralException(Worker::tr("Failed to connect."));
}

void WorkerTcp::Write()
{
    if (m_data.isEmpty())
        throw GeneralException(Worker::tr("Send failed. There's no data to send."));

    const qint64 written = m_socket->write(m_data);
    m_socket->waitForBytesWritten(WriteWait);
    if (written <= 0)
        throw GeneralException(Worker::tr("Send failed. Unable to send any data."));
    if (written < m_data.size()) {
        QString message = Worker::tr("Send failed. Sent %i out of %i");
        for (qint64 value : {written, qint64(m_data.size())}) {
            const int at = message.indexOf(QLatin1String("%i"));
            if (at >= 0)
                message.replace(at, 2, QString::number(value));
        }
        throw GeneralException(message);
    }
}

void WorkerTcp::Close()
{
    if (m_socket)
        m_socket->close();
}

void WorkerTcp::Release()
{
    if (m_socket)
        m_socket->disconnect(this);
    m_socket.reset();
}
