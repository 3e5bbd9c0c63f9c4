#pragma once

#include <QObject>

// Carries the progress (0 to 1) of a profile load or save from the worker thread
// to whoever listens; each report pauses the worker briefly so a bar can follow.
class ProgressEmiter : public QObject
{
    Q_OBJECT

public:
    ProgressEmiter();

    double progress() const { return m_progress; }

    void AddProgress(double delta);
    void SetProgress(double value);

signals:
    void ProgressUpdate(double value);

private:
    void Report();

    double m_progress = 0.0;
};
