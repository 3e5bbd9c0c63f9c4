#pragma once

#include <QLoggingCategory>

// Debug output of the ui library; enable with QT_LOGGING_RULES="dalmix.ui.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcUi)
