#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

#include "app/recoverystore.h"

class UnsavedChanges;

// Keeps a recovery copy of the edited profile while it has unsaved changes: a moment after the
// last change, or at once when asked (before a send, at the end of the session); removes it
// when the changes are saved, discarded or all undone.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // How long after the last change the copy is written.
    static constexpr int QuietMs = 2000;

    // profile gives the editor's profile as it stands.
    RecoveryKeeper(const UnsavedChanges &unsaved, std::function<Protocol()> profile,
                   const QString &folder, QObject *parent = nullptr);
    // A change not yet kept is written before the store lets its file go.
    ~RecoveryKeeper() override;

    RecoveryStore &Store() { return m_store; }

    // Writes the copy now when there are unsaved changes; with wait, returns once it is written.
    void KeepNow(bool wait = false);
    // The user gave the changes up (a close without saving): the copy goes.
    void Discard();

private:
    void onUnsavedChanged(bool unsaved);

    const UnsavedChanges &m_unsaved;
    std::function<Protocol()> m_profile;
    RecoveryStore m_store;
    QTimer m_quiet;
};
