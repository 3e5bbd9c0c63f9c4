#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "ui/settingsstore.h"

// A store that tells on which threads its keys were written.
class ThreadRecordingStore : public SettingsStore
{
public:
    using SettingsStore::SettingsStore;

    void SetValue(const QString &key, const QVariant &value) override
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_writers.append(QThread::currentThread());
        }
        SettingsStore::SetValue(key, value);
    }

    // Each thread once, in the order of its first write.
    QList<QThread *> Writers()
    {
        const QMutexLocker lock(&m_mutex);
        QList<QThread *> threads;
        for (QThread *thread : qAsConst(m_writers)) {
            if (!threads.contains(thread))
                threads.append(thread);
        }
        return threads;
    }

private:
    QMutex m_mutex;
    QList<QThread *> m_writers;
};
