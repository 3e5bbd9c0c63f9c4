#pragma once

#include <QLoggingCategory>

// Debug output of the app library; enable with QT_LOGGING_RULES="dalmix.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
