#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/documentopener.h"

// Takes the place of the system's opener while it lives: records each program with its
// arguments and answers as an opener that shows the item, or as one that exits with an error.
// Header only: the support library links no platform.
class OpenerRecorder
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
    };

    explicit OpenerRecorder(bool opens = true)
        : m_opens(opens)
    {
        m_previous = Platform::replaceOpenerStarter(
            [this](const QString &program, const QStringList &arguments, QObject *context,
                   const Platform::OpenerDone &done) {
                calls.append({program, arguments});
                // Answered later, as a real process would.
                const bool opens = m_opens;
                QMetaObject::invokeMethod(
                    context, [done, opens] { done(opens); }, Qt::QueuedConnection);
            });
    }
    ~OpenerRecorder() { Platform::replaceOpenerStarter(m_previous); }
    OpenerRecorder(const OpenerRecorder &) = delete;
    OpenerRecorder &operator=(const OpenerRecorder &) = delete;

    QList<Call> calls;

private:
    bool m_opens;
    Platform::OpenerStarter m_previous;
};
