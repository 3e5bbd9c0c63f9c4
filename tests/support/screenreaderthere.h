#pragma once

#ifdef DALMIX_QT_GUI_PRIVATE
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
// Windows' COM headers, which Qt's private ones bring in, make a keyword of it.
#undef interface
#endif

// Qt passes its accessibility events on only while the platform's accessibility is active, as
// when a screen reader has come up: this switches it as the reader's bridge does. It needs Qt's
// private headers (Debian: qtbase5-private-dev); without them it does nothing.
inline void SetScreenReaderThere(bool there)
{
#ifdef DALMIX_QT_GUI_PRIVATE
    if (QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(there);
#else
    Q_UNUSED(there)
#endif
}
