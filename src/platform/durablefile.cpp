#include "durablefile.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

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

DurableFile::DurableFile(const QString &path)
    : m_file(path)
{}

bool DurableFile::open(QIODevice::OpenMode extraFlags)
{
    if (m_file.open(QIODevice::WriteOnly | extraFlags))
        return true;
    return fail(m_file.errorString());
}

bool DurableFile::commit()
{
    if (!m_file.isOpen())
        return fail(m_error.isEmpty() ? QStringLiteral("not open") : m_error);
    // QSaveFile keeps a buffered write's failure to itself until close, and then renames.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!syncToDisk(m_file))
        return fail(QStringLiteral("cannot sync to disk: %1").arg(qt_error_string()));
    if (!m_file.commit())
        return fail(m_file.errorString());
    return true;
}

bool DurableFile::fail(const QString &why)
{
    m_error = why;
    if (m_file.isOpen())
        m_file.cancelWriting();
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
