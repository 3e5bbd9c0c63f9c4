/*
 * Lends out the thread pool that the shared WorkerThreadPool instance holds.
 */
#include "communication/backgroundpool.h"

#include "communication/workerthreadpool.h"

QThreadPool *BackgroundPool::Pool()
{
    return WorkerThreadPool::Instance()->Pool();
}
