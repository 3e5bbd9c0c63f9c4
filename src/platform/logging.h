#pragma once

#include <QLoggingCategory>

// Debug output of the platform library; enable with QT_LOGGING_RULES="dalmix.platform.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
