#include "ChartLogging.h"

Q_LOGGING_CATEGORY(lcChart, "velmora.chart")
