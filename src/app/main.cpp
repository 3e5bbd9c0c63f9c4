#include <QApplication>

#include "app/quitonsignal.h"
#include "app/windowmain.h"
#include "platform/runningmark.h"

int main(int argc, char *argv[])
{
    // First, so that the installer sees the program for as long as its files are in use.
    Platform::markProgramRunning();
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication application(argc, argv);
    // Before the window, so that a signal during its construction or teardown ends it orderly.
    const QuitOnSignal quitOnSignal;

    WindowMain window;
    const QStringList arguments = QCoreApplication::arguments();
    window.ShowWindow();
    // First: a profile named on the command line opens once the question is answered.
    window.OfferRecoveryLater();
    // Only a profile file as the first argument; anything else is ignored silently.
    if (arguments.size() >= 2 && Protocol::IsProfileFile(arguments.at(1)))
        window.OpenFileLater(arguments.at(1));
    return application.exec();
}
