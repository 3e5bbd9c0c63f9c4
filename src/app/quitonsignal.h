#pragma once

#include <QObject>

namespace Platform {
class TerminationSignals;
}

// Ends the application through its event loop when the system asks the program to end (a
// logout, a closed terminal, Ctrl+C), so the window is torn down as after a close: its geometry
// stored, a running save written to its end, the display link left to finish its exchange.
// Nobody is there to answer the question about unsaved changes: they are not saved, and the
// file keeps what was last saved. Waits that run meanwhile return at once.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    void onRequested(int signalNumber);

    Platform::TerminationSignals *m_signals;
};
