#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform {

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP: a logout, a closed
// terminal, Ctrl+C) into Requested on the thread that created it, so the program can end
// through its event loop as a close does. The handler only writes the signal's number into a
// pipe that a socket notifier watches. A second signal of the same kind ends the program at
// once, as if nothing were installed, should the orderly end hang; a signal ignored from the
// start (nohup) stays ignored. One instance per process; on Windows it catches nothing.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void Requested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace Platform
