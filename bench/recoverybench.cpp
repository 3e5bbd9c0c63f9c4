// Times what keeping the recovery copy costs the GUI thread, against the frame of 16.7 ms that
// no keystroke may wait longer than: a key typed into the editor's name field with the copy's
// timer restarted, and the copy taken when the timer fires (the profile copied and handed to the
// store's thread). For scale, the whole write as the store's thread does it: the record made
// from a profile with every part and written durably to a folder on disk. Each benchmark runs in
// repetitions and reports its median and its maximum.

#include <algorithm>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/recoveryflow.h"
#include "app/windowmain.h"
#include "benchhome.h"
#include "benchsettings.h"
#include "editor/widgetmarkeredit.h"
#include "everypartprofile.h"
#include "model/recoveryrecord.h"
#include "platform/durablefile.h"

namespace {

constexpr int Repetitions = 10;

// The longest single event of a run, in milliseconds, as the counter "worst_ms".
class Worst
{
public:
    explicit Worst(benchmark::State &state)
        : m_state(state)
    {}
    ~Worst() { m_state.counters["worst_ms"] = double(m_worst) / 1e6; }
    template<typename Event>
    void Time(Event event)
    {
        QElapsedTimer timer;
        timer.start();
        event();
        m_worst = std::max(m_worst, timer.nsecsElapsed());
    }

private:
    benchmark::State &m_state;
    qint64 m_worst = 0;
};

double Maximum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The window on the editor page with the profile that has every part, from a file.
struct EditingWindow
{
    EditingWindow()
    {
        const QString path =
            QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("recoverybench.zepdx3"));
        EveryPartOn().Save(path, nullptr);
        window.show();
        window.Documents().HandleLoadResult(window.Documents().LoadProfile(path));
        name = window.findChild<QLineEdit *>(QStringLiteral("ledName"));
        window.findChild<WidgetMarkerEdit *>()->SelectMarker(MarkerProtocolData);
        name->setFocus();
        QCoreApplication::processEvents();
    }
    // A letter, or with erase the key that takes the last one back: the field stays short.
    void Type(bool erase)
    {
        const int key = erase ? Qt::Key_Backspace : Qt::Key_A;
        const QString text = erase ? QString() : QStringLiteral("a");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(name, &press);
        QCoreApplication::sendEvent(name, &release);
        QCoreApplication::processEvents();
    }

    WindowMain window{BenchSettings()};
    QLineEdit *name = nullptr;
};

void KeystrokeWithRecovery(benchmark::State &state)
{
    EditingWindow editing;
    int typed = 0;
    Worst worst(state);
    for (auto _ : state)
        worst.Time([&] { editing.Type(typed++ % 2 == 1); });
    editing.window.Recovery().Store().WaitForWrites();
}

void CopyTakenWhenTheTimerFires(benchmark::State &state)
{
    EditingWindow editing;
    editing.Type(false);
    Worst worst(state);
    for (auto _ : state) {
        worst.Time([&] { editing.window.Recovery().KeepNow(); });
        state.PauseTiming();
        editing.window.Recovery().Store().WaitForWrites();
        state.ResumeTiming();
    }
}

void WriteOnTheStoreThread(benchmark::State &state)
{
    const Protocol profile = EveryPartOn();
    const QString path =
        QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("recoverybench.recovery"));
    for (auto _ : state) {
        const RecoveryRecord record =
            RecoveryRecord::FromProfile(profile, QDateTime::currentDateTimeUtc());
        Platform::DurableFile::write(path, record.ToBytes());
    }
    QFile::remove(path);
}

} // namespace

#define RECOVERY_BENCHMARK(name) \
    BENCHMARK(name) \
        ->Repetitions(Repetitions) \
        ->ComputeStatistics("max", Maximum) \
        ->ReportAggregatesOnly(true) \
        ->UseRealTime() \
        ->Unit(benchmark::kMillisecond)

RECOVERY_BENCHMARK(KeystrokeWithRecovery);
// Each copy is written before the next is taken: a fixed count, as the paused writes would
// otherwise make the count of copies that fill the measured time.
RECOVERY_BENCHMARK(CopyTakenWhenTheTimerFires)->Iterations(200);
RECOVERY_BENCHMARK(WriteOnTheStoreThread);

int main(int argc, char **argv)
{
    return RunBenchmarksAtHome(argc, argv, QStringLiteral("recoverybench-XXXXXX"));
}
