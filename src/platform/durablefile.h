#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Platform {

// Pushes what the system holds of an open file to the disk itself (fsync, or
// FlushFileBuffers on Windows). False when the system reports it could not.
bool syncToDisk(QFileDevice &file);

// Renames `from` over `to` in one step, replacing `to` when it is there (on Windows after a
// few short pauses for a program that holds it open).
bool replaceFile(const QString &from, const QString &to);

// The sync that every commit of a DurableFile calls: syncToDisk unless a test has put in one
// that fails as a failing disk would. Returns the call it replaced.
using SyncCall = bool (*)(QFileDevice &file);
SyncCall replaceSyncCall(SyncCall call);

// Pushes a folder's entries to the disk (fsync of the folder), so that a file renamed into it
// keeps its new name through a power cut. On Windows the rename itself writes through.
bool syncFolderToDisk(const QString &folder);

// The folder sync that every commit calls after its rename, replaceable as the file sync is.
using FolderSyncCall = bool (*)(const QString &folder);
FolderSyncCall replaceFolderSyncCall(FolderSyncCall call);

// The pause between two attempts to replace a file that another program holds open on Windows:
// a sleep unless a test has put in one that lets the holder go. Returns the call it replaced.
using PauseCall = void (*)(int milliseconds);
PauseCall replacePauseCall(PauseCall call);

// Replaces a file whole or not at all. Written into a new file beside it, then every byte is
// flushed and synced once before the new file is renamed over the old, so a full disk or a
// size limit leaves the old file as it was. (QSaveFile renames a short file when only its
// buffered tail failed, and syncs again on its own after the caller's checked sync.) The folder
// is synced after the rename; the file is replaced by then, so a failure there is only logged.
// An existing file that this user may not write is refused before anything is written: the
// rename needs only the folder's permission and would replace what its owner protected.
class DurableFile
{
public:
    enum Option {
        NoOption = 0x0,
        // A link at the path is replaced by the new file instead of having its target written.
        ReplaceLink = 0x1,
        // Only the owner may read or write the file, whatever the old one allowed and whatever
        // the umask (Unix; on Windows the folder decides).
        OwnerOnly = 0x2
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit DurableFile(const QString &path, Options options = NoOption);
    ~DurableFile();
    DurableFile(const DurableFile &) = delete;
    DurableFile &operator=(const DurableFile &) = delete;

    // Opens for writing; extra flags such as QIODevice::Text may be added.
    bool open(QIODevice::OpenMode extraFlags = QIODevice::NotOpen);
    QIODevice &device() { return m_file; }
    // Flushes, syncs and renames; on any failure the new file goes and the old stays.
    bool commit();
    // Gives the write up (the new file goes), keeping `why` for errorString.
    void cancel(const QString &why) { fail(why); }
    // Why the last step failed, for the debug output.
    QString errorString() const { return m_error; }

    // The whole sequence for bytes already in memory.
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                      Options options = NoOption);

private:
    bool fail(const QString &why);

    // The file that is replaced: the target of a link, so that the link stays.
    QString m_target;
    Options m_options;
    QFile m_file;
    QString m_error;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DurableFile::Options)

} // namespace Platform
