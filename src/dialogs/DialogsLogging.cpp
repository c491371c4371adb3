#include "DialogsLogging.h"

Q_LOGGING_CATEGORY(lcDialogs, "velmora.dialogs")
