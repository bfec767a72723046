// One copy per state folder: the lock, its release when the holder dies, and raise requests.
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "temp_folder.h"

namespace rubello {
namespace {

using Result = InstanceLock::Result;
using Answer = InstanceLock::Answer;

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

// The guard needs no file: a folder that cannot even be made is guarded all the same.
TEST(InstanceLock, AFolderThatCannotBeWrittenIsStillGuarded) {
    testing::TempFolder home;
    const std::string folder = home.Write("plain-file", "x") + "/rubello";
    InstanceLock first, second;
    EXPECT_EQ(first.Acquire(folder), Result::Acquired);
    EXPECT_EQ(second.Acquire(folder), Result::Held);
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

TEST(InstanceLock, ALaterStartIsAnsweredByTheHolderOfItsFolderOnly) {
    testing::TempFolder home, other;
    EXPECT_EQ(InstanceLock::AskToRaise(home.path.string()), Answer::NobodyHome);
    InstanceLock holder;
    ASSERT_EQ(holder.Acquire(home.path.string()), Result::Acquired);
    EXPECT_FALSE(holder.TakeRaiseRequest());
    std::atomic<bool> raised = false, stop = false;
    std::thread loop([&] {
        while (!stop) {
            if (holder.TakeRaiseRequest()) raised = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(InstanceLock::AskToRaise(other.path.string()), Answer::NobodyHome);
    // The same folder under another spelling is the same folder.
    EXPECT_EQ(InstanceLock::AskToRaise(home.path.string() + "/."), Answer::Raised);
    stop = true;
    loop.join();
    EXPECT_TRUE(raised);
}

// A holder that never reaches its frame loop (still loading, or stuck before its window) leaves
// a later start without an answer, which it reports instead of keeping silent.
TEST(InstanceLock, AHolderThatDoesNotAnswerHasNoWindow) {
    testing::TempFolder home;
    InstanceLock holder;
    ASSERT_EQ(holder.Acquire(home.path.string()), Result::Acquired);
    EXPECT_EQ(InstanceLock::AskToRaise(home.path.string(), std::chrono::milliseconds(50)), Answer::NoWindow);
    EXPECT_TRUE(holder.TakeRaiseRequest()) << "the request still counts once the loop runs";
}

// A watched holder needs no polling: its loop sleeps until the watch says a request waits,
// answers it, and the watch goes on to the next one.
TEST(InstanceLock, AWatchedHolderIsWokenForEachRequest) {
    testing::TempFolder home;
    InstanceLock holder;
    ASSERT_EQ(holder.Acquire(home.path.string()), Result::Acquired);
    std::mutex mutex;
    std::condition_variable woken;
    ASSERT_TRUE(holder.WatchRequests([&] {
        const std::lock_guard<std::mutex> hold(mutex);
        woken.notify_all();
    }));
    EXPECT_FALSE(holder.WatchRequests([] {})) << "one watch at a time";
    // The loop answers only when the watch says so: a request it missed would leave its
    // asker without an answer.
    std::atomic<bool> stop = false;
    std::thread loop([&] {
        std::unique_lock<std::mutex> hold(mutex);
        while (!stop) {
            woken.wait(hold, [&] { return stop || holder.RequestWaiting(); });
            if (holder.RequestWaiting()) holder.TakeRaiseRequest();
        }
    });
    for (int n = 0; n < 3; ++n) EXPECT_EQ(InstanceLock::AskToRaise(home.path.string()), Answer::Raised) << n;
    {
        const std::lock_guard<std::mutex> hold(mutex);
        stop = true;
        woken.notify_all();
    }
    loop.join();
    holder.StopWatching();
    EXPECT_EQ(InstanceLock::AskToRaise(home.path.string(), std::chrono::milliseconds(50)), Answer::NoWindow)
        << "after the watch the holder still holds, and polls";
    EXPECT_TRUE(holder.TakeRaiseRequest());
}

}  // namespace
}  // namespace rubello
