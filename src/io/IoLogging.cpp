#include "IoLogging.h"

Q_LOGGING_CATEGORY(lcIo, "velmora.io")
