#include "progressemiter.h"

#include <thread>

namespace {
// Long enough for the GUI thread to repaint the bar between two reports.
constexpr std::chrono::milliseconds ReportPause(5);
} // namespace

ProgressEmiter::ProgressEmiter(const std::atomic_bool *hurry)
    : QObject(nullptr)
    , m_hurry(hurry)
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
    using Clock = std::chrono::steady_clock;
    const auto pause = [this] {
        if (!m_hurry || !m_hurry->load())
            std::this_thread::sleep_until(m_pauseEnd);
    };
    pause();
    emit ProgressUpdate(m_progress);
    // On the grid of the first report while the work keeps up with it, so that the small
    // lateness of each wake-up does not add up; from now when the work took longer.
    const Clock::time_point now = Clock::now();
    const Clock::time_point next = m_pauseEnd + ReportPause;
    m_pauseEnd = next > now ? next : now + ReportPause;
    // The last report keeps its whole pause.
    if (m_progress >= 1.0)
        pause();
}
