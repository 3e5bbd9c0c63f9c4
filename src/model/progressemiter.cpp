#include "progressemiter.h"

#include <QThread>

namespace {
// Long enough for the GUI thread to repaint the bar between two reports.
constexpr unsigned long ReportPauseMs = 5;
} // namespace

ProgressEmiter::ProgressEmiter()
    : QObject(nullptr)
{}

void ProgressEmiter::AddProgress(double delta)
{
    m_progress += delta;
    Report();
}

void ProgressEmiter::SetProgress(double value)
{
    m_progress = value;
    Report();
}

void ProgressEmiter::Report()
{
    emit ProgressUpdate(m_progress);
    QThread::msleep(ReportPauseMs);
}
