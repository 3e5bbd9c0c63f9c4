#include "logging.h"

Q_LOGGING_CATEGORY(lcDialogs, "dalmix.dialogs")
