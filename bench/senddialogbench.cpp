// Times what opening the send dialog holds the GUI thread before the first frame that shows it,
// against the frame of 16.7 ms: the dialog built (the form, the card list, the recent
// connections, the serial scan started) and handed to the overlay, then the event that paints
// it first (polish, layout, paint). The machine's network cards are listed as the program lists
// them; the serial list is empty, as on a machine with no port at all; three recent
// connections are stored. Each benchmark runs in repetitions and reports its median and its
// maximum; the parts are the counters build_ms, show_ms and paint_ms.

#include <algorithm>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include "benchhome.h"
#include "communication/recentconnections.h"
#include "dialogs/dialogsendprotocol.h"
#include "support/overlayhost.h"
#include "ui/overlaycomponent.h"
#include "ui/widgetoverlay.h"

namespace {

constexpr int Repetitions = 10;

// Notes the first paint of one widget.
class PaintSeen : public QObject
{
public:
    explicit PaintSeen(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_widget;
};

ConnectionListers NoPortAtAll()
{
    ConnectionListers listers = ConnectionListers::System();
    listers.probing.list = [] { return QList<SerialPortCandidate>(); };
    return listers;
}

void StoreRecentConnections()
{
    QFile::remove(RecentConnectionsFilePath());
    for (int i = 0; i < 3; ++i) {
        ConnectionData connection;
        connection.address = QHostAddress(QStringLiteral("127.0.0.%1").arg(i + 1));
        SaveRecentConnection(connection);
    }
}

double Maximum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

double Ms(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

void OpenSendDialog(benchmark::State &state)
{
    StoreRecentConnections();
    const ConnectionListers listers = NoPortAtAll();
    OverlayHost host(QSize(1000, 700));
    host.show();
    QCoreApplication::processEvents();
    double build = 0;
    double show = 0;
    double paint = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto *dialog = new DialogSendProtocol(&host, listers);
        const qint64 built = timer.nsecsElapsed();
        const PaintSeen seen(dialog);
        OverlayComponent::Show(&host, dialog, true, QStringLiteral("Send protocol"));
        const qint64 shown = timer.nsecsElapsed() - built;
        // The event that paints the dialog first, with its polish and layout.
        qint64 painting = 0;
        for (int round = 0; round < 1000 && !seen.painted; ++round) {
            QElapsedTimer slice;
            slice.start();
            QCoreApplication::processEvents();
            painting = slice.nsecsElapsed();
        }
        state.SetIterationTime(double(built + shown + painting) / 1e9);
        build += Ms(built);
        show += Ms(shown);
        paint += Ms(painting);

        state.PauseTiming();
        dialog->Negative();
        while (host.Overlay()->IsAnimating() || host.Overlay()->isVisible())
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    const double iterations = double(state.iterations());
    state.counters["build_ms"] = build / iterations;
    state.counters["show_ms"] = show / iterations;
    state.counters["paint_ms"] = paint / iterations;
}

} // namespace

BENCHMARK(OpenSendDialog)
    ->Iterations(20)
    ->Repetitions(Repetitions)
    ->ComputeStatistics("max", Maximum)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksAtHome(argc, argv, QStringLiteral("senddialogbench-XXXXXX"));
}
