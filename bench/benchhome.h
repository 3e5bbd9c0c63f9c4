#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// The main of a benchmark that drives the program's window: HOME and the XDG folders in a new
// folder below the working folder (not in a RAM-backed temporary folder: syncs cost what they
// do), offscreen, the resources in.
inline int RunBenchmarksAtHome(int argc, char **argv, const QString &folderPattern)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home(QDir::current().filePath(folderPattern));
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A debug line per write would be timed with it.
    qputenv("QT_LOGGING_RULES", "dalmix.*.debug=false");
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    QApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
