#pragma once

#include <QString>
#include <QStringList>

#include "dialogs/connectionlisters.h"
#include "dialogs/dialogabout.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialognewprotocol.h"
#include "dialogs/dialogpreferences.h"
#include "dialogs/dialogprogress.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"
#include "support/teststore.h"

// Every overlay dialog of the program, by a name, as the tests that open each of them in turn
// make it; the question is the longest the program asks, a list of profile errors.
inline QStringList OverlayDialogNames()
{
    return {"send",     "display settings", "preferences", "about",
            "question", "device type",      "new profile", "progress"};
}

inline WidgetOverlayContent *MakeOverlayDialog(const QString &name, QWidget *parent,
                                               const ConnectionListers &listers)
{
    if (name == QLatin1String("send"))
        return new DialogSendProtocol(parent, listers);
    if (name == QLatin1String("display settings")) {
        auto *settings = new DialogDisplaySettings(parent);
        settings->SetConnectionListers(listers);
        return settings;
    }
    if (name == QLatin1String("preferences"))
        return new DialogPreferences(TestStore(), parent);
    if (name == QLatin1String("about"))
        return new DialogAbout(parent);
    if (name == QLatin1String("question"))
        return new DialogQuestion(parent,
                                  QStringLiteral("Profile contains errors:\n- ")
                                      + QStringLiteral("A long error.\n- ").repeated(30),
                                  QStringLiteral("Save anyway"), DialogQuestion::IconWarning,
                                  QStringLiteral("Cancel"), QStringLiteral("Discard"));
    if (name == QLatin1String("device type"))
        return new DialogDevicePick(parent);
    if (name == QLatin1String("new profile"))
        return new DialogNewProtocol(parent);
    if (name == QLatin1String("progress"))
        return new DialogProgress(parent, QStringLiteral("Saving"));
    return nullptr;
}
