#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the communication library (category "dalmix.communication"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcCommunication)
