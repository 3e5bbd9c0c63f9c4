#pragma once

#include <QLoggingCategory>

// Debug output of the model library; enable with QT_LOGGING_RULES="dalmix.model.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcModel)
