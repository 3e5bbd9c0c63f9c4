#pragma once

#include <QObject>

class QThreadPool;
class WorkerThread;

// Qt's global thread pool, held to one thread from the first send on, so every transport
// (and the profile loading and saving that share the pool) runs strictly one at a time.
class WorkerThreadPool : public QObject
{
    Q_OBJECT

public:
    static WorkerThreadPool *Instance();

    void Enqueue(WorkerThread *thread);

private:
    WorkerThreadPool();

    QThreadPool *m_pool;
};
