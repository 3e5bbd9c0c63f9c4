#pragma once

#include <QList>
#include <QStringList>

#include "app/windowmain.h"
#include "communication/networkcarddata.h"
#include "dialogs/connectionlisters.h"
#include "editor/widgetmarkeredit.h"

// What the main window's tests look up and hand in, shared by the tests that drive it.

// No network card and no serial port: a send dialog lists nothing of the machine's.
inline ConnectionListers NoConnectionLists()
{
    return {[] { return QList<NetworkCardData>(); }, [] { return QStringList(); }};
}

template<typename T>
T *Child(QObject *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

inline WidgetMarkerEdit *Editor(WindowMain &window)
{
    return Child<WidgetMarkerEdit>(&window, "wdtMarkerEdit");
}
