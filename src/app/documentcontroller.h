#pragma once

#include <atomic>

#include <QObject>
#include <QString>

#include "model/devicetype.h"
#include "model/protocol.h"

template<typename T>
class QFuture;
class QWidget;
class SettingsStore;
class WidgetOverlayContent;

// The main window's document jobs without its widgets: a profile is loaded or saved on the
// display link's background thread while events keep flowing, with its progress, and the
// busy state holds back a second job, drops and closing meanwhile.
class DocumentController : public QObject
{
    Q_OBJECT

public:
    enum Job { LoadJob, SaveJob };

    // What the load job hands back: the result (1 loaded, 0 no path, -1 failed) and, for 1,
    // the profile read.
    struct LoadedProfile
    {
        int result = 0;
        Protocol profile{DeviceType::Unset, false};
    };

    // A loaded file's folder becomes the store's last folder.
    explicit DocumentController(SettingsStore &settings, QObject *parent = nullptr);

    // True while a job runs or the window waits for one of its dialogs.
    bool IsBusy() const { return m_jobRunning || m_waits > 0; }
    // The one way the window and its flows show a dialog and wait for its result (NoHost when
    // from has no window): over the window of from, counted as busy until it has ended.
    int ShowModal(QWidget *from, WidgetOverlayContent *content, bool closable,
                  const QString &title);
    bool IsJobRunning() const { return m_jobRunning; }
    // The application ended its event loops while the last job ran: nothing more is shown.
    bool WasEnded() const { return m_ended; }

    // Reads path on the background thread and keeps what it read for TakeLoadedProfile;
    // returns LoadedProfile::result. One job at a time: a second is refused with 0, as if no
    // file had been named. A load the application ends its event loops during is dropped
    // with 0 too, and WasEnded() then holds.
    int Load(const QString &path);
    Protocol TakeLoadedProfile();
    // Writes to path, on the background thread, the copy of profile taken once the job's
    // progress is shown; false when it failed or another job runs.
    bool Save(const QString &path, const Protocol &profile);

    // The job bodies as the background thread runs them.
    LoadedProfile LoadFile(const QString &path);
    bool SaveFile(const QString &path, Protocol profile);

signals:
    // The job is about to start and the controller is busy already: the receiver shows the
    // job's progress and may wait for it to appear.
    void JobStarting(DocumentController::Job job);
    // The job has ended; the controller is busy until the receivers return.
    void JobFinished(DocumentController::Job job);
    // The running job's progress, 0 to 1, on the GUI thread.
    void ProgressChanged(double fraction);

private:
    // One job: busy from JobStarting to JobFinished; start queues the work once the
    // receivers of JobStarting have returned, and the GUI handles events until it has ended.
    template<typename T, typename Start>
    T Run(Job job, Start start);
    // Until future has finished, with the GUI handling events; when the application ends
    // them meanwhile, the worker is hurried and waited for (it still uses us), and false.
    template<typename T>
    bool WaitForWorker(QFuture<T> future);

    SettingsStore &m_settings;
    Protocol m_loadedProfile{DeviceType::Unset, false};
    bool m_jobRunning = false;
    bool m_ended = false;
    // Read by the worker's progress: no pauses for a bar once the application is ending.
    std::atomic_bool m_hurry{false};
    int m_waits = 0;
};
