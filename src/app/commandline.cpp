#include "commandline.h"

#include <QCommandLineParser>

#include "model/protocol.h"

QString CommandLine::ProfileToOpen(const QCoreApplication &application)
{
    // Windows reports the version of the program file itself; elsewhere it is the build's.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(DALMIX_FILE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Describes the data frame of a weighing indicator as a display profile and sends "
           "it to an LED remote display."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("profile"),
                                 tr("The profile file (.zepdx3) to open."),
                                 QStringLiteral("[profile]"));
    parser.process(application);

    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || !Protocol::IsProfileFile(files.first()))
        return QString();
    return files.first();
}
