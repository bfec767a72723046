// One copy per state folder: the lock, its release when the holder dies, and raise requests.
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

namespace rubello {
namespace {

using Result = InstanceLock::Result;

TEST(InstanceLock, OneHolderPerFolderUntilItLetsGo) {
    testing::TempFolder home, other;
    const std::string folder = home.File("state/rubello");  // created by the lock
    auto first = std::make_unique<InstanceLock>();
    ASSERT_EQ(first->Acquire(folder), Result::Acquired);
    InstanceLock second;
    EXPECT_EQ(second.Acquire(folder), Result::Held);
    InstanceLock elsewhere;
    EXPECT_EQ(elsewhere.Acquire(other.path.string()), Result::Acquired) << "each folder has its own lock";
    first.reset();
    EXPECT_EQ(second.Acquire(folder), Result::Acquired);
}

TEST(InstanceLock, AFolderThatCannotBeMadeFails) {
    testing::TempFolder home;
    const std::string file = home.Write("plain-file", "x");
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(file + "/rubello"), Result::Failed);
}

// A copy killed outright (SIGKILL: no shutdown, no clean-up) leaves no lock behind.
TEST(InstanceLock, AKilledHolderLeavesNoStaleLock) {
    testing::TempFolder home;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock;
        const char said = lock.Acquire(home.path.string()) == Result::Acquired ? 'y' : 'n';
        if (write(ready[1], &said, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    close(ready[0]);
    ASSERT_EQ(said, 'y');
    InstanceLock meanwhile;
    EXPECT_EQ(meanwhile.Acquire(home.path.string()), Result::Held);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    InstanceLock after;
    EXPECT_EQ(after.Acquire(home.path.string()), Result::Acquired);
}

TEST(InstanceLock, ALaterStartReachesTheHolderOfItsFolderOnly) {
    testing::TempFolder home, other;
    EXPECT_FALSE(InstanceLock::AskToRaise(home.path.string())) << "nobody listens yet";
    InstanceLock holder;
    ASSERT_EQ(holder.Acquire(home.path.string()), Result::Acquired);
    ASSERT_TRUE(holder.Listen());
    EXPECT_FALSE(holder.TakeRaiseRequest());
    EXPECT_FALSE(InstanceLock::AskToRaise(other.path.string()));
    // The same folder under another spelling is the same folder.
    EXPECT_TRUE(InstanceLock::AskToRaise(home.path.string() + "/."));
    EXPECT_TRUE(InstanceLock::AskToRaise(home.path.string()));
    EXPECT_TRUE(holder.TakeRaiseRequest()) << "two requests, one raise";
    EXPECT_FALSE(holder.TakeRaiseRequest());
}

TEST(InstanceLock, OnlyTheHolderListens) {
    testing::TempFolder home;
    InstanceLock holder, second;
    ASSERT_EQ(holder.Acquire(home.path.string()), Result::Acquired);
    ASSERT_EQ(second.Acquire(home.path.string()), Result::Held);
    EXPECT_FALSE(second.Listen());
    EXPECT_TRUE(holder.Listen());
}

}  // namespace
}  // namespace rubello
