#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the editor library (category "dalmix.editor"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
