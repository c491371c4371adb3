#include "MapLogging.h"

Q_LOGGING_CATEGORY(lcMap, "velmora.map")
