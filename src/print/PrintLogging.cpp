#include "PrintLogging.h"

Q_LOGGING_CATEGORY(lcPrint, "velmora.print")
