#include "TransitLogging.h"

Q_LOGGING_CATEGORY(lcTransit, "velmora.transit")
