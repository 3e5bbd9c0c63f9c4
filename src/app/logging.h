#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the app library (category "dalmix.app"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcApp)
