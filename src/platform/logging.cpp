#include "logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "dalmix.platform")
