#include "plot/plot/helperthreadwork.h"

#include "plot/reader/keptworkerthreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Zv::Plot {

namespace {

// Shared with the helpers: one that comes free only after the last index was taken still reads
// it, after the caller may have returned.
struct Split
{
    explicit Split(int count, const std::function<void(int)> &task)
        : count(count)
        , task(task)
    { }

    // Runs indices until none is left; true when this thread ran the last one to finish.
    void run()
    {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            task(i);
            if (finished.fetch_add(1) + 1 == count) {
                // Notified under the lock: the caller may return as soon as it sees the count.
                std::lock_guard<std::mutex> lock(mutex);
                allFinished.notify_all();
            }
        }
    }

    void waitForAll()
    {
        std::unique_lock<std::mutex> lock(mutex);
        allFinished.wait(lock, [this] { return finished.load() == count; });
    }

    const int count;
    // Called only for an index below count, all of which are taken before the caller returns.
    const std::function<void(int)> &task;
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::condition_variable allFinished;
};

} // namespace

void forEachIndexOnHelperThreads(int count, int helpers, const std::function<void(int)> &task)
{
    if (count <= 0)
        return;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    helpers = std::clamp(std::min(helpers, count - 1), 0, cores - 1);
    auto split = std::make_shared<Split>(count, task);
    for (int i = 0; i < helpers; ++i) {
        if (!KeptWorkerThreads::shared().tryStart([split] { split->run(); }))
            break;
    }
    split->run();
    split->waitForAll();
}

} // namespace Zv::Plot
