#pragma once

#include <QString>

namespace Platform {

// Opens a local document with the system's viewer where the system has a fixed way to do so
// (Windows: "explorer.exe /open,<file>", started with an argument list, never through a shell).
// False elsewhere; the caller then hands the file to the desktop's default handler.
bool openDocumentNatively(const QString &nativePath);

} // namespace Platform
