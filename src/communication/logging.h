#pragma once

#include <QLoggingCategory>

// Debug output of the communication library; enable with QT_LOGGING_RULES="dalmix.communication.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCommunication)
