#include "app/recoverykeeper.h"

#include <utility>

#include "app/unsavedchanges.h"
#include "platform/recoveryfolder.h"

RecoveryKeeper::RecoveryKeeper(const UnsavedChanges &unsaved, std::function<Protocol()> profile,
                               const QString &folder, QObject *parent)
    : QObject(parent)
    , m_unsaved(unsaved)
    , m_profile(std::move(profile))
    , m_store(folder, Platform::oldRecoveryFolder())
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] { KeepNow(); });
    connect(&unsaved, &UnsavedChanges::UnsavedChanged, this, &RecoveryKeeper::onUnsavedChanged);
    connect(&unsaved, &UnsavedChanges::Changed, &m_quiet, qOverload<>(&QTimer::start));
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (m_quiet.isActive())
        KeepNow();
}

void RecoveryKeeper::KeepNow(bool wait)
{
    m_quiet.stop();
    if (!m_unsaved.IsUnsaved())
        return;
    m_store.Keep(m_profile());
    if (wait)
        m_store.WaitForWrites();
}

void RecoveryKeeper::Discard()
{
    m_quiet.stop();
    m_store.Forget();
}

void RecoveryKeeper::onUnsavedChanged(bool unsaved)
{
    if (unsaved) {
        m_quiet.start();
        return;
    }
    m_quiet.stop();
    m_store.Forget();
}
