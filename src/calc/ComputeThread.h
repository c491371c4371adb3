#pragma once

#include "SwissEph.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zenta {

// A thread that computes charts. The library keeps its ephemeris state per
// thread, so a new thread knows nothing of the application's ephemeris
// directory; it is handed the configuration as a value and applies it before
// the work runs. This constructor is the one place a computing thread is
// started. The thread is joined when the object dies: no computing thread
// outlives its owner.
class ComputeThread
{
public:
    ComputeThread(const EphemerisConfig &config, std::function<void()> work);
    ~ComputeThread();
    ComputeThread(const ComputeThread &) = delete;
    ComputeThread &operator=(const ComputeThread &) = delete;
    ComputeThread(ComputeThread &&) = default;
    ComputeThread &operator=(ComputeThread &&) = delete;

    // Waits for the work to end; later calls return at once.
    void join();

private:
    std::thread m_thread;
};

// Work cut into items that are computed in parallel and handed on in order.
// Items are produced one after another (an item may depend on the one before,
// as a month step follows the previous date), computed by up to `threads`
// ComputeThreads, and consumed in the calling thread in the order they were
// produced: whatever the number of threads, the consumer sees the same items
// in the same order. At most `ahead` items are produced before the consumer
// has taken the oldest, which bounds the memory of a long run.
//
// With one thread everything runs in the calling thread, one item at a time,
// so a cancel is answered before the next item. run() returns only after every
// worker has been joined, also when the consumer stops early.
template<typename Item> class OrderedParallel
{
public:
    // Fills the next item; false when there is none. Called under the lock.
    using Produce = std::function<bool(Item &item)>;
    // Computes an item; `worker` numbers the thread (0..threads-1), `stop`
    // turns true once the consumer stopped, and long items may end early then.
    using Compute = std::function<void(Item &item, int worker, const std::atomic<bool> &stop)>;
    // Takes the next item in order; false stops the run.
    using Consume = std::function<bool(Item &item)>;
    // Called in each worker thread as its last act (per-thread statistics).
    using WorkerDone = std::function<void(int worker)>;

    OrderedParallel(const EphemerisConfig &config, int threads, int ahead)
        : m_config(config)
        , m_threads(std::max(1, threads))
        , m_ahead(std::max(1, ahead))
    {}

    // Returns false when the consumer stopped the run.
    bool run(const Produce &produce, const Compute &compute, const Consume &consume,
             const WorkerDone &workerDone = WorkerDone())
    {
        swissEph()->apply(m_config);
        if (m_threads == 1)
            return runHere(produce, compute, consume);

        std::mutex mutex;
        std::condition_variable changed;
        struct Slot
        {
            Item item;
            bool ready = false;
        };
        std::deque<Slot> queue; // queue.front() is the next item to consume
        bool exhausted = false;
        int computing = 0; // produced, not yet consumed
        std::atomic<bool> stop{false};

        auto work = [&](int worker) {
            std::unique_lock<std::mutex> lock(mutex);
            for (;;) {
                changed.wait(lock, [&] { return stop.load() || exhausted || computing < m_ahead; });
                if (stop.load() || exhausted)
                    break;
                queue.emplace_back();
                Slot *slot = &queue.back(); // deque elements stay where they are
                if (!produce(slot->item)) {
                    queue.pop_back();
                    exhausted = true;
                    break;
                }
                ++computing;
                lock.unlock();
                compute(slot->item, worker, stop);
                lock.lock();
                slot->ready = true;
                changed.notify_all();
            }
            changed.notify_all();
            lock.unlock();
            if (workerDone)
                workerDone(worker);
        };

        bool finished = true;
        {
            // Declared after everything the workers use: their destructors
            // join them before any of it goes, however this block is left.
            std::vector<ComputeThread> workers;
            workers.reserve(size_t(m_threads));
            for (int t = 0; t < m_threads; ++t)
                workers.emplace_back(m_config, [&work, t] { work(t); });

            std::unique_lock<std::mutex> lock(mutex);
            for (;;) {
                changed.wait(lock,
                             [&] { return (!queue.empty() && queue.front().ready) || (exhausted && computing == 0); });
                if (queue.empty())
                    break; // every item consumed
                Item item = std::move(queue.front().item);
                queue.pop_front();
                --computing;
                changed.notify_all();
                lock.unlock();
                const bool goOn = consume(item);
                lock.lock();
                if (!goOn) {
                    finished = false;
                    break;
                }
            }
            stop.store(true);
            changed.notify_all();
            lock.unlock();
        }
        return finished;
    }

private:
    bool runHere(const Produce &produce, const Compute &compute, const Consume &consume)
    {
        const std::atomic<bool> stop{false};
        for (;;) {
            Item item;
            if (!produce(item))
                return true;
            compute(item, 0, stop);
            if (!consume(item))
                return false;
        }
    }

    EphemerisConfig m_config;
    int m_threads;
    int m_ahead;
};

} // namespace zenta
