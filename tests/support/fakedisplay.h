#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// Plays an LED display on 127.0.0.1: records what each connection sent and answers as told.
class FakeDisplay : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour {
        Answer,     // sends the reply once the expected byte count has arrived
        Silent,     // reads everything, never answers
        CloseAtOnce // accepts and closes the connection at once
    };

    explicit FakeDisplay(QObject *parent = nullptr);

    bool Listen();
    // On a given port; a port the caller must fit into a field of limited range.
    bool Listen(quint16 port);
    quint16 Port() const;

    void SetBehaviour(Behaviour behaviour);
    void SetReply(const QByteArray &reply);
    // Answers once this many bytes arrived on a connection; 0 answers on the first bytes.
    void SetAnswerAfter(int byteCount);

    int ConnectionCount() const;
    // The bytes received, one entry per connection in the order the connections came.
    QList<QByteArray> Received() const;

signals:
    // The reply has left for the peer.
    void Answered(int connection);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket, int connection);

    QTcpServer m_server;
    Behaviour m_behaviour = Behaviour::Answer;
    QByteArray m_reply = QByteArray::fromHex("AAAA");
    int m_answerAfter = 0;
    QList<QByteArray> m_received;
    QList<bool> m_answered;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused.
quint16 RefusingPort();
