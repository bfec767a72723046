// The options writer: the newest state wins, a burst makes one write, nothing is dropped.
#include "app/OptionsWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace rubello {
namespace {

// The snapshot carries only the Mark string, so each recorded write shows which post produced it.
OptionsSnapshot Marked(const std::string& mark) {
    OptionsSnapshot snapshot;
    snapshot.tree.SetString("Mark", mark);
    return snapshot;
}

// A write that records what it wrote and, while `held`, waits before finishing.
struct RecordingWrite {
    // The lock guards written, held and started. The condition variable signals changes to each of
    // them.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> written;
    bool held = false;
    bool started = false;

    // The write sets started before blocking, so the test can know the writer's thread is inside a
    // write while held keeps it there.
    void operator()(OptionsSnapshot& snapshot) {
        std::unique_lock<std::mutex> guard(lock);
        started = true;
        changed.notify_all();
        changed.wait(guard, [this] { return !held; });
        written.push_back(snapshot.tree.GetString("Mark", ""));
    }
    void WaitStarted() {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return started; });
    }
    // Clearing held and notifying wakes the blocked write, which then records its mark.
    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        held = false;
        changed.notify_all();
    }
};

TEST(OptionsWriter, ABurstDuringAWriteBecomesOneWriteOfTheNewestState) {
    RecordingWrite recorder;
    // held is set before the writer exists, so the very first write blocks.
    recorder.held = true;
    OptionsWriter writer([&](OptionsSnapshot& s) { recorder(s); });
    writer.Post(Marked("first"));
    // Once the first write has started, the later posts can only wait or replace one another.
    recorder.WaitStarted();
    // The thread is busy with the first: these replace one another, and Post never waits.
    for (const char* mark : {"second", "third", "fourth"}) writer.Post(Marked(mark));
    recorder.Release();
    writer.Drain();
    // The second and third posts were replaced by the fourth before a write took them.
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(writer.WritesDone(), 2);
}

TEST(OptionsWriter, FinishWritesWhatWaitsAndLaterPostsStillWrite) {
    RecordingWrite recorder;
    recorder.held = true;
    OptionsWriter writer([&](OptionsSnapshot& s) { recorder(s); });
    writer.Post(Marked("busy"));
    recorder.WaitStarted();
    writer.Post(Marked("waiting"));
    recorder.Release();
    // Finish writes the waiting "waiting" snapshot after the released "busy" one.
    writer.Finish();
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"busy", "waiting"}));
    writer.Post(Marked("after"));
    EXPECT_EQ(recorder.written.back(), "after") << "written on the caller's thread, not dropped";
}

TEST(OptionsWriter, NothingPostedNothingWritten) {
    RecordingWrite recorder;
    {
        OptionsWriter writer([&](OptionsSnapshot& s) { recorder(s); });
        // Drain with nothing posted must return, and the writer's end must call the write zero
        // times.
        writer.Drain();
    }
    EXPECT_TRUE(recorder.written.empty());
}

}  // namespace
}  // namespace rubello
