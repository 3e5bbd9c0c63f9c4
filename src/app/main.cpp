#include <QApplication>

#include "app/commandline.h"
#include "app/quitonsignal.h"
#include "app/windowmain.h"
#include "platform/runningmark.h"
#include "ui/settingsstore.h"

int main(int argc, char *argv[])
{
    // First, so that the installer sees the program for as long as its files are in use.
    Platform::markProgramRunning();
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    // Before anything is shown or read from the settings: --help and --version only print.
    const QString profile = CommandLine::ProfileToOpen(application);
    // Before the window, so that a signal during its construction or teardown ends it orderly.
    const QuitOnSignal quitOnSignal;

    // The program's one store: the window hands it on to whatever keeps settings.
    SettingsStore settings;
    WindowMain window(settings, nullptr,
                      profile.isEmpty() ? WindowMain::Start::Welcome : WindowMain::Start::Editor);
    window.ShowWindow();
    // First: a profile named on the command line opens once the question is answered.
    window.OfferRecoveryLater();
    if (!profile.isEmpty())
        window.OpenFileLater(profile);
    return application.exec();
}
