#pragma once

#include "ResourcePaths.h"

namespace zenta {

int qMain(int argc, char **argv);

} // namespace zenta
