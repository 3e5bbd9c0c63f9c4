#include "app/documentcontroller.h"

#include <utility>

#include <QFuture>
#include <QFutureWatcher>
#include <QScopeGuard>

#include "app/logging.h"
#include "communication/backgroundpool.h"
#include "model/progressemiter.h"
#include "ui/eventwait.h"
#include "ui/overlaycomponent.h"
#include "ui/settingsstore.h"

DocumentController::DocumentController(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{}

int DocumentController::ShowModal(QWidget *from, WidgetOverlayContent *content, bool closable,
                                  const QString &title)
{
    ++m_waits;
    const auto done = qScopeGuard([this] { --m_waits; });
    return ShowOverlayModal(from, content, closable, title);
}

template<typename T>
bool DocumentController::WaitForWorker(QFuture<T> future)
{
    QFutureWatcher<T> watcher;
    EventWait wait;
    wait.WakeOn(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(future);
    if (wait.Until([&future] { return future.isFinished(); }))
        return true;
    m_hurry = true;
    future.waitForFinished();
    return false;
}

template<typename T, typename Start>
T DocumentController::Run(Job job, Start start)
{
    m_jobRunning = true;
    m_ended = false;
    m_hurry = false;
    emit JobStarting(job);
    QFuture<T> future = start();
    if (!WaitForWorker(future))
        m_ended = true;
    emit JobFinished(job);
    m_jobRunning = false;
    return future.result();
}

int DocumentController::Load(const QString &path)
{
    if (m_jobRunning)
        return 0;
    const LoadedProfile loaded = Run<LoadedProfile>(LoadJob, [this, path] {
        return BackgroundPool::Run([this, path] { return LoadFile(path); });
    });
    // Nobody is left to see it: the profile stays unread, as the store's folder.
    if (m_ended)
        return 0;
    if (loaded.result == 1) {
        m_loadedProfile = loaded.profile;
        // Here, not on the worker: the store belongs to the GUI thread.
        m_settings.SetLastPathFromFile(path);
    }
    return loaded.result;
}

Protocol DocumentController::TakeLoadedProfile()
{
    return std::exchange(m_loadedProfile, Protocol(DeviceType::Unset, false));
}

bool DocumentController::Save(const QString &path, const Protocol &profile)
{
    if (m_jobRunning)
        return false;
    return Run<bool>(SaveJob, [this, path, &profile] {
        return BackgroundPool::Run([this, path, copy = profile] { return SaveFile(path, copy); });
    });
}

DocumentController::LoadedProfile DocumentController::LoadFile(const QString &path)
{
    LoadedProfile loaded;
    if (path.isNull())
        return loaded;
    ProgressEmiter progress(&m_hurry);
    connect(&progress, &ProgressEmiter::ProgressUpdate, this, &DocumentController::ProgressChanged);
    if (!loaded.profile.Load(path, &progress)) {
        qCWarning(lcApp) << "Cannot load the profile" << path;
        loaded.result = -1;
        return loaded;
    }
    // Last: whoever watches the log may take the load as done here.
    qCDebug(lcApp) << "Profile loaded from" << path;
    loaded.result = 1;
    return loaded;
}

bool DocumentController::SaveFile(const QString &path, Protocol profile)
{
    ProgressEmiter progress(&m_hurry);
    connect(&progress, &ProgressEmiter::ProgressUpdate, this, &DocumentController::ProgressChanged);
    return profile.Save(path, &progress);
}
