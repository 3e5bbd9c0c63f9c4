#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Platform {

// Opens an outside path for reading only when it names a regular file, and never in a way
// that can block: a named pipe, a device or a socket in a file's place is refused before any
// read (opening a FIFO for reading waits for a writer that may never come). On failure
// `why` says what was refused.
bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                     QString *why = nullptr);

// What readRegularFile found at a path.
enum class FileRead {
    Read,       // a regular file, read whole
    Missing,    // nothing there
    NotRegular, // a link (not followed), a named pipe, a device, a socket or a folder
    CannotRead, // a regular file that this user may not read, or a failing read
    TooLarge    // more than the bytes asked for
};

// Reads a file of a folder that anyone may have put things in: a link is not followed, the
// open cannot block, the kind is asked of what was opened, and at most maxBytes are read
// whatever size the file reports (a device reports 0 and never ends). `bytes` is set only when
// the file was read; `why` says what went wrong otherwise.
FileRead readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes,
                         QString *why = nullptr);

} // namespace Platform
