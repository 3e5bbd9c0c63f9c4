#include "communication/workerthread.h"

#include <QCoreApplication>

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
    // Not deleteLater: a deferred delete may be delivered before the queued Finished
    // (QTest::qWait and nested loops flush deferred deletes first), and the receiver still
    // reads the worker. A queued call posted after Finished runs after it.
    Worker *const worker = m_worker;
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [worker] { delete worker; }, Qt::QueuedConnection);
    else
        worker->deleteLater();
}
