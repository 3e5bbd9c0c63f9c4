#include "platform/firstwindowwithoutgl.h"

#include <QByteArray>

namespace Platform {

namespace {
constexpr char GlIntegration[] = "QT_XCB_GL_INTEGRATION";
}

FirstWindowWithoutGl::FirstWindowWithoutGl()
{
#ifndef Q_OS_WIN
    // The X11 platform reads it once, when it makes its first window.
    if (!qEnvironmentVariableIsSet(GlIntegration))
        m_set = qputenv(GlIntegration, "none");
#endif
}

FirstWindowWithoutGl::~FirstWindowWithoutGl()
{
    if (m_set)
        qunsetenv(GlIntegration);
}

} // namespace Platform
