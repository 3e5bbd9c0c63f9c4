#include <optional>

#include <QApplication>
#include <QLoggingCategory>

#include "app/commandline.h"
#include "app/nodisplayexit.h"
#include "app/quitonsignal.h"
#include "app/windowmain.h"
#include "platform/firstwindowwithoutgl.h"
#include "platform/runningmark.h"
#include "ui/settingsstore.h"

int main(int argc, char *argv[])
{
    // Debug output only when asked for: QT_LOGGING_RULES set by the user overrides this.
    QLoggingCategory::setFilterRules(QStringLiteral("dalmix.*.debug=false"));
    // First, so that the installer sees the program for as long as its files are in use.
    Platform::markProgramRunning();
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // The command line is read before the GUI application, which cannot be made without a
    // display: --help, --version and a bad option print and end the program over ssh too.
    // The program's one store: the window hands it on to whatever keeps settings.
    SettingsStore settings;
    QString profile;
    std::optional<NoDisplayExit> noDisplayExit;
    {
        const QCoreApplication parsing(argc, argv);
        profile = CommandLine::ProfileToOpen(parsing);
        noDisplayExit.emplace(CommandLine::NoDisplayLine());
    }

    std::optional<Platform::FirstWindowWithoutGl> withoutGl(std::in_place);
    QApplication application(argc, argv);
    noDisplayExit.reset();
    // Before the window, so that a signal during its construction or teardown ends it orderly.
    const QuitOnSignal quitOnSignal;

    WindowMain window(settings, nullptr,
                      profile.isEmpty() ? WindowMain::Start::Welcome : WindowMain::Start::Editor);
    window.ShowWindow();
    // The window is made: the windows after it take the same way.
    withoutGl.reset();
    // First: a profile named on the command line opens once the question is answered.
    window.OfferRecoveryLater();
    if (!profile.isEmpty())
        window.OpenFileLater(profile);
    return application.exec();
}
