#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the ui library (category "dalmix.ui"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcUi)
