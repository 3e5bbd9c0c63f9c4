#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QUrl;

namespace Platform {

// Told once whether the opener showed the item: false when it could not start or exited with
// an error. Called on the context's thread, never after the context is gone.
using OpenerDone = std::function<void(bool opened)>;

// Starts one opener process without waiting for it. Tests put their own in place to record the
// program and its arguments and to answer as a failing opener would.
using OpenerStarter = std::function<void(const QString &program, const QStringList &arguments,
                                         QObject *context, const OpenerDone &done)>;

// Hands a local file or a web address to the system's opener (Linux: "xdg-open <url-or-path>";
// Windows: "explorer.exe /open,<file>", one argument, never through a shell). False when the
// system has no opener program for it (a web address on Windows): the caller then uses the
// desktop's default handler. True means done follows later.
bool openWithSystem(const QUrl &url, QObject *context, OpenerDone done);

// Replaces how opener processes start; an empty starter brings back the real one.
// Returns the starter that was in place.
OpenerStarter replaceOpenerStarter(OpenerStarter starter);

} // namespace Platform
