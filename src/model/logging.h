#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the model library (category "dalmix.model"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcModel)
