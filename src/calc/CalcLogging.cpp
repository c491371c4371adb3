#include "CalcLogging.h"

Q_LOGGING_CATEGORY(lcCalc, "velmora.calc")
