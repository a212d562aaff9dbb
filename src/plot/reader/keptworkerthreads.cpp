#include "plot/reader/keptworkerthreads.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace Zv::Plot {

KeptWorkerThreads::KeptWorkerThreads(int maxThreads, std::chrono::milliseconds idleTime)
    : m_maxThreads(maxThreads > 0 ? maxThreads : 1)
    , m_idleTime(idleTime)
    , m_jobs(size_t(m_maxThreads))
{ }

KeptWorkerThreads::~KeptWorkerThreads()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
    m_gone.wait(lock, [this] { return m_threads == 0; });
}

KeptWorkerThreads &KeptWorkerThreads::shared()
{
    static KeptWorkerThreads *const threads
            = new KeptWorkerThreads(64, std::chrono::milliseconds(30000));
    return *threads;
}

void KeptWorkerThreads::forEachIndex(int count, int helpers,
                                      const std::function<void(int)> &task)
{
    if (count <= 0)
        return;
    // Shared with the helpers: one that comes free only after the last index was taken still
    // looks at it after the caller may have returned.
    struct Split
    {
        Split(int count, const std::function<void(int)> &task)
            : count(count)
            , task(task)
        { }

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

        const int count;
        // Called only for an index below count, all of which are taken before the caller returns.
        const std::function<void(int)> &task;
        std::atomic<int> next{0};
        std::atomic<int> finished{0};
        std::mutex mutex;
        std::condition_variable allFinished;
    };

    // Asked once: the library reads the system's list of processors at each call.
    static const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    helpers = std::clamp(std::min(helpers, count - 1), 0, cores - 1);
    const auto split = std::make_shared<Split>(count, task);
    for (int i = 0; i < helpers; ++i) {
        if (!tryStart([split] { split->run(); }))
            break;
    }
    split->run();
    std::unique_lock<std::mutex> lock(split->mutex);
    split->allFinished.wait(lock, [&] { return split->finished.load() == count; });
}

bool KeptWorkerThreads::tryStart(const std::function<void()> &job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_idle == 0) {
        if (m_threads >= m_maxThreads)
            return false;
        // Counted before it runs: the new thread takes the job below like an idle one.
        std::thread(&KeptWorkerThreads::loop, this).detach();
        ++m_threads;
        ++m_idle;
    }
    hand(job);
    return true;
}

bool KeptWorkerThreads::tryStartIdle(const std::function<void()> &job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A job waiting for a woken thread has its idle place taken already.
    if (m_idle == 0)
        return false;
    hand(job);
    return true;
}

void KeptWorkerThreads::hand(const std::function<void()> &job)
{
    m_jobs[size_t((m_firstJob + m_jobCount) % m_maxThreads)] = job;
    ++m_jobCount;
    --m_idle;
    m_wake.notify_one();
}

int KeptWorkerThreads::threadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threads;
}

int KeptWorkerThreads::idleCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_idle;
}

void KeptWorkerThreads::loop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const bool woken = m_wake.wait_for(lock, m_idleTime,
                                           [this] { return m_jobCount > 0 || m_stopping; });
        if (!woken || m_jobCount == 0) {
            // Idle for the whole time, or the object goes, and no job waits: this thread ends.
            // Notified under the lock: the object may go as soon as its destructor holds it.
            --m_idle;
            --m_threads;
            m_gone.notify_all();
            return;
        }
        std::function<void()> job = std::move(m_jobs[size_t(m_firstJob)]);
        m_jobs[size_t(m_firstJob)] = nullptr;
        m_firstJob = (m_firstJob + 1) % m_maxThreads;
        --m_jobCount;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        ++m_idle;
    }
}

} // namespace Zv::Plot
