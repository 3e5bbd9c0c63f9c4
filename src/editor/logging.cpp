#include "logging.h"

Q_LOGGING_CATEGORY(lcEditor, "dalmix.editor")
