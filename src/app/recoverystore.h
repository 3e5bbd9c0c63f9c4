#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "model/protocol.h"

// The recovery files of the user's data folder, without widgets. This running copy keeps its
// own file there, written on a thread of its own, and holds the file's lock for as long as it
// runs, so that no other copy offers or removes it; the file of a copy that ended without a
// clean close (killed, its display gone, the power cut) has a stale lock, which the next copy
// takes over when it finds the file. Writing is durable; a write that fails (a full disk, a
// read-only folder) leaves a log line and nothing else.
class RecoveryStore : public QObject
{
    Q_OBJECT

public:
    // A recovery file that no running copy owns, locked by this copy while the value lives.
    struct Found
    {
        QString path;
        QDateTime modified;
        std::unique_ptr<QLockFile> lock;
    };

    // The recovery files' suffix, and what a refused file is renamed to end in.
    static const QString FileSuffix;
    static const QString RefusedSuffix;

    explicit RecoveryStore(const QString &folder, QObject *parent = nullptr);
    // Waits for the writes; this copy's file stays when it was kept and not forgotten.
    ~RecoveryStore() override;

    QString Folder() const { return m_folder; }
    // This copy's recovery file.
    QString FilePath() const { return m_path; }

    // Writes the profile's record to this copy's file, off the calling thread.
    void Keep(const Protocol &profile);
    // Removes this copy's file (after any write still queued) and lets its lock go.
    void Forget();
    // Returns once every queued write and removal has ended.
    void WaitForWrites();

    // The recovery files that no running copy owns, oldest first, each locked for this copy.
    std::vector<Found> TakeOrphans();
    // Makes the found file this copy's own: kept and forgotten from now on, its lock held.
    void Adopt(Found found);
    // The found file goes.
    static void Discard(Found found);
    // Renames the found file so that it is not offered again; returns its new path.
    static QString SetAside(Found found);

private:
    // On the store's thread.
    void WriteNow(const Protocol &profile, const QDateTime &time);
    void RemoveNow();
    bool LockOwnFile();

    QString m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    // One thread, so that the writes and removals happen in the order asked.
    QThreadPool m_thread;
};
