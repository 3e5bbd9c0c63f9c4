#pragma once

#include <QObject>
#include <QRunnable>

class Worker;

// Runs one worker on the display link's pool thread and reports its end. The pool deletes
// the runnable after it has run; the worker is deleted once its end was delivered.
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
    Worker *m_worker;
    bool m_done = false;
    int m_id = -1;
};
