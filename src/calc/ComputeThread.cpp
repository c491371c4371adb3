#include "ComputeThread.h"

namespace zenta {

ComputeThread::ComputeThread(const EphemerisConfig &config, std::function<void()> work)
    : m_thread([config, work = std::move(work)] {
        swissEph()->apply(config);
        work();
    })
{}

ComputeThread::~ComputeThread()
{
    join();
}

void ComputeThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace zenta
