#include "commandline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <QCommandLineParser>

#include "model/protocol.h"

namespace {

// Qt's own texts of the parser, translated in the program's files: no Qt translations are
// shipped beside it.
[[maybe_unused]] const char *const ParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

// An option that QGuiApplication or QApplication takes from the arguments; value is the name
// of its value, empty for a switch.
struct QtOption
{
    const char *name;
    const char *value;
    const char *description;
};

const QtOption QtOptions[] = {
    {"platform", "platformName[:options]",
     QT_TRANSLATE_NOOP("CommandLine", "The Qt platform plugin that shows the window.")},
    {"platformpluginpath", "path",
     QT_TRANSLATE_NOOP("CommandLine", "A folder in which to look for platform plugins.")},
    {"platformtheme", "theme", QT_TRANSLATE_NOOP("CommandLine", "The Qt platform theme.")},
    {"plugin", "plugin", QT_TRANSLATE_NOOP("CommandLine", "An additional Qt plugin to load.")},
    {"qwindowgeometry", "geometry",
     QT_TRANSLATE_NOOP("CommandLine", "The window's size and place, as WIDTHxHEIGHT+X+Y.")},
    {"qwindowicon", "icon", QT_TRANSLATE_NOOP("CommandLine", "The window's icon.")},
    {"qwindowtitle", "title", QT_TRANSLATE_NOOP("CommandLine", "The window's title.")},
    {"reverse", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Lays the window out right to left.")},
    {"session", "session",
     QT_TRANSLATE_NOOP("CommandLine", "The session to restore, given by the session manager.")},
    {"style", "style", QT_TRANSLATE_NOOP("CommandLine", "The widget style (Fusion, ...).")},
    {"stylesheet", "file", QT_TRANSLATE_NOOP("CommandLine", "A Qt style sheet file to apply.")},
    {"widgetcount", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Prints the number of widgets left at the end.")},
    {"nograb", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Never grabs the mouse or the keyboard.")},
    {"dograb", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Grabs the mouse and the keyboard as asked, in a debugger "
                                      "too.")},
    {"display", "display", QT_TRANSLATE_NOOP("CommandLine", "The X display to open (X11).")},
    {"geometry", "geometry",
     QT_TRANSLATE_NOOP("CommandLine", "The window's size and place, as -qwindowgeometry (X11).")},
    {"name", "name",
     QT_TRANSLATE_NOOP("CommandLine", "The application name given to the window system (X11).")},
    {"title", "title", QT_TRANSLATE_NOOP("CommandLine", "The window's title (X11).")},
    {"visual", "id", QT_TRANSLATE_NOOP("CommandLine", "The X visual to use (X11).")},
};

// The options and the argument; their descriptions are translated as they are added. Qt's
// options are shown by --help-all only.
void Describe(QCommandLineParser &parser, bool showQtOptions)
{
    // -platform is one option, not the letters p, l, a, ... as Qt programs take it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(CommandLine::tr(
        "Describes the data frame of a weighing indicator as a display profile and sends "
        "it to an LED remote display."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), CommandLine::tr(qt.description),
                                  qt.value ? QString::fromLatin1(qt.value) : QString());
        if (!showQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("profile"),
                                 CommandLine::tr("The profile file (.zepdx3) to open."),
                                 QStringLiteral("[profile]"));
}

// Writes text whole to stream, or ends the program with status 1 and the reason: a script
// that sends the output to a full disk learns it has nothing.
[[maybe_unused]] void Print(const QString &text, FILE *stream)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream)
                             == size_t(bytes.size())
                         && std::fflush(stream) == 0;
    if (written)
        return;
    const QString line =
        QCoreApplication::applicationName() + QStringLiteral(": ")
        + CommandLine::tr("Cannot write the output: %1").arg(qt_error_string(errno))
        + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

[[maybe_unused, noreturn]] void PrintAndEnd(const QCommandLineParser &parsed)
{
    const QString program = QCoreApplication::applicationName();
    if (!parsed.errorText().isEmpty()) {
        Print(program + QStringLiteral(": ") + parsed.errorText() + QLatin1Char('\n'), stderr);
        std::exit(EXIT_FAILURE);
    }
    if (parsed.isSet(QStringLiteral("version"))) {
        Print(program + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                  + QLatin1Char('\n'),
              stdout);
    } else {
        QCommandLineParser printing;
        Describe(printing, parsed.isSet(QStringLiteral("help-all")));
        Print(printing.helpText(), stdout);
    }
    std::exit(EXIT_SUCCESS);
}

} // namespace

QString CommandLine::ProfileToOpen(const QCoreApplication &application)
{
    // Windows reports the version of the program file itself; elsewhere it is the build's.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(DALMIX_FILE_VERSION));

    QCommandLineParser parser;
    Describe(parser, false);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (!parsed || parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))
        || parser.isSet(QStringLiteral("help-all"))) {
#ifdef Q_OS_WIN
        // Started without a console, Qt shows the text in a message box: the only place seen.
        QCommandLineParser printing;
        Describe(printing, parser.isSet(QStringLiteral("help-all")));
        printing.process(application);
#else
        Q_UNUSED(application)
        PrintAndEnd(parser);
#endif
    }

    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || !Protocol::IsProfileFile(files.first()))
        return QString();
    return files.first();
}

QString CommandLine::NoDisplayLine()
{
    return QCoreApplication::applicationName() + QStringLiteral(": ")
           + tr("No display to open the window on; --help tells what runs without one.");
}
