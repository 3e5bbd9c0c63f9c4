// The main window's saving: Save, Save As with its proposal, the question about replacing a
// file, and the save itself with its toast.

#include "ui_windowmain.h"
#include "windowmain.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/recoveryflow.h"
#include "app/saveasproposal.h"
#include "app/unsavedchanges.h"
#include "dialogs/dialogquestion.h"
#include "ui/localefilemodel.h"
#include "ui/settingsstore.h"

void WindowMain::on_actionSave_triggered()
{
    if (!IsBusy())
        SaveProfile();
}

void WindowMain::on_actionSaveAs_triggered()
{
    if (!IsBusy())
        SaveProfileAs();
}

bool WindowMain::SaveProfile()
{
    const QString path = ui->wdtMarkerEdit->protocol.filePath;
    if (!path.isEmpty())
        return m_recovery->MaySaveOnto(path) && SaveProfileToFile(path);
    return SaveProfileAs();
}

bool WindowMain::SaveProfileAs()
{
    const Protocol &profile = ui->wdtMarkerEdit->protocol;
    const QString start =
        SaveAsProposal::Start(profile.filePath, m_settings.LastPath(),
                              profile.GetValue(FieldName, MarkerNone, 0).toString(), tr("profile"));
    QFileDialog dialog(this, QStringLiteral("Save as"), start, tr("Dalmix3 file (*.zepdx3)"));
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
        ui->wdtMarkerEdit->protocol.filePath = path;
    return saved;
}

bool WindowMain::AskReplaceFile(const QString &path)
{
    auto *question = new DialogQuestion(this, tr("%1 already exists.\nDo you want to replace it?"),
                                        tr("Replace"), DialogQuestion::IconWarning, tr("Cancel"));
    question->SetMessageName(QFileInfo(path).fileName());
    return ShowModal(question, true, tr("Save as")) == WidgetOverlayContent::DialogPositive;
}

bool WindowMain::SaveProfileToFile(const QString &path)
{
    if (m_documents.IsJobRunning())
        return false;
    const QSet<QString> errors = Protocol(ui->wdtMarkerEdit->protocol).Validate();
    if (!errors.isEmpty()) {
        auto *question = new DialogQuestion(this, ErrorsText(errors), tr("Save anyway"),
                                            DialogQuestion::IconWarning, tr("Cancel"));
        if (ShowModal(question, true, tr("Protocol error")) != WidgetOverlayContent::DialogPositive)
            return false;
    }

    const bool saved = m_documents.Save(path, ui->wdtMarkerEdit->protocol);
    if (saved) {
        ui->wdtMarkerEdit->ClearUndo();
        m_unsaved->SetSaved();
        onShowToast(tr("Profile saved succesfully"), ToastSuccess);
    } else {
        onShowToast(tr("Profile saving failed"), ToastWarning);
    }
    return saved;
}
