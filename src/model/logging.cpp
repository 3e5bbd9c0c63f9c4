/*
 * Defines the logging category that the header declares for other sources.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcModel, "dalmix.model")
