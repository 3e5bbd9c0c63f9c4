#pragma once

#include <functional>

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include "app/documentcontroller.h"
#include "model/protocol.h"
#include "ui/toasticon.h"

struct ConnectionListers;
class DialogNewProtocol;
class DialogProgress;
class SettingsStore;
class UnsavedChanges;
class WidgetMarkerEdit;
class WidgetOverlayContent;

// The window's document as its user meets it: a new profile, a profile opened, saved or saved
// under another name, and the question about unsaved changes before any of them drops the
// editor's work. Its dialogs open in the host's overlay and count as the jobs' waits; a profile
// that is to be shown goes out by ProfileChosen, the messages by Toast.
class DocumentFlow : public QObject
{
    Q_OBJECT

public:
    // host shows the dialogs; editor holds the profile, whose unsaved state is unsaved; jobs
    // runs the loads and saves; settings keeps the last folder and is handed to the new-profile
    // dialog with listers. All of them outlive the flow.
    DocumentFlow(QWidget *host, WidgetMarkerEdit &editor, UnsavedChanges &unsaved,
                 DocumentController &jobs, SettingsStore &settings,
                 const ConnectionListers &listers);

    // Options of the open and save dialogs; tests ask for Qt's own dialog.
    void SetFileDialogOptions(QFileDialog::Options options) { m_fileDialogOptions = options; }
    // Asked before Save writes over the profile's own file; false keeps the file as it is.
    void SetSaveOntoCheck(std::function<bool(const QString &path)> check)
    {
        m_maySaveOnto = std::move(check);
    }

    // ShowOverlayModal on the host, counted as a wait of the jobs.
    int ShowModal(WidgetOverlayContent *content, bool closable, const QString &title);

    // Text still being typed counts: it ends as a change of its own first.
    bool HasUnsavedChanges();
    // Asks about unsaved changes (none: true at once); true when the work may be dropped,
    // saved first for the save answer.
    bool AskSaveChanges(const QString &question, const QString &saveText,
                        const QString &discardText);
    // AskSaveChanges as before a load, and before the program closes.
    bool AskToLoad();
    bool AskToClose();

    // Whether a load still asks about unsaved changes, or the command that leads to it has.
    enum class UnsavedQuestion { Ask, Asked };

    // File > New: the question about unsaved changes, then the choice of a new profile.
    void New();
    // The chooser's own loads ask unless the question came before it.
    void NewProfile(UnsavedQuestion question = UnsavedQuestion::Ask);
    // What a positive answer of a new-profile chooser (the welcome page too) asks for.
    void TakeChoice(const DialogNewProtocol &chooser);
    // The built-in profile of that catalogue row, once its device type is chosen.
    bool LoadPredefinedProfile(int row);

    // File > Open: the question about unsaved changes, then the file dialog.
    void Open();
    bool OpenProfile(UnsavedQuestion question = UnsavedQuestion::Ask);
    // The Load button of a chooser: the file dialog, and the chooser answered when it loaded.
    void OpenFromChooser(DialogNewProtocol *chooser,
                         UnsavedQuestion question = UnsavedQuestion::Ask);
    // The one door of every load: the question about unsaved changes, unless the command
    // asked it already, then the controller's load (1 loaded, -1 failed, 0 refused: kept by
    // the answer, or a job runs). HandleLoadResult: what the flow makes of the result, a
    // loaded profile is chosen.
    int LoadProfile(const QString &path, UnsavedQuestion question = UnsavedQuestion::Ask);
    bool HandleLoadResult(int result);
    bool OpenFile(const QString &path, UnsavedQuestion question = UnsavedQuestion::Ask)
    {
        return HandleLoadResult(LoadProfile(path, question));
    }
    // A drop: the first of paths that loads, after one question for them all.
    bool OpenFirst(const QStringList &paths);

    bool SaveProfile();
    bool SaveProfileAs();
    bool SaveProfileToFile(const QString &path);

signals:
    // A profile whose device type is settled is to go to the editor.
    void ProfileChosen(Protocol profile);
    void Toast(const QString &message, ToastIcon icon);

private:
    void onJobStarting(DocumentController::Job job);
    void onJobFinished();
    void onProgress(double value);
    // The device type of a profile that has none; false when the question is refused.
    bool AskDeviceType(Protocol &profile);
    // Whether the file at path that the save dialog did not ask about may be replaced.
    bool AskReplaceFile(const QString &path);

    QWidget *m_host;
    WidgetMarkerEdit &m_editor;
    UnsavedChanges &m_unsaved;
    DocumentController &m_jobs;
    SettingsStore &m_settings;
    const ConnectionListers &m_listers;
    QPointer<DialogProgress> m_progress;
    QFileDialog::Options m_fileDialogOptions;
    std::function<bool(const QString &path)> m_maySaveOnto;
};
