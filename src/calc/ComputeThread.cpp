#include "ComputeThread.h"

#include <QThread>

namespace zenta {

namespace {

std::function<void()> withEphemeris(const EphemerisConfig &config, std::function<void()> work)
{
    return [config, work = std::move(work)] {
        swissEph()->apply(config);
        work();
    };
}

} // namespace

std::thread startComputeThread(const EphemerisConfig &config, std::function<void()> work)
{
    return std::thread(withEphemeris(config, std::move(work)));
}

QThread *createComputeThread(const EphemerisConfig &config, std::function<void()> work)
{
    return QThread::create(withEphemeris(config, std::move(work)));
}

} // namespace zenta
