// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/parallel_batch.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace kaldrix::engine {

// One batch: its items are claimed in chunks from `next`; `left` counts the items not yet done.
// Threads that come late (the batch already done) find nothing left to claim.
struct ParallelBatch::Batch {
    std::function<void(std::size_t)> work;
    std::size_t count = 0;
    std::size_t chunk = 1;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> left{0};
    std::mutex mutex;
    std::condition_variable done;
    std::exception_ptr error;
};

int HardwareThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

ParallelBatch::ParallelBatch(int jobs) {
    const int threads = jobs > 0 ? jobs : HardwareThreads();
    workers_.reserve(static_cast<std::size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the batch runs on those there are
        }
    }
}

ParallelBatch::~ParallelBatch() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void ParallelBatch::Run(std::size_t count, std::function<void(std::size_t)> work) {
    Start(count, std::move(work));
    Wait();
}

void ParallelBatch::Start(std::size_t count, std::function<void(std::size_t)> work) {
    auto batch = std::make_shared<Batch>();
    batch->work = std::move(work);
    batch->count = count;
    // Chunks small enough that every thread gets several (items differ in cost), large enough
    // that claiming them costs nothing beside the items.
    batch->chunk = std::clamp<std::size_t>(count / (8 * static_cast<std::size_t>(Jobs())), 1, 64);
    batch->left = count;
    {
        const std::lock_guard lock(mutex_);
        batch_ = std::move(batch);
        ++generation_;
    }
    started_.notify_all();
}

void ParallelBatch::Wait() {
    std::shared_ptr<Batch> batch;
    {
        const std::lock_guard lock(mutex_);
        batch = batch_;
    }
    if (!batch) return;
    WorkOn(*batch);
    {
        std::unique_lock lock(batch->mutex);
        batch->done.wait(lock, [&] { return batch->left == 0; });
    }
    // Only now is the batch taken away: a thread that wakes late still finds it and claims what
    // is left (nothing, once it is done).
    {
        const std::lock_guard lock(mutex_);
        batch_.reset();
    }
    if (batch->error) std::rethrow_exception(batch->error);
}

void ParallelBatch::WorkerLoop() {
    std::size_t seen = 0;
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(mutex_);
            started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            batch = batch_;
        }
        if (batch) WorkOn(*batch);
    }
}

void ParallelBatch::WorkOn(Batch& batch) {
    for (;;) {
        const std::size_t first = batch.next.fetch_add(batch.chunk);
        if (first >= batch.count) return;
        const std::size_t last = std::min(batch.count, first + batch.chunk);
        for (std::size_t i = first; i < last; ++i) {
            try {
                batch.work(i);
            } catch (...) {
                const std::lock_guard lock(batch.mutex);
                if (!batch.error) batch.error = std::current_exception();
            }
        }
        if (batch.left.fetch_sub(last - first) == last - first) {
            const std::lock_guard lock(batch.mutex);
            batch.done.notify_all();
        }
    }
}

}  // namespace kaldrix::engine
