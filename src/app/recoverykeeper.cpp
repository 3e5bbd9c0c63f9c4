#include "app/recoverykeeper.h"

#include "app/recoverystore.h"
#include "app/unsavedchanges.h"

RecoveryKeeper::RecoveryKeeper(const UnsavedChanges &unsaved, const Protocol &profile,
                               RecoveryStore &store, KeepClock &clock, QObject *parent)
    : QObject(parent)
    , m_unsaved(unsaved)
    , m_profile(profile)
    , m_store(store)
    , m_quiet(clock.NewTimer(QuietMs, this))
    , m_ceiling(clock.NewTimer(CeilingMs, this))
{
    connect(m_quiet, &KeepTimer::timeout, this, [this] { KeepNow(); });
    connect(m_ceiling, &KeepTimer::timeout, this, [this] { KeepNow(); });
    connect(&unsaved, &UnsavedChanges::UnsavedChanged, this, &RecoveryKeeper::onUnsavedChanged);
    connect(&unsaved, &UnsavedChanges::Changed, m_quiet, &KeepTimer::start);
    connect(&unsaved, &UnsavedChanges::Changed, this, &RecoveryKeeper::startCeiling);
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (m_quiet->isActive() || m_ceiling->isActive())
        KeepNow();
}

void RecoveryKeeper::KeepNow(bool wait)
{
    stopTimers();
    if (!m_unsaved.IsUnsaved())
        return;
    m_store.Keep(m_profile);
    if (wait)
        m_store.WaitForWrites();
}

void RecoveryKeeper::Discard()
{
    stopTimers();
    m_store.Forget();
}

void RecoveryKeeper::onUnsavedChanged(bool unsaved)
{
    if (unsaved) {
        m_quiet->start();
        startCeiling();
        return;
    }
    stopTimers();
    m_store.Forget();
}

void RecoveryKeeper::startCeiling()
{
    if (!m_ceiling->isActive())
        m_ceiling->start();
}

void RecoveryKeeper::stopTimers()
{
    m_quiet->stop();
    m_ceiling->stop();
}
