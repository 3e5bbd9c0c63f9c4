#include "communication/workerthread.h"

#include <QCoreApplication>

#include "communication/worker.h"
#include "communication/workerthreadpool.h"

WorkerThread::WorkerThread(Worker *worker, QObject *parent)
    : QObject(parent)
    , m_worker(worker)
{
    setAutoDelete(false);
}

WorkerThread::~WorkerThread() = default;

void WorkerThread::SetId(int id)
{
    m_id = id;
}

void WorkerThread::Start()
{
    WorkerThreadPool::Instance()->Enqueue(this);
}

void WorkerThread::run()
{
    m_worker->Run();
    emit Finished(m_worker.get(), m_id);
    // Not deleteLater: a deferred delete may be delivered before the queued Finished
    // (QTest::qWait and nested loops flush deferred deletes first), and the receiver still
    // reads the worker. A queued call posted after Finished runs after it, on our own thread.
    // Nothing here may touch a member after it is posted.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            this, [this] { delete this; }, Qt::QueuedConnection);
    else
        delete this;
}
