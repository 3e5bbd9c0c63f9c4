#pragma once

#include <QObject>

#include "app/keepclock.h"
#include "model/protocol.h"

class RecoveryStore;
class UnsavedChanges;

// Keeps a recovery copy of the edited profile while it has unsaved changes: a moment after the
// last change, at the latest a few seconds after the first change not yet kept however the
// typing goes on, or at once when asked (before a send, at the end of the session); removes it
// when the changes are saved, discarded or all undone.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // How long after the last change the copy is written.
    static constexpr int QuietMs = 2000;
    // How long after the first change not yet kept the copy is written at the latest.
    static constexpr int CeilingMs = 5000;

    // Keeps profile (the editor's, as it stands) in store; unsaved tells when it changes.
    RecoveryKeeper(const UnsavedChanges &unsaved, const Protocol &profile, RecoveryStore &store,
                   KeepClock &clock = KeepClock::System(), QObject *parent = nullptr);
    // A change not yet kept is written before the store lets its file go.
    ~RecoveryKeeper() override;

    // Writes the copy now when there are unsaved changes; with wait, returns once it is written.
    void KeepNow(bool wait = false);
    // The user gave the changes up (a close without saving): the copy goes.
    void Discard();

private:
    void onUnsavedChanged(bool unsaved);
    // The first change not yet kept starts the ceiling; later ones leave it running.
    void startCeiling();
    void stopTimers();

    const UnsavedChanges &m_unsaved;
    const Protocol &m_profile;
    RecoveryStore &m_store;
    KeepTimer *m_quiet;
    KeepTimer *m_ceiling;
};
