#pragma once

#include <QWidget>

#include "editor/widgetmarkeredit.h"

// A profile editor showing the page of one data-list row.
class EditorFixture
{
public:
    // Takes the profile as the main window hands one over, then selects the row of m.
    void Show(const Protocol &profile, int m)
    {
        editor.SetProtocol(profile);
        editor.UpdateDataList(false);
        editor.SelectMarker(m);
    }

    // Loads the selected row's page again, after the profile was changed behind the editor.
    void Reload() { editor.Retranslate(); }

    template<typename T>
    T *Child(const char *name) const
    {
        return editor.findChild<T *>(QString::fromLatin1(name));
    }

    // Shown by the page's own layout, whether or not the page is the current one.
    bool Shown(const char *name) const
    {
        const QWidget *widget = Child<QWidget>(name);
        return widget && !widget->isHidden();
    }

    WidgetMarkerEdit editor;
};
