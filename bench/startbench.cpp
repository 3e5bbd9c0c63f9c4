// A start of the program with a profile named, as the user meets it: the program's own main,
// unchanged, on a real display (an X server, e.g. Xvfb), watched from outside for the first
// frame of the editor that shows the profile. Prints
//   first-paint-ms F editor-ms E
// in ms from the start of main, and quits. Each start gets new HOME and XDG folders, so every
// run is a first start.
//
//   bench_start [PROFILE]    without PROFILE, an own profile with every part on
//
// bench/startpair.sh runs two builds of it side by side (this tree and an earlier commit).
// Build without DALMIX_SANITIZE, in Release, for meaningful numbers.

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "editor/widgetmarkeredit.h"
#include "everypartprofile.h"

// The program's main, as it is built into the program.
#define main ProgramMain
#include "app/main.cpp"
#undef main

namespace {

QElapsedTimer clock_;

double Ms()
{
    return clock_.nsecsElapsed() / 1e6;
}

// Notes the window's first frame and the editor's first frame with the profile in it.
class FrameWatch : public QObject
{
public:
    QString profilePath;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (m_done || event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (!widget->window()->inherits("WindowMain"))
            return false;
        if (m_firstPaintMs < 0)
            m_firstPaintMs = Ms();
        auto *editor = widget->window()->findChild<WidgetMarkerEdit *>();
        if (!editor || !editor->isVisible() || editor->protocol.filePath != profilePath
            || (widget != editor && !editor->isAncestorOf(widget)))
            return false;
        m_done = true;
        std::printf("first-paint-ms %.2f editor-ms %.2f\n", m_firstPaintMs, Ms());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }

private:
    bool m_done = false;
    double m_firstPaintMs = -1;
};

FrameWatch watch;

// The program makes a core application to read its command line first: the watch goes on the
// GUI one.
void HookApplication()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->installEventFilter(&watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(HookApplication)

int main(int argc, char **argv)
{
    clock_.start();
    Q_INIT_RESOURCE(model_protocols);
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    QByteArray profile = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    if (profile.isEmpty()) {
        const QString path = home.filePath(QStringLiteral("every part.zepdx3"));
        if (!EveryPartOn().Save(path, nullptr))
            return 2;
        profile = QFile::encodeName(path);
    }
    watch.profilePath = QFileInfo(QFile::decodeName(profile)).absoluteFilePath();
    profile = QFile::encodeName(watch.profilePath);
    char *arguments[] = {argv[0], profile.data(), nullptr};
    int count = 2;
    return ProgramMain(count, arguments);
}
