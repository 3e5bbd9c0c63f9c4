#pragma once

#include <memory>

#include <QObject>
#include <QRunnable>

class Worker;

// Runs one worker on the display link's pool thread and reports its end. It owns the worker;
// both are QObjects of the thread that made them and are deleted there, once the end was
// delivered (the pool does not delete this runnable).
class WorkerThread : public QObject, public QRunnable
{
    Q_OBJECT

public:
    explicit WorkerThread(Worker *worker, QObject *parent = nullptr);
    ~WorkerThread() override;

    void SetId(int id);
    void Start();

    void run() override;

signals:
    void Finished(Worker *thread, int id);

private:
    std::unique_ptr<Worker> m_worker;
    int m_id = -1;
};
