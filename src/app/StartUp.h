#pragma once

#include "ResourcePaths.h"

class QTranslator;

namespace zenta {

// Loads Qt's German translations into the translator and installs it.
bool installGermanQtTranslations(QTranslator &translator);

int qMain(int argc, char **argv);

} // namespace zenta
