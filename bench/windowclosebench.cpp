// Times what the program still does once its window is asked to close: the close itself, the
// window's clean-up and the layouts it stores, with the settings in a folder on disk (each
// write of the store syncs it). Each benchmark runs in repetitions and reports its median.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "benchhome.h"
#include "benchsettings.h"

#include "app/windowmain.h"

namespace {

constexpr int Repetitions = 10;

// The idle welcome page closed; with a moved window its layout is stored anew each time.
void CloseWelcomePage(benchmark::State &state)
{
    const bool moved = state.range(0) != 0;
    int shift = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto *window = new WindowMain(BenchSettings());
        window->show();
        QCoreApplication::processEvents();
        if (moved) {
            window->move(window->pos() + QPoint(shift, 0));
            shift = -shift;
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
        window->close();
        delete window;
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(CloseWelcomePage)
    ->ArgName("moved")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksAtHome(argc, argv, QStringLiteral("closebench-XXXXXX"));
}
