#pragma once

#include <QString>
#include <QtGlobal>

// The window's side of an end of the session (a log-off, a shutdown) that the program has
// refused because the user's work is not saved yet.
namespace Platform {

// Gives the system the reason why the window keeps the session from ending; Windows shows it
// beside the program in its list of programs that prevent the shutdown. Elsewhere it is only
// written to the debug output.
void holdSessionEnd(quintptr window, const QString &reason);

// The session goes on: the reason goes, and the next end of the session is asked afresh.
void releaseSessionEnd(quintptr window);

} // namespace Platform
