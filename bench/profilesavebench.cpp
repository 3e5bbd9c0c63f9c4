// Times writing a profile file's bytes (document, scrambling, container; the disk left out) for
// one built-in profile saved as a profile based on it and the same profile saved as an own
// profile, and the parse of the built-in base alone. Batches of each alternate, so that the machine's load weighs on both alike; the
// median time of a save and the ratio of the medians are printed.
//
//   bench_profilesave [--repeat N] [--batch N] [--profile NAME]
//
// Build without DALMIX_SANITIZE, in Release, for meaningful numbers.

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVector>

#include "model/devicetype.h"
#include "model/predefinedprofiles.h"
#include "model/protocol.h"

static void InitResources()
{
    Q_INIT_RESOURCE(model_protocols);
}

namespace {

double Median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Microseconds per parse of the built-in base over one batch: what a based-on save paid before
// each base was kept after its first parse.
double TimeBaseParse(int row, int batch)
{
    const QString path = PredefinedProfiles::At(row).second;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < batch; ++i) {
        Protocol base(DeviceType::Unset, false);
        base.LoadPredefined(path, row, nullptr);
    }
    return timer.nsecsElapsed() / 1e3 / batch;
}

// Microseconds per save over one batch.
double TimeBatch(const Protocol &profile, int batch)
{
    QElapsedTimer timer;
    timer.start();
    qsizetype bytes = 0;
    for (int i = 0; i < batch; ++i)
        bytes += profile.ToContainer(nullptr).size();
    const double us = timer.nsecsElapsed() / 1e3 / batch;
    if (bytes == 0)
        std::printf("nothing was written\n");
    return us;
}

QString Option(const QStringList &arguments, const QString &name, const QString &fallback)
{
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    InitResources();
    const QStringList arguments = QCoreApplication::arguments();
    const int repeat = qMax(1, Option(arguments, QStringLiteral("--repeat"), "21").toInt());
    const int batch = qMax(1, Option(arguments, QStringLiteral("--batch"), "200").toInt());
    const QString name = Option(arguments, QStringLiteral("--profile"), QStringLiteral("Radwag"));
    const int row = PredefinedProfiles::IndexOf(name);
    Protocol based(DeviceType::Unset, false);
    if (row < 0 || !based.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr)) {
        std::printf("no built-in profile \"%s\"\n", qPrintable(name));
        return 1;
    }
    // What a user's edits change most: the name, a status text, the link.
    based.commonData.name = QStringLiteral("Weighbridge 2");
    based.commonData.brightness = 7;
    Protocol own = based;
    own.commonData.profileIndex = -1;
    own.ownProtocol = true;

    // Warm-up: the first save of each kind pays for what is built once.
    TimeBatch(based, batch);
    TimeBatch(own, batch);
    QVector<double> basedUs;
    QVector<double> ownUs;
    QVector<double> parseUs;
    for (int i = 0; i < repeat; ++i) {
        basedUs.append(TimeBatch(based, batch));
        ownUs.append(TimeBatch(own, batch));
        parseUs.append(TimeBaseParse(row, batch));
    }
    const double ratio = Median(basedUs) / Median(ownUs);
    std::printf("profile \"%s\", %d alternating batches of %d saves\n", qPrintable(name), repeat,
                batch);
    std::printf("based-on save: median %.1f us (%d bytes)\n", Median(basedUs),
                int(based.ToContainer(nullptr).size()));
    std::printf("own save:      median %.1f us (%d bytes)\n", Median(ownUs),
                int(own.ToContainer(nullptr).size()));
    std::printf("base parse:    median %.1f us (once per run now)\n", Median(parseUs));
    std::printf("ratio based-on / own: %.3fx (goal <= 1.10x) %s\n", ratio,
                ratio <= 1.10 ? "met" : "MISSED");
    return 0;
}
