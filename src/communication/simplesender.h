#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QVector>

#include "communication/connectiondata.h"
#include "communication/datasender.h"

class Command;
class Worker;

// Sends one command over one worker per connection, all queued on the one pool thread.
class SimpleSender : public DataSender
{
public:
    explicit SimpleSender(const QList<ConnectionData> &connections, QObject *parent = nullptr);
    ~SimpleSender() override;

    void SetCommand(std::unique_ptr<Command> command);

    // True for the display's acknowledgement: two equal bytes AA; later bytes are ignored.
    virtual bool CheckResponse(const QByteArray &reply) const;

    void Process();
    void onWorkerFinished(Worker *worker, int id);

protected:
    void Send() override;

private:
    void RecordResult(int id, bool succeeded);

    int m_finishedCount = 0;
    QList<ConnectionData> m_connections;
    QVector<bool> m_results;
    std::unique_ptr<Command> m_command;
};
