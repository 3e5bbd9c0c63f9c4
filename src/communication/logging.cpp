/*
 * Defines the logging category that the library's qCWarning calls write to.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcCommunication, "dalmix.communication")
