// SPDX-License-Identifier: GPL-3.0-or-later
// Batches on several threads: every item once, the caller's thread among the workers, the first
// error handed back after all items, and the same batch object for batch after batch.

#include "engine/parallel_batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kaldrix::engine {
namespace {

TEST(ParallelBatch, EveryItemOnceForAnyCountAndNumberOfThreads) {
    for (const int jobs : {1, 3, 8}) {
        ParallelBatch batch(jobs);
        EXPECT_EQ(batch.Jobs(), jobs);
        for (const std::size_t count : {0u, 1u, 7u, 64u, 10007u}) {
            std::vector<std::atomic<int>> calls(count);
            batch.Run(count, [&](std::size_t i) { ++calls[i]; });
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(calls[i].load(), 1) << "item " << i << " of " << count << ", " << jobs;
            }
        }
    }
}

TEST(ParallelBatch, TheDefaultIsEveryThreadOfTheMachineAndTheyAllWork) {
    ParallelBatch batch;
    EXPECT_EQ(batch.Jobs(), HardwareThreads());
    EXPECT_GE(HardwareThreads(), 1);
    // Items that wait for each other can only finish on as many threads at once: with four
    // threads four items meet; the caller is one of them.
    ParallelBatch four(4);
    std::atomic<int> arrived{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    four.Run(4, [&](std::size_t) {
        ++arrived;
        // Bounded, so that a batch left to fewer threads fails here instead of hanging.
        while (arrived.load() < 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(threads.size(), 4u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
}

TEST(ParallelBatch, AnErrorComesBackAfterEveryItemIsDone) {
    ParallelBatch batch(4);
    std::atomic<int> done{0};
    EXPECT_THROW(batch.Run(1000,
                           [&](std::size_t i) {
                               if (i == 500) throw std::runtime_error("item 500");
                               ++done;
                           }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 999);
    // The batch object goes on working.
    std::atomic<int> again{0};
    batch.Run(100, [&](std::size_t) { ++again; });
    EXPECT_EQ(again.load(), 100);
}

TEST(ParallelBatch, StartLetsTheCallerWorkMeanwhile) {
    ParallelBatch batch(3);
    std::vector<int> squares(5000, -1);
    batch.Start(squares.size(),
                [&](std::size_t i) { squares[i] = static_cast<int>(i * i % 9973); });
    int mine = 0;
    for (int i = 0; i < 1000; ++i) mine += i;  // the caller's own work while the batch runs
    batch.Wait();
    EXPECT_EQ(mine, 499500);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        ASSERT_EQ(squares[i], static_cast<int>(i * i % 9973)) << i;
    }
    batch.Wait();  // nothing started: returns at once
}

}  // namespace
}  // namespace kaldrix::engine
