#include "regularfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {

bool refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

#ifdef Q_OS_UNIX
// Opens path for reading without blocking (and with the flags added) and keeps the descriptor
// only when what was opened is a regular file: the kind is asked of the open file, not of the
// path, which another process may swap in between. -1 otherwise, with `error` the open's errno,
// or 0 when something other than a regular file was opened.
int openRegularFd(const QString &path, int flags, int &error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat status
    {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = 0;
        return -1;
    }
    return fd;
}
#endif

} // namespace

bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode, QString *why)
{
    if (path.isEmpty())
        return refuse(why, QStringLiteral("no path"));
    // Compiled-in resources are files of their own kind.
    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path);
        return file.open(mode) || refuse(why, file.errorString());
    }
#ifdef Q_OS_UNIX
    int error = 0;
    const int fd = openRegularFd(path, 0, error);
    if (fd < 0)
        return refuse(why,
                      error != 0 ? qt_error_string(error) : QStringLiteral("not a regular file"));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(why, file.errorString());
    }
    return true;
#else
    if (!QFileInfo(path).isFile())
        return refuse(why, QStringLiteral("not a regular file"));
    file.setFileName(path);
    return file.open(mode) || refuse(why, file.errorString());
#endif
}

FileRead readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *why)
{
    auto result = [why](FileRead read, const QString &text) {
        if (why)
            *why = text;
        return read;
    };
    QByteArray read;
#ifdef Q_OS_UNIX
    int error = 0;
    const int fd = openRegularFd(path, O_NOFOLLOW, error);
    if (fd < 0) {
        if (error == 0)
            return result(FileRead::NotRegular, QStringLiteral("not a regular file"));
        if (error == ENOENT)
            return result(FileRead::Missing, qt_error_string(error));
        // What O_NOFOLLOW gives for a link.
        if (error == ELOOP)
            return result(FileRead::NotRegular, QStringLiteral("a symbolic link"));
        return result(FileRead::CannotRead, qt_error_string(error));
    }
    // One byte past the limit tells a file of exactly maxBytes from a larger one; read in steps,
    // so that a small file costs no buffer of the limit's size.
    constexpr qint64 Chunk = 64 * 1024;
    while (read.size() <= maxBytes) {
        const qint64 want = qMin(Chunk, maxBytes + 1 - read.size());
        const int had = read.size();
        read.resize(had + int(want));
        const ssize_t got = ::read(fd, read.data() + had, size_t(want));
        if (got < 0 && errno == EINTR) {
            read.resize(had);
            continue;
        }
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            read.resize(had);
            break;
        }
        read.resize(had + int(got));
    }
    ::close(fd);
    if (error != 0)
        return result(FileRead::CannotRead, qt_error_string(error));
#else
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction())
        return result(FileRead::NotRegular, QStringLiteral("a link"));
    if (!info.exists())
        return result(FileRead::Missing, QStringLiteral("no such file"));
    if (!info.isFile())
        return result(FileRead::NotRegular, QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result(FileRead::CannotRead, file.errorString());
    read = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return result(FileRead::CannotRead, file.errorString());
#endif
    if (read.size() > maxBytes)
        return result(FileRead::TooLarge, QStringLiteral("more than %1 bytes").arg(maxBytes));
    if (bytes)
        *bytes = read;
    return FileRead::Read;
}

} // namespace Platform
