#pragma once

#include <QFile>
#include <QString>

namespace Platform {

// Opens an outside path for reading only when it names a regular file, and never in a way
// that can block: a named pipe, a device or a socket in a file's place is refused before any
// read (opening a FIFO for reading waits for a writer that may never come). On failure
// `why` says what was refused.
bool openRegularFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                     QString *why = nullptr);

} // namespace Platform
