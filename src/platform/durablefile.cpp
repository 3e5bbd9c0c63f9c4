#include "durablefile.h"

#include <atomic>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include "platform/logging.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int NameAttempts = 16;
#ifdef Q_OS_WIN
// A program that reads the file keeps it from being replaced (QFile opens without
// share-delete), and lets go within milliseconds: five pauses, 50 ms in all.
constexpr int ReplaceAttempts = 6;
constexpr int ReplacePauseMs = 10;
#endif

// Commits run on the pool threads that save.
std::atomic<Platform::SyncCall> g_syncCall{&Platform::syncToDisk};

void sleepFor(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

std::atomic<Platform::PauseCall> g_pauseCall{&sleepFor};
std::atomic<Platform::FolderSyncCall> g_folderSyncCall{&Platform::syncFolderToDisk};

// Why this user may not open the existing file at `path` for writing; empty when it may, or
// when there is no file.
QString writeRefusal(const QString &path)
{
#ifdef Q_OS_WIN
    const QString name = QDir::toNativeSeparators(path);
    const auto native = reinterpret_cast<const wchar_t *>(name.utf16());
    // The read-only attribute stops every user, administrators too; it is looked at on its own
    // as well, as wine run by root opens such a file for writing all the same.
    const DWORD attributes = ::GetFileAttributesW(native);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return QStringLiteral("the file is read-only");
    // Opened rather than looked at: the file's access list counts as well.
    const HANDLE handle = ::CreateFileW(native, GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
        return QString();
    }
    const DWORD error = ::GetLastError();
    // A program holding the file open is no refusal: the replace waits for it.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
        || error == ERROR_SHARING_VIOLATION)
        return QString();
    return qt_error_string(static_cast<int>(error));
#else
    // The effective user's rights, as an open would meet them (root passes).
    const QByteArray name = QFile::encodeName(path);
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0)
        return QString();
    const int error = errno;
    return error == ENOENT ? QString() : qt_error_string(error);
#endif
}

void clearSystemError()
{
#ifdef Q_OS_WIN
    ::SetLastError(ERROR_SUCCESS);
#else
    errno = 0;
#endif
}

// Why a write or flush of file stopped, cleared before it: Qt gives a write that stops short
// (a full disk, a size limit) no reason of its own, only an "Unknown error".
QString writeFailure(const QFile &file)
{
#ifdef Q_OS_WIN
    const int system = static_cast<int>(::GetLastError());
#else
    const int system = errno;
#endif
    return system != 0 ? qt_error_string(system) : file.errorString();
}

} // namespace

namespace Platform {

bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    // Windows refuses to replace a read-only file; wine run by root does not.
    const DWORD attributes =
        ::GetFileAttributesW(reinterpret_cast<const wchar_t *>(target.utf16()));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
                          reinterpret_cast<const wchar_t *>(target.utf16()),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
            || attempt == ReplaceAttempts)
            return false;
        g_pauseCall.load()(ReplacePauseMs);
    }
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool syncToDisk(QFileDevice &file)
{
    const int handle = file.handle();
    if (handle < 0)
        return false;
#ifdef Q_OS_WIN
    const auto native = reinterpret_cast<HANDLE>(::_get_osfhandle(handle));
    return native != INVALID_HANDLE_VALUE && ::FlushFileBuffers(native);
#else
    return ::fsync(handle) == 0;
#endif
}

bool syncFolderToDisk(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
    return true; // MOVEFILE_WRITE_THROUGH returns once the rename is on the disk
#else
    const int handle =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    const int error = errno;
    ::close(handle);
    errno = error;
    return synced;
#endif
}

FolderSyncCall replaceFolderSyncCall(FolderSyncCall call)
{
    return g_folderSyncCall.exchange(call);
}

SyncCall replaceSyncCall(SyncCall call)
{
    return g_syncCall.exchange(call);
}

PauseCall replacePauseCall(PauseCall call)
{
    return g_pauseCall.exchange(call);
}

DurableFile::DurableFile(const QString &path, Options options)
    : m_target(path)
    , m_options(options)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !(options & ReplaceLink))
        m_target = info.symLinkTarget();
}

DurableFile::~DurableFile()
{
    if (m_file.isOpen())
        fail(QStringLiteral("not committed"));
}

bool DurableFile::open(QIODevice::OpenMode extraFlags)
{
    if (QFileInfo(m_target).isDir())
        return fail(QStringLiteral("%1 is a folder").arg(m_target));
    // A link that is replaced is not written through, whatever its target allows.
    const bool link = (m_options & ReplaceLink) && QFileInfo(m_target).isSymLink();
    const QString refusal = link ? QString() : writeRefusal(m_target);
    if (!refusal.isEmpty())
        return fail(QStringLiteral("cannot write %1: %2").arg(m_target, refusal));
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
        m_file.setFileName(m_target + QStringLiteral(".new-") + suffix);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | extraFlags)) {
#ifndef Q_OS_WIN
            // Before the first byte is in it.
            if (m_options & OwnerOnly) {
                if (!m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
                    return fail(QStringLiteral("cannot make %1 private: %2")
                                    .arg(m_file.fileName(), m_file.errorString()));
                return true;
            }
            // A replaced file keeps who may read it. (On Windows all there is to copy is the
            // read-only attribute, which no writable target has, and which would keep the new
            // file from replacing the old or from being removed.)
            if (QFileInfo::exists(m_target) && !m_file.setPermissions(QFile::permissions(m_target)))
                return fail(QStringLiteral("cannot give the new file the permissions of %1: %2")
                                .arg(m_target, m_file.errorString()));
#endif
            return true;
        }
        const bool taken = QFileInfo::exists(m_file.fileName());
        const QString why = m_file.errorString();
        // Not ours: fail() must not remove it.
        m_file.setFileName(QString());
        if (!taken)
            return fail(why);
    }
    return fail(QStringLiteral("no free name beside %1").arg(m_target));
}

bool DurableFile::commit()
{
    if (!m_file.isOpen())
        return fail(m_error.isEmpty() ? QStringLiteral("not open") : m_error);
    // A buffered write's failure shows only when the buffer goes out.
    clearSystemError();
    if (!m_file.flush())
        return fail(writeFailure(m_file));
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!g_syncCall.load()(m_file))
        return fail(QStringLiteral("cannot sync to disk: %1").arg(qt_error_string()));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!replaceFile(m_file.fileName(), m_target))
        return fail(QStringLiteral("cannot replace %1: %2").arg(m_target, qt_error_string()));
    const QString folder = QFileInfo(m_target).absolutePath();
    if (!g_folderSyncCall.load()(folder))
        qCWarning(lcPlatform).noquote()
            << "Replaced" << m_target << "but cannot sync its folder:" << qt_error_string();
    return true;
}

bool DurableFile::fail(const QString &why)
{
    m_error = why;
    if (m_file.isOpen())
        m_file.close();
    // The caller reports why the write failed; a new file that stays can only be logged.
    if (!m_file.fileName().isEmpty() && !m_file.remove())
        qCWarning(lcPlatform).noquote()
            << "Cannot remove the unfinished" << m_file.fileName() << ":" << m_file.errorString();
    return false;
}

bool DurableFile::write(const QString &path, const QByteArray &bytes, QString *error,
                        Options options)
{
    DurableFile file(path, options);
    // Unbuffered: a write that stops short says so here, with the system's reason.
    if (file.open(QIODevice::Unbuffered)) {
        clearSystemError();
        if (file.device().write(bytes) != bytes.size())
            file.fail(writeFailure(file.m_file));
    }
    const bool written = file.m_error.isEmpty() && file.commit();
    if (!written) {
        if (file.m_error.isEmpty())
            file.fail(file.m_file.errorString());
        if (error)
            *error = file.m_error;
    }
    return written;
}

} // namespace Platform
