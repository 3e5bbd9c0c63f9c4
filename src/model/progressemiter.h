#pragma once

#include <atomic>
#include <chrono>

#include <QObject>

// Carries the progress (0 to 1) of a profile load or save from the worker thread
// to whoever listens; each report pauses the worker briefly so a bar can follow. The pause
// after a report is taken before the next one: the work between two reports runs inside it.
class ProgressEmiter : public QObject
{
    Q_OBJECT

public:
    // Once hurry is set (from any thread), the reports keep no pause: nobody watches them.
    explicit ProgressEmiter(const std::atomic_bool *hurry = nullptr);

    double progress() const { return m_progress; }

    void AddProgress(double delta);
    void SetProgress(double value);

    // For the readers and writers, whose progress object may be null.
    static void Step(ProgressEmiter *progress, double delta)
    {
        if (progress)
            progress->AddProgress(delta);
    }
    static void Done(ProgressEmiter *progress)
    {
        if (progress)
            progress->SetProgress(1.0);
    }

signals:
    void ProgressUpdate(double value);

private:
    void Report();

    const std::atomic_bool *m_hurry;
    double m_progress = 0.0;
    // When the pause after the last report ends; none before the first.
    std::chrono::steady_clock::time_point m_pauseEnd;
};
