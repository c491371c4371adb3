#include "SymbolsLogging.h"

Q_LOGGING_CATEGORY(lcSymbols, "velmora.symbols")
