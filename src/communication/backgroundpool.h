#pragma once

#include <utility>

#include <QFuture>
#include <QtConcurrent>

class QThreadPool;

// The display link's one background thread, lent to the document jobs (loading and saving
// profiles): a job and a transfer queue behind each other and never run at the same time.
class BackgroundPool
{
public:
    // Queues job on the background thread; the future holds what it returns.
    template<typename Job>
    static auto Run(Job job) -> QFuture<decltype(job())>
    {
        return QtConcurrent::run(Pool(), std::move(job));
    }

    static QThreadPool *Pool();
};
