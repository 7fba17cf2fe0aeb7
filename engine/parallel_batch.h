// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Batches of independent items (grid rows, states of a table) worked through on several threads
// at once. The engine's core shares nothing between solves (moist_air.h), so each item may be
// solved on any thread; each writes only its own result, and the caller takes the results in
// their order afterwards, so what comes out does not depend on the number of threads.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kaldrix::engine {

// The threads of the machine (at least 1).
int HardwareThreads();

class ParallelBatch {
  public:
    // `jobs` threads work on a batch, the caller's included (jobs - 1 are started here); 0 or
    // less: HardwareThreads().
    explicit ParallelBatch(int jobs = 0);
    ~ParallelBatch();
    ParallelBatch(const ParallelBatch&) = delete;
    ParallelBatch& operator=(const ParallelBatch&) = delete;

    int Jobs() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls work(i) once for each i from 0 to count - 1, spread over the threads, and returns
    // when every call has returned. The first exception a call throws is thrown here, once all
    // calls are done.
    void Run(std::size_t count, std::function<void(std::size_t)> work);

    // The same in two halves: Start returns at once, and the other threads work while the
    // caller does something else (reads the next rows); Wait has the caller join in and returns
    // when every call has returned. One batch at a time: Start again only after Wait.
    void Start(std::size_t count, std::function<void(std::size_t)> work);
    void Wait();

  private:
    struct Batch;
    void WorkerLoop();
    static void WorkOn(Batch& batch);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable started_;
    std::shared_ptr<Batch> batch_;  // the running one, or null
    std::size_t generation_ = 0;    // counts the batches started
    bool stopping_ = false;
};

}  // namespace kaldrix::engine
