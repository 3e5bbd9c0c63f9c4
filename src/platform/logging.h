#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the platform library (category "dalmix.platform"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
