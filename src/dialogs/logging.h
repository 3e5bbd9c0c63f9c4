#pragma once

#include <QLoggingCategory>

// Debug output of the dialogs library; enable with QT_LOGGING_RULES="dalmix.dialogs.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)
