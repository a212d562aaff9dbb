#pragma once

#include "plot/reader/csvchunk.h"
#include "plot/reader/csvreadersettings.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Zv::Plot {

// Workers that parse chunks for the parallel reader, and a ring of chunks that the reader
// fills, hands out with submit and takes back, in file order, with waitDone.
//
// The workers run on kept threads (KeptWorkerThreads), which the next pool uses again; when all
// of them are busy, a worker gets a thread of its own. Either way every worker starts at once.
//
// Threading: every public operation is called on the reader's (producer) thread. A submitted
// chunk belongs to the workers until waitDone has returned true for it. The destructor returns
// once no worker touches the pool any more.
class CSVChunkPool
{
public:
    CSVChunkPool(const CSVReaderSettings &settings, int workerCount, int chunkCount);
    ~CSVChunkPool();

    CSVChunkPool(const CSVChunkPool &) = delete;
    CSVChunkPool &operator=(const CSVChunkPool &) = delete;

    int chunkCount() const { return int(m_chunks.size()); }
    CSVChunk &chunk(int index) { return *m_chunks[size_t(index)]; }

    // Queues the chunk for parsing.
    void submit(int index);
    // Waits up to timeoutMs for the chunk; true when it is parsed. Rethrows what its parse
    // threw.
    bool waitDone(int index, int timeoutMs);
    // Stops the parsing of every chunk as soon as possible.
    void cancel();
    // Runs task on a worker, before any chunk that waits for parsing. A task must not throw;
    // tasks still queued when the pool goes are dropped.
    void post(std::function<void()> task);

private:
    enum class State { Idle, Queued, Done };

    void run();
    // A worker's very last access to the pool.
    void leaveWorker();
    // Stops the workers and waits until every one of them has left the pool.
    void stopWorkers();

    CSVReaderSettings m_settings;
    std::vector<std::unique_ptr<CSVChunk>> m_chunks;
    std::vector<State> m_states;
    std::vector<std::exception_ptr> m_failures;
    std::deque<int> m_queue;
    std::deque<std::function<void()>> m_tasks;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_done;
    std::condition_variable m_left;
    int m_activeWorkers = 0;
    std::atomic<bool> m_cancel{false};
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace Zv::Plot
