#include "plot/reader/keptworkerthreads.h"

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

void KeptWorkerThreads::runAlongside(std::size_t helpers, const std::function<void()> &work)
{
    std::mutex mutex;
    std::condition_variable allDone;
    std::size_t running = 0;
    for (std::size_t i = 0; i < helpers; ++i) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        const bool started = tryStart([&] {
            work();
            // Notified under the lock: the waiter may go as soon as it sees the count.
            std::lock_guard<std::mutex> lock(mutex);
            if (--running == 0)
                allDone.notify_all();
        });
        if (!started) {
            std::lock_guard<std::mutex> lock(mutex);
            --running;
            break;
        }
    }
    work();
    std::unique_lock<std::mutex> lock(mutex);
    allDone.wait(lock, [&] { return running == 0; });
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
