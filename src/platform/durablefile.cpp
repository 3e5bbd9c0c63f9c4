#include "durablefile.h"

#include <atomic>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace {

constexpr int NameAttempts = 16;

// Commits run on the pool threads that save.
std::atomic<Platform::SyncCall> g_syncCall{&Platform::syncToDisk};

// Renames `from` over `to` in one step, replacing `to` when it exists.
bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    const QString source = QDir::toNativeSeparators(from);
    const QString target = QDir::toNativeSeparators(to);
    return ::MoveFileExW(reinterpret_cast<const wchar_t *>(source.utf16()),
                         reinterpret_cast<const wchar_t *>(target.utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

} // namespace

namespace Platform {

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

SyncCall replaceSyncCall(SyncCall call)
{
    return g_syncCall.exchange(call);
}

DurableFile::DurableFile(const QString &path)
    : m_target(path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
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
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
        m_file.setFileName(m_target + QStringLiteral(".new-") + suffix);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | extraFlags)) {
            // A replaced file keeps who may read it.
            if (QFileInfo::exists(m_target))
                m_file.setPermissions(QFile::permissions(m_target));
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
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!g_syncCall.load()(m_file))
        return fail(QStringLiteral("cannot sync to disk: %1").arg(qt_error_string()));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!replaceFile(m_file.fileName(), m_target))
        return fail(QStringLiteral("cannot replace %1: %2").arg(m_target, qt_error_string()));
    return true;
}

bool DurableFile::fail(const QString &why)
{
    m_error = why;
    if (m_file.isOpen())
        m_file.close();
    if (!m_file.fileName().isEmpty())
        QFile::remove(m_file.fileName());
    return false;
}

bool DurableFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    DurableFile file(path);
    const bool written = file.open() && file.device().write(bytes) == bytes.size() && file.commit();
    if (!written) {
        if (file.m_error.isEmpty())
            file.fail(file.m_file.errorString());
        if (error)
            *error = file.m_error;
    }
    return written;
}

} // namespace Platform
