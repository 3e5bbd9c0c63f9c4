#pragma once

#include <QtGlobal>

namespace Platform {

// Qt on X11 loads the OpenGL driver as it makes its first window, only to choose that window's
// visual; the widgets paint without it, and the load costs the start a tenth of its time. While
// this object lives, the first window is made without it. A choice the user made in
// QT_XCB_GL_INTEGRATION stands, and what the program starts later (a help viewer) inherits
// nothing of it. Nothing happens on Windows.
class FirstWindowWithoutGl
{
public:
    FirstWindowWithoutGl();
    ~FirstWindowWithoutGl();

private:
    Q_DISABLE_COPY(FirstWindowWithoutGl)
    bool m_set = false;
};

} // namespace Platform
