#include "commandline.h"

#include <QCommandLineParser>

#include "model/protocol.h"
#include "ui/languagestate.h"
#include "ui/settingsstore.h"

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

// The options and the argument; their descriptions are translated as they are added.
void Describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(CommandLine::tr(
        "Describes the data frame of a weighing indicator as a display profile and sends "
        "it to an LED remote display."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("profile"),
                                 CommandLine::tr("The profile file (.zepdx3) to open."),
                                 QStringLiteral("[profile]"));
}

} // namespace

QString CommandLine::ProfileToOpen(const QCoreApplication &application, const SettingsStore &store)
{
    // Windows reports the version of the program file itself; elsewhere it is the build's.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(DALMIX_FILE_VERSION));

    QCommandLineParser parser;
    Describe(parser);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (!parsed || parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))
        || parser.isSet(QStringLiteral("help-all"))) {
        InstallStoredLanguage(store);
        QCommandLineParser printing;
        Describe(printing);
        printing.process(application); // prints and ends the program
    }

    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || !Protocol::IsProfileFile(files.first()))
        return QString();
    return files.first();
}

QString CommandLine::NoDisplayLine(const SettingsStore &store)
{
    InstallStoredLanguage(store);
    return QCoreApplication::applicationName() + QStringLiteral(": ")
           + tr("No display to open the window on; --help tells what runs without one.");
}

void CommandLine::InstallStoredLanguage(const SettingsStore &store)
{
    const int stored = store.Value(SettingsKey::AppLanguage).toInt();
    // English needs no file: the texts are written in it.
    if (stored == LanguageEnglish)
        return;
    LanguageState &state = LanguageState::Instance();
    state.language = stored;
    state.InstallTranslator();
}
