#pragma once

#include <QLoggingCategory>

// Debug output of the editor library; enable with QT_LOGGING_RULES="dalmix.editor.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
