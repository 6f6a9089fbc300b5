#include "platform/sys/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sys/files.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

// A child process that takes the lock, reports through a pipe and waits to be killed.
pid_t HoldInChild(const std::string& lockFile, const std::string& title) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        InstanceLock lock;
        char ok = lock.Acquire(lockFile, title) ? 1 : 0;
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    bool reported = read(ready[0], &ok, 1) == 1 && ok == 1;
    close(ready[0]);
    return reported ? pid : -1;
}

TEST(InstanceLockTest, ACrashedHolderDoesNotBlockTheNextStart) {
    testkit::TempDir tmp;
    std::string file = (tmp / "LUMBRA.EXE.lock").string();
    pid_t child = HoldInChild(file, "Главное окно");
    ASSERT_GT(child, 0);

    InstanceLock second;
    EXPECT_FALSE(second.Acquire(file));
    EXPECT_EQ(ReadHeldLockTitle(file), "Главное окно");
    EXPECT_FALSE(second.Acquire(file));  // looking did not disturb the holder

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(ReadHeldLockTitle(file), std::nullopt);
    EXPECT_TRUE(second.Acquire(file));
    EXPECT_EQ(ReadHeldLockTitle(file), "");  // no title given: the old one is gone
}

TEST(InstanceLockTest, OneHolderAtATimeWithinAProcessToo) {
    testkit::TempDir tmp;
    std::string file = (tmp / "main.lock").string();
    InstanceLock first, second;
    ASSERT_TRUE(first.Acquire(file, "Title"));
    EXPECT_FALSE(second.Acquire(file));
    EXPECT_FALSE(DeleteFile(file));  // a held lock file stays
    InstanceLock moved = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_FALSE(second.Acquire(file));
    moved.Release();
    EXPECT_TRUE(second.Acquire(file));
    EXPECT_FALSE(InstanceLock().Acquire((tmp / "missing/x.lock").string()));
}

}  // namespace
}  // namespace platform
