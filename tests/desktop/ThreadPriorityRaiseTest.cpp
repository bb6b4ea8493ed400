#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/sdl/ThreadPriorityRaise.h"

namespace {

using sdl::ThreadPriorityRaise;

int NiceOf(long tid) {
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
}

// Every thread of the process is asked for: a worker is raised, or counted
// as refused where the system's limits say no and then runs as it did; a
// thread already above the asked priority is not lowered to it.
TEST(ThreadPriorityRaiseTest, RaisesEveryThreadOfTheProcessOrCountsItRefused) {
    std::atomic<long> workerTid{0};
    std::atomic<long> eagerTid{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        workerTid = syscall(SYS_gettid);
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    std::thread eager([&] {
        const long tid = syscall(SYS_gettid);
        // Only a privileged process may go this high; elsewhere the last
        // check has nothing to look at.
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), ThreadPriorityRaise::kNice - 5);
        eagerTid = tid;
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!workerTid || !eagerTid)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int workerBefore = NiceOf(workerTid);
    const int eagerBefore = NiceOf(eagerTid);
    const long self = syscall(SYS_gettid);
    const int selfBefore = NiceOf(self);
    ThreadPriorityRaise raise;
    raise.Wait();
    const int workerAfter = NiceOf(workerTid);
    const int eagerAfter = NiceOf(eagerTid);
    const int selfAfter = NiceOf(self);
    stop = true;
    worker.join();
    eager.join();
    setpriority(PRIO_PROCESS, static_cast<id_t>(self), selfBefore);

    EXPECT_GE(raise.raised() + raise.refused(), 2) << "this thread and the worker at least were asked for";
    if (raise.refused() == 0) {
        EXPECT_EQ(workerAfter, ThreadPriorityRaise::kNice);
        EXPECT_EQ(selfAfter, ThreadPriorityRaise::kNice);
    } else {
        EXPECT_TRUE(workerAfter == workerBefore || workerAfter == ThreadPriorityRaise::kNice);
    }
    if (eagerBefore < ThreadPriorityRaise::kNice) {
        EXPECT_EQ(eagerAfter, eagerBefore) << "a thread above the asked priority was lowered";
    }
}

}  // namespace
