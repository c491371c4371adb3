#pragma once

#include "SwissEph.h"

#include <functional>
#include <thread>

class QThread;

namespace zenta {

// The one way a thread that computes charts is started. The library keeps its
// ephemeris state per thread, so a new thread knows nothing of the
// application's ephemeris directory; it is handed the configuration as a value
// and applies it before the work runs, instead of inheriting whatever the
// starting thread happens to hold.
std::thread startComputeThread(const EphemerisConfig &config, std::function<void()> work);

// The same for a QThread (a job beside the window); the caller starts it and
// owns it.
QThread *createComputeThread(const EphemerisConfig &config, std::function<void()> work);

} // namespace zenta
