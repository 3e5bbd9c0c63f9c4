#pragma once

#include <QString>

namespace Platform {

// A file path as the system hands it to the program (the command line, the file type's open
// command, a drop) in the form the program keeps: absolute, with "/" between folders, as Qt's
// own file dialogs give it. Explorer writes "\" between folders; on Linux "\" is a character of
// a file name and stays.
QString fromSystemPath(const QString &path);

} // namespace Platform
