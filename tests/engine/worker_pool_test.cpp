// The worker pool: every task runs exactly once on at most the pool's
// threads, errors come back after all tasks ended, and Runs from inside a
// task or from several threads at once neither deadlock nor mix.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/WorkerPool.h"

namespace kestrane {
namespace {

TEST(WorkerPool, EveryTaskOnceOnAtMostThePoolsThreads) {
    for (std::size_t threads : {1u, 2u, 8u}) {
        TWorkerPool pool(threads);
        EXPECT_EQ(pool.ThreadCount(), threads);
        for (std::size_t count : {1u, 7u, 1000u}) {
            std::vector<std::atomic<int>> runs(count);
            std::mutex mutex;
            std::set<std::thread::id> ids;
            pool.Run(count, [&](std::size_t i) {
                ++runs[i];
                // The counter is atomic and needs no lock; the set of thread ids is shared by the
                // tasks and does.
                std::lock_guard lock(mutex);
                ids.insert(std::this_thread::get_id());
            });
            for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i], 1) << threads << " " << count << " " << i;
            // Only an upper bound holds: with 8 threads and 1 task a single id is recorded.
            EXPECT_LE(ids.size(), threads);
        }
    }
}

TEST(WorkerPool, EachThreadOfARunHasASlotOfItsOwnBelowTheThreadCount) {
    // The pair {8, 3} limits a pool below its size, so slots must stay below 3 there, not just
    // below 8.
    for (const auto& [threads, limit] : {std::pair<std::size_t, std::size_t>{1, 1}, {4, 4}, {8, 8}, {8, 3}}) {
        TWorkerPool pool(threads);
        pool.LimitThreads(limit);
        for (int run = 0; run < 3; ++run) {
            std::mutex mutex;
            std::map<std::size_t, std::thread::id> owners;
            std::vector<std::atomic<int>> runs(2000);
            pool.RunWithSlots(runs.size(), [&](std::size_t i, std::size_t slot) {
                ++runs[i];
                std::lock_guard lock(mutex);
                // emplace keeps an entry that already exists, so owner holds the first thread seen
                // with this slot, and a second thread using the slot fails the comparison.
                const auto [owner, added] = owners.emplace(slot, std::this_thread::get_id());
                EXPECT_EQ(owner->second, std::this_thread::get_id()) << "slot " << slot << " on two threads";
                EXPECT_LT(slot, limit);
            });
            for (const auto& r : runs) ASSERT_EQ(r, 1);
            std::set<std::thread::id> threadsSeen;
            // The reverse direction: insert reports false when the same thread id is already
            // recorded under another slot.
            for (const auto& [slot, id] : owners) EXPECT_TRUE(threadsSeen.insert(id).second) << "two slots on a thread";
            // The caller may get no task when other threads take all 2000, so slot 0 can be absent
            // from the map.
            if (owners.count(0) != 0) {
                EXPECT_EQ(owners[0], std::this_thread::get_id()) << "slot 0 is the caller's";
            }
        }
    }
    // Inside a task a Run runs alone on that thread, as slot 0.
    TWorkerPool pool(4);
    std::atomic<int> innerSlots{0};
    pool.Run(8, [&](std::size_t) {
        pool.RunWithSlots(5, [&](std::size_t, std::size_t slot) { innerSlots += static_cast<int>(slot); });
    });
    // Slots are unsigned, so the sum over the 8 * 5 inner tasks is 0 only if each of them ran as
    // slot 0.
    EXPECT_EQ(innerSlots, 0);
}

TEST(WorkerPool, LimitedToOneThreadEverythingRunsOnTheCaller) {
    TWorkerPool pool(4);
    pool.LimitThreads(1);
    EXPECT_EQ(pool.ThreadCount(), 1u);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> order;
    pool.Run(100, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);  // no lock: one thread only
    });
    ASSERT_EQ(order.size(), 100u);
    // With one thread the tasks also run in ascending order of their index.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    // A limit above the pool's size is cut to the 4 threads it was built with, which also lifts
    // the limit of 1.
    pool.LimitThreads(99);
    EXPECT_EQ(pool.ThreadCount(), 4u);
}

TEST(WorkerPool, ErrorOfTheLowestFailingTaskAfterAllTasks) {
    for (std::size_t threads : {1u, 4u}) {
        TWorkerPool pool(threads);
        std::atomic<int> ran{0};
        try {
            pool.Run(200, [&](std::size_t i) {
                ++ran;
                // With 4 threads task 150 may throw before task 60 does; the error reported must
                // still be that of task 60.
                if (i == 150 || i == 60) throw std::runtime_error("task " + std::to_string(i));
            });
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "task 60") << threads;
        }
        // Tasks count themselves before they throw, so 200 includes the two failing ones and shows
        // that the rest ran after the errors.
        EXPECT_EQ(ran, 200) << threads;
        // The pool goes on working after an error.
        std::atomic<int> again{0};
        pool.Run(10, [&](std::size_t) { ++again; });
        EXPECT_EQ(again, 10);
    }
}

TEST(WorkerPool, RunInsideATaskAndRunsFromTwoThreads) {
    TWorkerPool pool(4);
    std::atomic<int> inner{0};
    // The outer tasks hold threads of the pool while their inner Runs are going, so an inner Run
    // that waited for a free thread could hang. 8 outer tasks of 5 inner ones make 40.
    pool.Run(8, [&](std::size_t) { pool.Run(5, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner, 40);

    std::atomic<int> a{0}, b{0};
    // Each caller has its own counter, so a task lost or run for the wrong caller shows as a total
    // other than 3200.
    std::thread other([&] {
        for (int k = 0; k < 50; ++k) pool.Run(64, [&](std::size_t) { ++a; });
    });
    for (int k = 0; k < 50; ++k) pool.Run(64, [&](std::size_t) { ++b; });
    other.join();
    EXPECT_EQ(a, 50 * 64);
    EXPECT_EQ(b, 50 * 64);
}

}  // namespace
}  // namespace kestrane
