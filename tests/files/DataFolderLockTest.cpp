/*
 * Checks with two real processes that a data folder has one lock holder at a time and that the
 * lock ends with its holder. A forked child takes the lock and reports through a pipe; only after
 * that does the parent try, kill the child and try again.
 */
#include "platform/posix/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "save/TempFolder.h"

namespace {

TEST(DataFolderLockTest, OneProcessHoldsTheFolderAndAKilledHolderNeverBlocksTheNext) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        pid_t holder = 0;
        auto lock = os::DataFolderLock::Acquire(folder.path(), &holder);
        const char held = lock ? 1 : 0;
        // The byte tells the parent that the attempt is over, so no sleep is needed. The child
        // then pauses with `lock` still in scope, since leaving the scope would release the folder
        // too early.
        if (::write(ready[1], &held, 1) != 1) ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 1) << "the first copy takes the folder";

    pid_t holder = 0;
    std::string error;
    EXPECT_EQ(os::DataFolderLock::Acquire(folder.path(), &holder, &error), nullptr)
        << "a second copy does not";
    EXPECT_EQ(holder, child) << "and learns which process has it";
    EXPECT_NE(error.find("another process"), std::string::npos);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    auto lock = os::DataFolderLock::Acquire(folder.path(), &holder);
    EXPECT_NE(lock, nullptr) << "the lock of a killed copy is gone with it";

    // Within one process a second holder is refused too (two windows of one program).
    EXPECT_EQ(os::DataFolderLock::Acquire(folder.path(), &holder), nullptr);
    EXPECT_EQ(holder, ::getpid());
    lock.reset();
    EXPECT_NE(os::DataFolderLock::Acquire(folder.path(), &holder), nullptr);
}

}  // namespace
