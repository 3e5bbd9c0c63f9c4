#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "model/protocol.h"
#include "model/recoveryrecord.h"

// The recovery files of the user's data folder, without widgets. This running copy keeps its
// own file there, written on a thread of its own, and holds the file's lock for as long as it
// runs, so that no other copy offers or removes it; the file of a copy that ended without a
// clean close (killed, its display gone, the power cut) has a stale lock, which the next copy
// takes over when it finds the file. The folder and the files are the user's alone. The store
// writes only files it made itself: a recovered file is replaced by a new one of this copy's own.
// Writing is durable; a write that fails (a full disk, a read-only folder) is signalled once.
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
        // What the question shows of it, read and checked once while locked: the record without
        // its document, and the name of the profile in it. Load reads the profile again.
        RecoveryRecord record;
        QString profileName;
        // Why it cannot be recovered; NotRefused for a file to offer.
        RecoveryRecord::Refusal refusal = RecoveryRecord::NotRefused;
        // Larger than MaxFileSize: nothing was read.
        bool tooLarge = false;
    };

    // An orphan that could not be taken, left where it is; the user hears of it once.
    struct Untaken
    {
        enum Reason {
            CannotRead,      // this user may not read it (another user's file)
            FolderReadOnly,  // its folder cannot be written, so it cannot be locked
            LockedElsewhere, // locked by a copy on another computer (a shared home folder)
            FolderUnfit,     // the folder is a link, another user's or open to others' writes
        };
        QString path;
        Reason reason = CannotRead;
        // The system's words for a file that cannot be read or a folder that is unfit; the
        // other computer's name.
        QString detail;

        // A sentence for the user.
        QString Text() const;
    };

    // The recovery files' suffix, and what a refused file is renamed to end in.
    static const QString FileSuffix;
    static const QString RefusedSuffix;
    // Far above any profile's record; a larger file is not read into memory.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
    // What one start reads and locks at most; the files past either wait for a later start.
    static constexpr qint64 MaxStartBytes = 4 * MaxFileSize;
    static constexpr int MaxStartFiles = 100;

    // oldFolder: where earlier versions kept their files; TakeOrphans moves what no copy holds
    // there into folder.
    explicit RecoveryStore(const QString &folder, const QString &oldFolder = QString(),
                           QObject *parent = nullptr);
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
    // The last write failed, and KeepFailed was sent for it.
    bool IsFailing() const { return m_failing; }

    // The recovery files that no running copy owns, taken in the order of their files' times,
    // oldest first (the question orders them by the time kept, newest first), each locked, read
    // and checked for this copy, one at a time: only what the question needs is kept. On the way it moves
    // the old folder's files in, removes the leftovers of killed writes and empty files, gives
    // files whose names the system cannot decode names it can, and sets aside, unread, whatever
    // is not a regular file. The files it cannot take go to `untaken`; the number of files left
    // unread past MaxStartBytes or MaxStartFiles to `left`. A folder that is unfit (see
    // Platform::unfitFolderReason) is not read at all, and no copy is kept in it.
    std::vector<Found> TakeOrphans(std::vector<Untaken> *untaken = nullptr, int *left = nullptr);
    // The profile of a found file, read again; false, with why, when it no longer loads.
    static bool Load(const Found &found, Protocol &profile, RecoveryRecord::Refusal *refusal);
    // This copy now holds the found file's changes: the file stays, locked, until this copy's
    // own file has been written by the next Keep, and then goes.
    void Adopt(Found found);
    // The found file goes.
    static void Discard(Found found);
    // Renames the found file so that it is not offered again; returns its new path.
    static QString SetAside(Found found);

signals:
    // Copies cannot be written (read-only folder, full disk). Sent once, and again only after
    // a copy was written in between.
    void KeepFailed(const QString &why);
    // A copy was written after KeepFailed.
    void KeepResumed();

private:
    // On the store's thread.
    void WriteNow(const Protocol &profile, const QDateTime &time);
    void RemoveNow();
    bool LockOwnFile(QString *why);
    void Failed(const QString &why);
    void Succeeded();
    void LetAdoptedGo(bool remove);

    // On the calling thread, before the orphans are looked for.
    void MoveOldCopies();
    void RemoveLeftovers();
    // Locks a found file's lock, a stale one of this process's own id included; untaken says
    // why it could not when it is no running copy's.
    std::unique_ptr<QLockFile> LockFound(const QString &path, std::vector<Untaken> *untaken);

    QString m_folder;
    QString m_oldFolder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    // The recovered file whose changes this copy holds until its own file is written.
    QString m_adoptedPath;
    std::unique_ptr<QLockFile> m_adoptedLock;
    std::atomic<bool> m_failing{false};
    // One thread, so that the writes and removals happen in the order asked.
    QThreadPool m_thread;
};
