#include "communication/workerthread.h"

#include "communication/worker.h"
#include "communication/workerthreadpool.h"

WorkerThread::WorkerThread(Worker *worker, QObject *parent)
    : QObject(parent)
    , m_worker(worker)
{
}

WorkerThread::~WorkerThread()
{
    // After a run the worker is on its way to deferred deletion; before one, it is ours.
    if (!m_done)
        delete m_worker;
}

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
    m_done = true;
    emit Finished(m_worker, m_id);
    m_worker->deleteLater();
}
