#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Zv::Plot {

// Threads kept between jobs: a job goes to an idle kept thread, or to a new one while fewer
// than the limit exist. Starting a thread (and, under a sanitizer, setting up and tearing down
// its shadow state) costs more than parsing a small file, so the chunk workers of one read
// after another run on the same threads. A kept thread ends after idleTime without a job.
//
// Threading: tryStart may be called from any thread. A job must not throw. The destructor waits
// until the running jobs have ended and every kept thread has left.
class KeptWorkerThreads
{
public:
    KeptWorkerThreads(int maxThreads, std::chrono::milliseconds idleTime);
    ~KeptWorkerThreads();

    KeptWorkerThreads(const KeptWorkerThreads &) = delete;
    KeptWorkerThreads &operator=(const KeptWorkerThreads &) = delete;

    // The process-wide instance. Never deleted: a kept thread still waiting when the process
    // ends must not hold up its exit.
    static KeptWorkerThreads &shared();

    // Runs job at once on a kept thread; false (and job not run) when every one of the
    // maxThreads threads is busy.
    bool tryStart(const std::function<void()> &job);
    // Runs job at once on an idle kept thread; false (and job not run) when none is idle. Starts
    // no thread: a new thread's stack changes the memory map, which waits for the page faults
    // under way in the whole process, for tens of milliseconds while a load's columns are being
    // mapped in. For helpers that only share work their caller can do alone.
    bool tryStartIdle(const std::function<void()> &job);

    // Runs task(i) for every i of 0 .. count - 1 on the calling thread and on up to helpers kept
    // threads (no more than the processors allow), which take the next index as they come free,
    // and returns once every call has returned. Helpers that cannot be had are left out: the
    // calling thread does all of it alone if need be, and a helper that comes free late finds
    // nothing left without holding the caller up. Each index is run once, by one thread, in no
    // particular order; the calls run concurrently, so each may touch only what no other index
    // touches. task must not throw.
    void forEachIndex(int count, int helpers, const std::function<void(int)> &task);

    // Kept threads alive now, and those of them without a job.
    int threadCount() const;
    int idleCount() const;

private:
    void loop();
    // Hands job to an idle thread; the mutex is held.
    void hand(const std::function<void()> &job);

    const int m_maxThreads;
    const std::chrono::milliseconds m_idleTime;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_gone;
    bool m_stopping = false;
    // Jobs not yet taken, a ring of maxThreads places (never more are waiting than threads
    // are idle): no allocation per job.
    std::vector<std::function<void()>> m_jobs;
    int m_firstJob = 0;
    int m_jobCount = 0;
    int m_threads = 0;
    int m_idle = 0;
};

} // namespace Zv::Plot
