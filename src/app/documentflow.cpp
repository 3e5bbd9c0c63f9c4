#include "app/documentflow.h"

#include <utility>

#include <QCoreApplication>
#include <QFileInfo>

#include "app/logging.h"
#include "app/saveasproposal.h"
#include "app/unsavedchanges.h"
#include "app/windowtext.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialognewprotocol.h"
#include "dialogs/dialogprogress.h"
#include "dialogs/dialogquestion.h"
#include "editor/editorvalues.h"
#include "editor/widgetmarkeredit.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "ui/localefilemodel.h"
#include "ui/overlaycomponent.h"
#include "ui/settingsstore.h"
#include "ui/widgetoverlay.h"

DocumentFlow::DocumentFlow(QWidget *host, WidgetMarkerEdit &editor, UnsavedChanges &unsaved,
                           DocumentController &jobs, SettingsStore &settings,
                           const ConnectionListers &listers)
    : QObject(host)
    , m_host(host)
    , m_editor(editor)
    , m_unsaved(unsaved)
    , m_jobs(jobs)
    , m_settings(settings)
    , m_listers(listers)
{
    connect(&m_jobs, &DocumentController::JobStarting, this, &DocumentFlow::onJobStarting);
    connect(&m_jobs, &DocumentController::JobFinished, this, &DocumentFlow::onJobFinished);
    connect(&m_jobs, &DocumentController::ProgressChanged, this, &DocumentFlow::onProgress);
}

int DocumentFlow::ShowModal(WidgetOverlayContent *content, bool closable, const QString &title)
{
    return m_jobs.ShowModal(m_host, content, closable, title);
}

// Unsaved changes

bool DocumentFlow::HasUnsavedChanges()
{
    m_editor.EndTextMacro();
    return m_unsaved.IsUnsaved();
}

bool DocumentFlow::AskSaveChanges(const QString &question, const QString &saveText,
                                  const QString &discardText)
{
    if (!HasUnsavedChanges())
        return true;
    auto *dialog = new DialogQuestion(m_host, question, saveText, DialogQuestion::IconQuestion,
                                      discardText,
                                      QCoreApplication::translate("WindowMain", "Cancel"));
    // Discarding takes the explicit answer; the close button keeps the work, as Cancel does.
    dialog->SetCloseButtonState(WidgetOverlayContent::DialogNeutral);
    switch (ShowModal(dialog, true, QCoreApplication::translate("WindowMain", "Unsaved changes"))) {
    case WidgetOverlayContent::DialogPositive:
        return SaveProfile();
    case WidgetOverlayContent::DialogNegative:
        return true;
    default:
        return false;
    }
}

bool DocumentFlow::AskToLoad()
{
    return AskSaveChanges(
        QCoreApplication::translate("WindowMain", "There are some unsaved changes.\n"
                                                  "Are you sure to load profile without saving?"),
        QCoreApplication::translate("WindowMain", "Save and load"),
        QCoreApplication::translate("WindowMain", "Load without saving"));
}

bool DocumentFlow::AskToClose()
{
    return AskSaveChanges(QCoreApplication::translate(
                              "WindowMain", "There are some unsaved changes.\n"
                                            "Are you sure to close application without saving?"),
                          QCoreApplication::translate("WindowMain", "Save and exit"),
                          QCoreApplication::translate("WindowMain", "Exit without saving"));
}

// New profiles: an own profile of a device type, or a built-in one

void DocumentFlow::New()
{
    if (AskSaveChanges(QCoreApplication::translate(
                           "WindowMain", "There are some unsaved changes.\n"
                                         "Are you sure to create new profile without saving?"),
                       QCoreApplication::translate("WindowMain", "Save and create"),
                       QCoreApplication::translate("WindowMain", "Create without saving")))
        NewProfile(UnsavedQuestion::Asked);
}

void DocumentFlow::NewProfile(UnsavedQuestion question)
{
    QPointer<DialogNewProtocol> dialog = new DialogNewProtocol(m_host);
    dialog->SetConnectionListers(m_listers);
    dialog->SetSettingsStore(m_settings);
    connect(dialog, &DialogNewProtocol::LoadClicked, this,
            [this, question](DialogNewProtocol *chooser) { OpenFromChooser(chooser, question); });
    const int state =
        ShowModal(dialog, true, QCoreApplication::translate("WindowMain", "New profile"));
    if (dialog && state == WidgetOverlayContent::DialogPositive)
        TakeChoice(*dialog);
}

void DocumentFlow::TakeChoice(const DialogNewProtocol &chooser)
{
    switch (chooser.Choice()) {
    case DialogNewProtocol::ChoiceOwnProfile: {
        const DeviceType type = DeviceTypes::At(chooser.SelectedRow());
        emit ProfileChosen(NewOwnProfile(type.deviceClass, type.trafficLights));
        break;
    }
    case DialogNewProtocol::ChoicePredefined:
        LoadPredefinedProfile(chooser.SelectedRow());
        break;
    default:
        // Loaded from the chooser: chosen already.
        break;
    }
}

bool DocumentFlow::LoadPredefinedProfile(int row)
{
    const PredefinedProfiles::Entry entry = PredefinedProfiles::At(row);
    if (entry.first.isEmpty() || entry.second.isEmpty()) {
        qCWarning(lcApp) << "No built-in profile in row" << row;
        return false;
    }
    Protocol profile(DeviceType::Unset, false);
    if (!profile.LoadPredefined(entry.second, row, nullptr)) {
        qCWarning(lcApp) << "Cannot load the built-in profile" << entry.first;
        return false;
    }
    if (!AskDeviceType(profile))
        return false;
    emit ProfileChosen(std::move(profile));
    return true;
}

bool DocumentFlow::AskDeviceType(Protocol &profile)
{
    QPointer<DialogDevicePick> pick = new DialogDevicePick(m_host);
    pick->SetExcludedClasses({DeviceType::TrafficLightUnit}); // no choice here
    // Asked from the welcome page, which the editor replaces at once.
    if (!m_editor.isVisibleTo(m_host))
        pick->SetAnimateOnClose(false);
    if (ShowModal(pick, false, QCoreApplication::translate("WindowMain", "Choose device type"))
            != WidgetOverlayContent::DialogPositive
        || !pick)
        return false;
    profile.commonData.deviceType = pick->SelectedDeviceClass();
    profile.commonData.trafficLights = pick->SelectedTrafficLights();
    return true;
}

// Opening and loading

void DocumentFlow::Open()
{
    if (AskToLoad())
        OpenProfile(UnsavedQuestion::Asked);
}

bool DocumentFlow::OpenProfile(UnsavedQuestion question)
{
    QFileDialog dialog(
        m_host, QCoreApplication::translate("WindowMain", "Load profile"), m_settings.LastPath(),
        QCoreApplication::translate("WindowMain", "Dalmix2 and Dalmix3 files (*.dx2 *.zepdx3)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(m_fileDialogOptions);
    dialog.setProxyModel(new LocaleFileModel(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return OpenFile(dialog.selectedFiles().constFirst(), question);
}

void DocumentFlow::OpenFromChooser(DialogNewProtocol *chooser, UnsavedQuestion question)
{
    if (m_jobs.IsJobRunning())
        return;
    const QPointer<DialogNewProtocol> guard = chooser;
    if (OpenProfile(question) && guard)
        guard->Positive();
}

int DocumentFlow::LoadProfile(const QString &path, UnsavedQuestion question)
{
    // Not over the job's progress, and not a question that the load would then refuse.
    if (m_jobs.IsJobRunning())
        return 0;
    if (question == UnsavedQuestion::Ask && !AskToLoad())
        return 0;
    return m_jobs.Load(path);
}

bool DocumentFlow::OpenFirst(const QStringList &paths)
{
    if (paths.isEmpty() || m_jobs.IsJobRunning() || !AskToLoad())
        return false;
    for (const QString &path : paths) {
        if (OpenFile(path, UnsavedQuestion::Asked))
            return true;
    }
    return false;
}

bool DocumentFlow::HandleLoadResult(int result)
{
    if (result == -1) {
        emit Toast(QCoreApplication::translate("WindowMain", "Unable to load file."), ToastWarning);
        return false;
    }
    if (result != 1)
        return false;

    Protocol profile = m_jobs.TakeLoadedProfile();
    // A based-on profile keeps the type stored with it, or goes without one as older files do.
    if (profile.ownProtocol && profile.commonData.deviceType == DeviceType::Unset) {
        if (!AskDeviceType(profile))
            return false;
    }
    emit Toast(QCoreApplication::translate("WindowMain", "File loaded succesfully."), ToastSuccess);
    emit ProfileChosen(std::move(profile));
    return true;
}

void DocumentFlow::onJobStarting(DocumentController::Job job)
{
    const QString title = job == DocumentController::LoadJob
                              ? QCoreApplication::translate("WindowMain", "Loading profile")
                              : QCoreApplication::translate("WindowMain", "Saving composition");
    m_progress =
        new DialogProgress(m_host, QCoreApplication::translate("WindowMain", "Please wait..."));
    OverlayComponent::Show(m_host, m_progress, false, title, false);
    OverlayComponent::Wait(m_host);
}

void DocumentFlow::onJobFinished()
{
    if (m_progress)
        m_progress->Positive();
}

void DocumentFlow::onProgress(double value)
{
    const OverlayComponent *host = OverlayComponent::FindHost(m_host);
    WidgetOverlay *overlay = host ? host->Overlay() : nullptr;
    if (!overlay)
        return;
    // Reports that come after the progress dialog was replaced are dropped.
    if (auto *progress = qobject_cast<DialogProgress *>(overlay->Content()))
        progress->SetProgress(value);
}

// Saving: Save, Save As with its proposal, the question about replacing a file, and the save
// itself with its message

bool DocumentFlow::SaveProfile()
{
    const QString path = m_editor.protocol.filePath;
    if (!path.isEmpty())
        return (!m_maySaveOnto || m_maySaveOnto(path)) && SaveProfileToFile(path);
    return SaveProfileAs();
}

bool DocumentFlow::SaveProfileAs()
{
    const Protocol &profile = m_editor.protocol;
    const QString start =
        SaveAsProposal::Start(profile.filePath, m_settings.LastPath(),
                              profile.GetValue(FieldName, MarkerNone, 0).toString(),
                              QCoreApplication::translate("WindowMain", "profile"));
    QFileDialog dialog(m_host, QStringLiteral("Save as"), start,
                       QCoreApplication::translate("WindowMain", "Dalmix3 file (*.zepdx3)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(m_fileDialogOptions);
    dialog.setProxyModel(new LocaleFileModel(&dialog));
    // Qt's own dialog adds no suffix: the overwrite question is then about the final name.
    dialog.setDefaultSuffix(Protocol::FileSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    const QString path = SaveAsProposal::Completed(chosen);
    // The dialog asked about the name chosen, not about the one completed.
    if (path != chosen && QFileInfo::exists(path) && !AskReplaceFile(path))
        return false;
    m_settings.SetLastPathFromFile(path);
    const bool saved = SaveProfileToFile(path);
    if (saved)
        m_editor.protocol.filePath = path;
    return saved;
}

bool DocumentFlow::AskReplaceFile(const QString &path)
{
    auto *question = new DialogQuestion(
        m_host,
        QCoreApplication::translate("WindowMain", "%1 already exists.\nDo you want to replace it?"),
        QCoreApplication::translate("WindowMain", "Replace"), DialogQuestion::IconWarning,
        QCoreApplication::translate("WindowMain", "Cancel"));
    question->SetMessageName(QFileInfo(path).fileName());
    return ShowModal(question, true, QCoreApplication::translate("WindowMain", "Save as"))
           == WidgetOverlayContent::DialogPositive;
}

bool DocumentFlow::SaveProfileToFile(const QString &path)
{
    if (m_jobs.IsJobRunning())
        return false;
    const QSet<QString> errors = Protocol(m_editor.protocol).Validate();
    if (!errors.isEmpty()) {
        auto *question =
            new DialogQuestion(m_host, WindowErrorsText(errors),
                               QCoreApplication::translate("WindowMain", "Save anyway"),
                               DialogQuestion::IconWarning,
                               QCoreApplication::translate("WindowMain", "Cancel"));
        if (ShowModal(question, true, QCoreApplication::translate("WindowMain", "Protocol error"))
            != WidgetOverlayContent::DialogPositive)
            return false;
    }

    const bool saved = m_jobs.Save(path, m_editor.protocol);
    if (saved) {
        m_editor.ClearUndo();
        m_unsaved.SetSaved();
        emit Toast(QCoreApplication::translate("WindowMain", "Profile saved succesfully"),
                   ToastSuccess);
    } else {
        emit Toast(QCoreApplication::translate("WindowMain", "Profile saving failed"),
                   ToastWarning);
    }
    return saved;
}
