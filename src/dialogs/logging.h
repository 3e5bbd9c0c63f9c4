#pragma once

#include <QLoggingCategory>

// Debug output and failure reasons of the dialogs library (category "dalmix.dialogs"; filter it
// with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)
