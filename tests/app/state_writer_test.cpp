// The state writer: the newest state wins, a burst makes one write per file, game files land
// before the options file that names their moves, nothing is dropped.
#include "app/StateWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace rubello {
namespace {

OptionsSnapshot Marked(const std::string& mark) {
    OptionsSnapshot snapshot;
    snapshot.tree.SetString("Mark", mark);
    return snapshot;
}

// A write that records what it wrote and, while `held`, waits before finishing.
struct RecordingWrite {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> written;
    bool held = false;
    bool started = false;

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
    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        held = false;
        changed.notify_all();
    }
};

TEST(StateWriter, ABurstDuringAWriteBecomesOneWriteOfTheNewestState) {
    RecordingWrite recorder;
    recorder.held = true;
    StateWriter writer([&](OptionsSnapshot& s) { recorder(s); });
    writer.Post(Marked("first"));
    recorder.WaitStarted();
    // The thread is busy with the first: these replace one another, and Post never waits.
    for (const char* mark : {"second", "third", "fourth"}) writer.Post(Marked(mark));
    recorder.Release();
    writer.Settle();
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(writer.OptionsWritesDone(), 2);
}

TEST(StateWriter, FinishWritesWhatWaitsAndLaterPostsStillWrite) {
    RecordingWrite recorder;
    recorder.held = true;
    StateWriter writer([&](OptionsSnapshot& s) { recorder(s); });
    writer.Post(Marked("busy"));
    recorder.WaitStarted();
    writer.Post(Marked("waiting"));
    recorder.Release();
    writer.Finish();
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"busy", "waiting"}));
    writer.Post(Marked("after"));
    EXPECT_EQ(recorder.written.back(), "after") << "written on the caller's thread, not dropped";
}

TEST(StateWriter, NothingPostedNothingWritten) {
    RecordingWrite recorder;
    {
        StateWriter writer([&](OptionsSnapshot& s) { recorder(s); });
        writer.Settle();
    }
    EXPECT_TRUE(recorder.written.empty());
}

TEST(StateWriter, GameFilesOfARoundLandBeforeItsOptionsAndEachFileKeepsItsNewest) {
    RecordingWrite recorder;
    recorder.held = true;
    std::vector<std::string> files;  // "path:content" as written, options as "options:mark"
    StateWriter writer(
        [&](OptionsSnapshot& s) {
            recorder(s);
            files.push_back("options:" + recorder.written.back());
        },
        [&](const std::string& path, const std::vector<uint8_t>& content) {
            files.push_back(path + ":" + std::string(content.begin(), content.end()));
        });
    writer.Post(Marked("busy"));
    recorder.WaitStarted();
    // While the thread writes, two moves happen: each posts its game file, then its options.
    writer.Replace("curr", {'1'});
    writer.Post(Marked("move 1"));
    writer.Replace("repl", {'r'});
    writer.Replace("curr", {'2'});
    writer.Post(Marked("move 2"));
    recorder.Release();
    writer.Settle();
    EXPECT_EQ(files, (std::vector<std::string>{"options:busy", "curr:2", "repl:r", "options:move 2"}));

    // A file posted after the options (the journal's clearing) lands after them; newer options
    // still go behind every file posted before them.
    files.clear();
    recorder.started = false;  // the thread is idle after Settle
    recorder.held = true;
    writer.Post(Marked("busy again"));
    recorder.WaitStarted();
    writer.Replace("curr", {'3'});
    writer.Post(Marked("move 3"));
    writer.Replace("journal", {});
    writer.Replace("curr", {'4'});
    writer.Post(Marked("move 4"));
    writer.Replace("journal", {'j'});
    recorder.Release();
    writer.Settle();
    EXPECT_EQ(files, (std::vector<std::string>{"options:busy again", "curr:4", "journal:j", "options:move 4"}));

    writer.Finish();
    writer.Replace("late", {'x'});
    EXPECT_EQ(files.back(), "late:x") << "written on the caller's thread, not dropped";
}

}  // namespace
}  // namespace rubello
