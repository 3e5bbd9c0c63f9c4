#include "communication/senderpool.h"

#include <QMutexLocker>
#include <QTimer>

#include "communication/datasender.h"
#include "communication/logging.h"

SenderPool::SenderPool(QObject *parent)
    : QObject(parent)
{}

bool SenderPool::Add(DataSender *sender)
{
    if (!sender) {
        qCWarning(lcCommunication) << "No sender to queue";
        return false;
    }
    QMutexLocker locker(&m_mutex);
    sender->setParent(this);
    m_queue.append(sender);
    StartNext();
    return true;
}

QList<DataSender *> SenderPool::Queue() const
{
    QMutexLocker locker(&m_mutex);
    return m_queue;
}

DataSender *SenderPool::Current() const
{
    QMutexLocker locker(&m_mutex);
    return m_current;
}

bool SenderPool::StartNext()
{
    if (m_current || m_queue.isEmpty())
        return false;

    m_current = m_queue.first();
    connect(m_current, &DataSender::finished, this, &SenderPool::onFinished);
    connect(m_current, &DataSender::error, this, &SenderPool::onFinished);
    connect(m_current, &DataSender::canceled, this, &SenderPool::onFinished);
    // Started from the event loop, so the caller can connect to the sender first.
    DataSender *sender = m_current;
    QTimer::singleShot(0, sender, [sender] { sender->Start(); });
    return true;
}

void SenderPool::onFinished(DataSender *dataSender)
{
    QMutexLocker locker(&m_mutex);
    if (dataSender == m_current) {
        if (!m_queue.isEmpty())
            m_queue.removeFirst();
        m_current = nullptr;
    }
    dataSender->deleteLater();
    StartNext();
}
