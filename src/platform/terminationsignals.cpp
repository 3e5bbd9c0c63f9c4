#include "terminationsignals.h"

#include <iterator>

#include <QSocketNotifier>

#include "platform/logging.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Platform {

#ifdef Q_OS_UNIX
namespace {

constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's ends: the handler writes, the notifier reads. Made by the first instance and kept
// open for the rest of the process: a handler that another thread entered before an instance
// put the previous handlers back may still write, and a closed end's number may by then name
// a file opened since.
volatile sig_atomic_t g_writeEnd = -1;
int g_readEnd = -1;
bool g_installed = false;
struct sigaction g_previous[std::size(Caught)];

// Async-signal-safe: one write(2) of one byte, errno left as it was.
void OnSignal(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    const int end = g_writeEnd;
    if (end >= 0)
        (void)!::write(end, &byte, 1);
    errno = savedErrno;
}

bool OpenPipe()
{
    if (g_readEnd >= 0)
        return true;
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    for (const int end : ends) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        // A full pipe must not block the handler; a request is already pending then.
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    return true;
}

// What a late handler wrote after the last instance had ended asks nothing of this one.
void DrainPipe()
{
    char bytes[16];
    while (::read(g_readEnd, bytes, sizeof(bytes)) > 0) {
    }
}

} // namespace
#endif

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (g_installed) {
        qCWarning(lcPlatform) << "Termination signals are caught already";
        return;
    }
    if (!OpenPipe()) {
        qCWarning(lcPlatform) << "Cannot catch termination signals:" << qt_error_string(errno);
        return;
    }
    DrainPipe();
    g_installed = true;
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls carry on; the next signal of the kind gets the default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(Caught); ++i) {
        // A signal ignored from the start (nohup, a background job's SIGINT) stays ignored.
        ::sigaction(Caught[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler != SIG_IGN)
            ::sigaction(Caught[i], &action, nullptr);
    }
    qCDebug(lcPlatform) << "SIGTERM, SIGINT and SIGHUP end the program through its event loop";
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_UNIX
    if (!m_notifier)
        return;
    for (size_t i = 0; i < std::size(Caught); ++i)
        ::sigaction(Caught[i], &g_previous[i], nullptr);
    delete m_notifier;
    g_installed = false;
#endif
}

void TerminationSignals::onReadable()
{
#ifdef Q_OS_UNIX
    char bytes[16];
    const ssize_t count = ::read(g_readEnd, bytes, sizeof(bytes));
    for (ssize_t i = 0; i < count; ++i) {
        qCDebug(lcPlatform) << "Signal" << int(bytes[i]) << "asks the program to end";
        emit Requested(int(bytes[i]));
    }
#endif
}

} // namespace Platform
