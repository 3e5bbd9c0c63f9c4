/*
 * Accepts loopback connections and gives each an index, under which m_received and m_answered hold
 * its state. Bytes collect there until enough have come, then the reply goes out once and Answered
 * is emitted. Everything after Listen is driven by signals, so the thread's event loop must run.
 */
#include "fakedisplay.h"

#include <QHostAddress>
#include <QTcpSocket>

FakeDisplay::FakeDisplay(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeDisplay::onNewConnection);
}

bool FakeDisplay::Listen()
{
    return Listen(0);
}

bool FakeDisplay::Listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

quint16 FakeDisplay::Port() const
{
    return m_server.serverPort();
}

void FakeDisplay::SetBehaviour(Behaviour behaviour)
{
    m_behaviour = behaviour;
}

void FakeDisplay::SetReply(const QByteArray &reply)
{
    m_reply = reply;
}

void FakeDisplay::SetAnswerAfter(int byteCount)
{
    m_answerAfter = byteCount;
}

int FakeDisplay::ConnectionCount() const
{
    return m_received.size();
}

QList<QByteArray> FakeDisplay::Received() const
{
    return m_received;
}

void FakeDisplay::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // Taken before the append, so the first connection is 0. Entries are never removed, which
        // keeps the index valid after a disconnect.
        const int connection = m_received.size();
        m_received.append(QByteArray());
        m_answered.append(false);
        if (m_behaviour == Behaviour::CloseAtOnce) {
            socket->close();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, connection] { onReadyRead(socket, connection); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, and no further signal need come
        // for them.
        onReadyRead(socket, connection);
    }
}

void FakeDisplay::onReadyRead(QTcpSocket *socket, int connection)
{
    m_received[connection].append(socket->readAll());
    if (m_behaviour != Behaviour::Answer || m_answered.at(connection))
        return;
    // At least one byte is required, so the direct call from onNewConnection cannot answer a
    // connection that has sent nothing. With m_answerAfter 4, chunks of 3 and 1 bytes bring the
    // answer on the second.
    const int needed = qMax(1, m_answerAfter);
    if (m_received.at(connection).size() < needed)
        return;
    m_answered[connection] = true;
    if (!m_reply.isEmpty()) {
        socket->write(m_reply);
        // Handed to the system before the answer is told, not at the next event loop pass.
        socket->flush();
    }
    emit Answered(connection);
}

quint16 RefusingPort()
{
    // Take a free port and give it back: nothing listens there afterwards.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
