/*
 * Runs a fixed number of workers that take tasks and chunk indices from two queues under one
 * mutex. submit marks a chunk Queued, run parses it and marks it Done, and waitDone sets it back
 * to Idle or rethrows what the parse threw. Stopping sets the cancel and stop flags, wakes the
 * workers and waits until the count of active ones is zero, so that the pool's members outlive
 * their use.
 */
#include "plot/reader/csvchunkpool.h"

#include "plot/reader/csvchunkparser.h"
#include "plot/reader/keptworkerthreads.h"

#include <chrono>

namespace Zv::Plot {

CSVChunkPool::CSVChunkPool(const CSVReaderSettings &settings, int workerCount, int chunkCount)
    : m_settings(settings)
{
    for (int i = 0; i < chunkCount; ++i) {
        m_chunks.push_back(std::make_unique<CSVChunk>());
        m_states.push_back(State::Idle);
        m_failures.emplace_back();
    }
    // A worker reads nothing itself and never looks at the separators of the settings: the
    // snapshot of each chunk sets them.
    m_settings.autoDetect = false;
    m_settings.blockSize = 1;
    const std::function<void()> work = [this] {
        run();
        leaveWorker();
    };
    try {
        for (int i = 0; i < workerCount; ++i) {
            {
                // The worker is counted before it starts, as it may run and leave before this
                // thread goes on.
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_activeWorkers;
            }
            try {
                if (!KeptWorkerThreads::shared().tryStart(work))
                    m_threads.emplace_back(work);
            } catch (...) {
                // No worker started that could take itself out of the count, and stopWorkers would
                // wait for it forever.
                std::lock_guard<std::mutex> lock(m_mutex);
                --m_activeWorkers;
                throw;
            }
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so the workers already started
        // are stopped here.
        stopWorkers();
        throw;
    }
}

CSVChunkPool::~CSVChunkPool()
{
    stopWorkers();
}

void CSVChunkPool::stopWorkers()
{
    m_cancel.store(true);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Set under the lock, so that no worker misses it between testing its condition and going
        // to sleep. The cancel flag above ends a parse that is under way.
        m_stop = true;
        m_queued.notify_all();
        // Workers on kept threads cannot be joined from here; only the count tells that they have
        // left.
        m_left.wait(lock, [this] { return m_activeWorkers == 0; });
    }
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
}

void CSVChunkPool::leaveWorker()
{
    // Notified under the lock: the pool may go as soon as its destructor holds the lock again.
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_activeWorkers;
    m_left.notify_all();
}

void CSVChunkPool::submit(int index)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states[size_t(index)] = State::Queued;
        m_failures[size_t(index)] = nullptr;
        m_queue.push_back(index);
    }
    m_queued.notify_one();
}

bool CSVChunkPool::waitDone(int index, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const bool done = m_done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_states[size_t(index)] == State::Done;
    });
    if (!done)
        return false;
    // A finished chunk is taken back once: waiting for it again without a new submit runs into the
    // timeout.
    m_states[size_t(index)] = State::Idle;
    if (std::exception_ptr failure = m_failures[size_t(index)]) {
        m_failures[size_t(index)] = nullptr;
        std::rethrow_exception(failure);
    }
    return true;
}

void CSVChunkPool::cancel()
{
    m_cancel.store(true);
}

void CSVChunkPool::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_queued.notify_one();
}

void CSVChunkPool::run()
{
    // Made for the worker's first chunk and kept for later ones. As a local of run it is destroyed
    // on this thread, before leaveWorker counts the worker out.
    std::unique_ptr<CSVChunkParser> parser;
    for (;;) {
        int index = -1;
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_queued.wait(lock,
                          [this] { return m_stop || !m_tasks.empty() || !m_queue.empty(); });
            // Stopping goes before queued work, which stays in the queues.
            if (m_stop)
                break;
            if (!m_tasks.empty()) {
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            } else {
                index = m_queue.front();
                m_queue.pop_front();
            }
        }
        if (task) {
            task();
            continue;
        }
        std::exception_ptr failure;
        try {
            if (!parser)
                parser = std::make_unique<CSVChunkParser>(m_settings);
            parser->parse(*m_chunks[size_t(index)], m_cancel);
        } catch (...) {
            // The exception is kept for waitDone. The chunk still becomes Done, so the reader does
            // not wait for it in vain.
            failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_states[size_t(index)] = State::Done;
            m_failures[size_t(index)] = failure;
        }
        m_done.notify_all();
    }
}

} // namespace Zv::Plot
