// Times the editor's data list refill after a part is removed or added back, on a profile with
// every optional part on (19 rows). Each benchmark runs in repetitions and reports its median.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "editor/widgetmarkeredit.h"
#include "everypartprofile.h"

namespace {

constexpr int Repetitions = 10;

// Undo and redo of one removal: each step refills the list, as the remove button does.
void RefillAfterRemoveAndUndo(benchmark::State &state)
{
    WidgetMarkerEdit editor;
    editor.SetProtocol(EveryPartOn());
    editor.UpdateDataList(false);
    editor.SelectMarker(MarkerResult);
    editor.ChangeData(0, FieldMarkerType, MarkerMotion);
    for (auto _ : state) {
        editor.Undo();
        editor.Redo();
    }
    state.SetItemsProcessed(2 * state.iterations());
}

} // namespace

BENCHMARK(RefillAfterRemoveAndUndo)
    ->Repetitions(Repetitions)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
