// The main window's new profiles: an own profile of a device type, or a built-in one.

#include "ui_windowmain.h"
#include "windowmain.h"

#include <QPointer>

#include "app/logging.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/dialognewprotocol.h"
#include "editor/editorvalues.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"

void WindowMain::on_actionNew_triggered()
{
    if (IsBusy())
        return;
    if (AskSaveChanges(tr("There are some unsaved changes.\n"
                          "Are you sure to create new profile without saving?"),
                       tr("Save and create"), tr("Create without saving")))
        NewProfile();
}

void WindowMain::NewProfile()
{
    QPointer<DialogNewProtocol> dialog = new DialogNewProtocol(this);
    dialog->SetConnectionListers(*m_listers);
    dialog->SetSettingsStore(m_settings);
    connect(dialog, &DialogNewProtocol::LoadClicked, this, &WindowMain::onLoadClicked);
    const int state = ShowModal(dialog, true, tr("New profile"));
    if (dialog)
        onWelcomePageAccept(static_cast<WidgetOverlayContent::DialogState>(state), dialog);
}

void WindowMain::onWelcomePageAccept(WidgetOverlayContent::DialogState state,
                                     WidgetOverlayContent *dialog)
{
    auto *chooser = qobject_cast<DialogNewProtocol *>(dialog);
    if (!chooser)
        return;
    if (state != WidgetOverlayContent::DialogPositive) {
        if (chooser == m_welcome)
            close();
        return;
    }
    switch (chooser->Choice()) {
    case DialogNewProtocol::ChoiceOwnProfile: {
        const DeviceType type = DeviceTypes::At(chooser->SelectedRow());
        ShowProfile(NewOwnProfile(type.deviceClass, type.trafficLights));
        break;
    }
    case DialogNewProtocol::ChoicePredefined:
        LoadPredefinedProfile(chooser->SelectedRow());
        break;
    default:
        // Loaded from the dialog: ShowProfile has shown it already.
        break;
    }
}

bool WindowMain::LoadPredefinedProfile(int row)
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
    ShowProfile(std::move(profile));
    return true;
}
