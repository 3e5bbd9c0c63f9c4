#include "communication/workerthreadpool.h"

#include <QThreadPool>

#include "communication/workerthread.h"

WorkerThreadPool::WorkerThreadPool()
    : m_pool(new QThreadPool(this))
{
    m_pool->setMaxThreadCount(1);
}

WorkerThreadPool *WorkerThreadPool::Instance()
{
    static WorkerThreadPool instance;
    return &instance;
}

void WorkerThreadPool::Enqueue(WorkerThread *thread)
{
    m_pool->start(thread, 0);
}

QThreadPool *WorkerThreadPool::Pool()
{
    return m_pool;
}
