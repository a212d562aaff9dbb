#pragma once

#include <functional>

namespace Zv::Plot {

// Runs task(i) for every i of 0 .. count - 1, on the calling thread and on up to `helpers` kept
// worker threads (KeptWorkerThreads) that take the next index as they come free, and returns once
// every call has returned. With no helper free, the calling thread does all of it. Each index is
// run once, by one thread, in no particular order.
//
// Threading: any thread. The calls of task run concurrently, so it may touch only what no other
// index touches, and nothing else may change what it reads until the function returns. task must
// not throw.
void forEachIndexOnHelperThreads(int count, int helpers, const std::function<void(int)> &task);

} // namespace Zv::Plot
