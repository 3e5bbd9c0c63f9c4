#include "communication/simplesender.h"

#include "communication/command.h"
#include "communication/interfaceparameters.h"
#include "communication/logging.h"
#include "communication/transportfactory.h"
#include "communication/worker.h"
#include "communication/workerthread.h"

namespace {
constexpr char Acknowledgement = char(0xAA);
} // namespace

SimpleSender::SimpleSender(const QList<ConnectionData> &connections, QObject *parent)
    : DataSender(parent)
    , m_connections(connections)
{}

SimpleSender::~SimpleSender() = default;

void SimpleSender::SetCommand(std::unique_ptr<Command> command)
{
    m_command = std::move(command);
}

bool SimpleSender::CheckResponse(const QByteArray &reply) const
{
    return reply.startsWith(QByteArray(AcknowledgementLength, Acknowledgement));
}

void SimpleSender::Send()
{
    Process();
}

void SimpleSender::Process()
{
    if (!m_command) {
        qCWarning(lcCommunication) << "Send without a command";
        SetError();
        return;
    }
    m_finishedCount = 0;
    m_results.fill(false, m_connections.size());

    // Nothing to send to still ends the send, so that the queue moves on.
    if (m_connections.isEmpty()) {
        state = Error;
        emit finished(this);
        return;
    }

    QVector<int> unusable;
    for (int i = 0; i < m_connections.size(); ++i) {
        WorkerThread *thread =
            CreateWorkerThread(m_command.get(), CreateParameters(m_connections.at(i)));
        if (!thread) {
            qCWarning(lcCommunication) << "Connection" << i << "has the unknown interface type"
                                       << m_connections.at(i).interface;
            unusable.append(i);
            continue;
        }
        thread->SetId(i);
        connect(thread, &WorkerThread::Finished, this, &SimpleSender::onWorkerFinished);
        thread->Start();
    }
    // A connection of an unknown interface type fails without a worker.
    for (int id : qAsConst(unusable))
        RecordResult(id, false);
}

void SimpleSender::onWorkerFinished(Worker *worker, int id)
{
    if (cancelRequested) {
        SetCanceled();
        return;
    }
    const QByteArray reply = worker->GetResponse();
    const bool waitedForReply = worker->GetResponseLength() > 0;
    RecordResult(id, !worker->HasError() && (!waitedForReply || CheckResponse(reply)));
}

void SimpleSender::RecordResult(int id, bool succeeded)
{
    if (id < 0 || id >= m_results.size())
        return;
    m_results[id] = succeeded;
    ++m_finishedCount;
    emit updateProgress(double(m_finishedCount) / m_connections.size());
    if (m_finishedCount == m_connections.size()) {
        state = m_results.contains(false) ? Error : Success;
        emit finished(this);
    }
}
