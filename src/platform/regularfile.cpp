#include "regularfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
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
    // Non-blocking, so that the open itself cannot wait; the kind is then asked of what was
    // opened, not of the path, which another process may swap in between.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(why, qt_error_string(errno));
    struct stat status
    {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refuse(why, QStringLiteral("not a regular file"));
    }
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

} // namespace Platform
