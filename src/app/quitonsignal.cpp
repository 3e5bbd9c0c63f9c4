#include "app/quitonsignal.h"

#include <QCoreApplication>

#include "app/logging.h"
#include "platform/terminationsignals.h"

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent)
    , m_signals(new Platform::TerminationSignals(this))
{
    connect(m_signals, &Platform::TerminationSignals::Requested, this, &QuitOnSignal::onRequested);
}

QuitOnSignal::~QuitOnSignal() = default;

void QuitOnSignal::onRequested(int signalNumber)
{
    qCInfo(lcApp) << "Ending on signal" << signalNumber << "as after a close";
    // The exit code of a close; every running wait returns and the main loop ends.
    QCoreApplication::exit(0);
}
