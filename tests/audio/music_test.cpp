// The music worker: command order, auto-reset commands, blocking adds, random next tracks,
// stopping and shutdown. The worker runs on a fixed seed and polls only when a test asks, so
// "nothing else happened" is checked after a poll that comes behind every earlier command.
#include "audio/OMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "audio/wave_fixture.h"
#include "common/Random.h"
#include "platform/VolumeLines.h"
#include "platform/headless/HeadlessAudio.h"

namespace rubello {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// What the worker did to its MIDI player; shared with the test thread.
struct MidiState {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> commands;
    std::string open;
    std::string mode = "playing";  // what an open track reports
    bool holdOpen = false;         // Open blocks while set, like a slow device

    std::vector<std::string> Commands() {
        std::lock_guard guard(lock);
        return commands;
    }
    // Waits until `predicate` holds for the command list (at most five seconds).
    template <typename Predicate>
    bool WaitFor(Predicate predicate) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, 5s, [&] { return predicate(commands); });
    }
    void Release() {
        std::lock_guard guard(lock);
        holdOpen = false;
        changed.notify_all();
    }
    void SetMode(const std::string& m) {
        std::lock_guard guard(lock);
        mode = m;
    }
};

class TestMidi : public MidiPlayer {
public:
    explicit TestMidi(std::shared_ptr<MidiState> state) : state(std::move(state)) {}
    void CloseAndWait() override { Close("close wait"); }
    void Close() override { Close("close"); }
    bool Open(const std::string& path) override {
        std::unique_lock guard(state->lock);
        state->changed.wait(guard, [this] { return !state->holdOpen; });
        Add("open " + path);
        state->open = path;
        state->mode = "playing";
        return true;
    }
    bool Play() override {
        std::lock_guard guard(state->lock);
        Add("play");
        return true;
    }
    bool QueryMode(std::string& mode) override {
        std::lock_guard guard(state->lock);
        Add("status");
        mode = state->mode;
        return !state->open.empty();
    }

private:
    void Close(const char* command) {
        std::lock_guard guard(state->lock);
        Add(command);
        state->open.clear();
    }
    void Add(const std::string& command) {
        state->commands.push_back(command);
        state->changed.notify_all();
    }
    std::shared_ptr<MidiState> state;
};

size_t Count(const std::vector<std::string>& commands, const std::string& prefix) {
    return std::count_if(commands.begin(), commands.end(),
                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

class MusicTest : public ::testing::Test {
protected:
    MusicTest() {
        VolumeLines::Reset();
        for (int i = 0; i < 3; ++i) tracks.push_back(files.Write(std::to_string(i) + ".mid", {'M', 'T', 'h', 'd'}));
    }
    ~MusicTest() override { VolumeLines::Reset(); }

    // Polls by hand; the long grace lets a worker that is not stuck always finish at shutdown.
    static constexpr MusicTiming ByHand{.pollInterval = 10s, .timedPolls = false, .seed = 1234};

    std::unique_ptr<OMusic> MakeMusic(MusicTiming timing = ByHand) {
        return std::make_unique<OMusic>(std::make_unique<TestMidi>(state), timing);
    }
    void AddTracks(OMusic& music) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(music.AddTrack(i, tracks[i]));
    }
    // One poll, and the wait until the worker has made it: every command posted before has been
    // carried out by then.
    void Settle(OMusic& music) {
        const size_t polls = Count(state->Commands(), "status") + 1;
        music.Poll();
        ASSERT_TRUE(state->WaitFor([polls](auto& c) { return Count(c, "status") == polls; }));
    }
    // Commands without the status polls.
    std::vector<std::string> Commands() {
        std::vector<std::string> all = state->Commands();
        std::erase(all, "status");
        return all;
    }

    TempFolder files;
    std::vector<std::string> tracks;
    std::shared_ptr<MidiState> state = std::make_shared<MidiState>();
};

TEST_F(MusicTest, PlayClosesOpensAndStartsTheTrackInOrder) {
    auto music = MakeMusic();
    AddTracks(*music);
    music->Play(1);  // sent right after the adds: they must already have been taken
    EXPECT_TRUE(music->playing);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "play") == 1; }));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"close wait", "close", "open " + tracks[1], "play"}));
}

TEST_F(MusicTest, AddingFailsForMissingFilesAndReplacesAnIndex) {
    auto music = MakeMusic();
    EXPECT_FALSE(music->AddTrack(0, (files.path / "missing.mid").string()));
    // A file (sparse) too large to be music is refused before the device reads it.
    const std::string huge = files.Write("huge.mid", {'M', 'T', 'h', 'd'});
    std::filesystem::resize_file(huge, 200u << 20);
    EXPECT_FALSE(music->AddTrack(0, huge));
    music->Play(0);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close wait") == 1; }));
    ASSERT_TRUE(music->AddTrack(5, tracks[0]));
    ASSERT_TRUE(music->AddTrack(5, tracks[2]));
    music->Play(5);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "play") == 1; }));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"close wait", "close wait", "close", "open " + tracks[2], "play"}));
}

TEST_F(MusicTest, CommandsPostedWhileTheWorkerIsBusyAreTakenOnceWithTheLatestArgument) {
    auto music = MakeMusic();
    AddTracks(*music);
    state->holdOpen = true;
    music->Play(0);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close") == 2; }));  // now stuck opening
    music->Play(1);
    music->Play(2);
    state->Release();
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "play") == 2; }));
    Settle(*music);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"close wait", "close", "open " + tracks[0], "play", "close wait",
                                                    "close", "open " + tracks[2], "play"}));
}

TEST_F(MusicTest, CommandsWaitingTogetherAreTakenPlayBeforeStop) {
    auto music = MakeMusic();
    AddTracks(*music);
    state->holdOpen = true;
    music->Play(0);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close") == 2; }));
    music->Stop();  // posted first, taken second
    music->Play(1);
    state->Release();
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close wait") == 3; }));
    Settle(*music);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"close wait", "close", "open " + tracks[0], "play", "close wait",
                                                    "close", "open " + tracks[1], "play", "close wait"}));
}

TEST_F(MusicTest, AnEndedTrackIsFollowedByARandomOne) {
    auto music = MakeMusic();
    AddTracks(*music);
    music->Play(OMusic::RandomTrack);
    std::set<std::string> opened;
    for (int round = 1; round <= 12; ++round) {
        ASSERT_TRUE(state->WaitFor([round](auto& c) { return Count(c, "play") == size_t(round); }));
        std::vector<std::string> commands = Commands();
        opened.insert(commands[commands.size() - 2]);
        state->SetMode(round % 2 ? "Paused" : "PLAYING");  // either keeps the track
        Settle(*music);
        EXPECT_EQ(Count(Commands(), "play"), size_t(round));
        state->SetMode("stopped");
        music->Poll();
    }
    for (const std::string& open : opened) {
        EXPECT_NE(std::find(tracks.begin(), tracks.end(), open.substr(5)), tracks.end()) << open;
    }
    EXPECT_GE(opened.size(), 2u);  // twelve draws from three tracks on this seed
}

TEST_F(MusicTest, StopKeepsTheMusicClosedUntilTheNextPlay) {
    auto music = MakeMusic();
    AddTracks(*music);
    music->Play(0);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "play") == 1; }));
    music->Stop();
    EXPECT_FALSE(music->playing);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close wait") == 2; }));
    state->SetMode("stopped");
    for (int poll = 0; poll < 5; ++poll) Settle(*music);  // all fail: nothing is open
    EXPECT_EQ(Count(Commands(), "open"), 1u);
    music->Play(OMusic::RandomTrack);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "play") == 2; }));
}

TEST_F(MusicTest, RandomTrackWithAnEmptyListLeavesTheMusicClosed) {
    auto music = MakeMusic();
    music->Play(OMusic::RandomTrack);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close wait") == 1; }));
    Settle(*music);
    EXPECT_EQ(Commands(), std::vector<std::string>{"close wait"});
}

TEST_F(MusicTest, ShutdownClosesTheDeviceAndRestoresTheMusicVolume) {
    auto music = MakeMusic();
    AddTracks(*music);
    music->SetVolume(0x10000);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 0xFFFF);
    music->SetVolume(0);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 0);
    music->Play(2);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "play") == 1; }));
    music.reset();
    EXPECT_EQ(Commands().back(), "close");
    EXPECT_EQ(VolumeLines::Get(MusicLine), 0xFFFF);
}

TEST_F(MusicTest, AWorkerStuckInTheDeviceDoesNotHoldUpShutdown) {
    auto music = MakeMusic({.pollInterval = 20ms, .timedPolls = false, .seed = 1234});
    AddTracks(*music);
    state->holdOpen = true;
    music->Play(0);
    ASSERT_TRUE(state->WaitFor([](auto& c) { return Count(c, "close") == 2; }));
    music.reset();  // returns although the worker cannot finish before the release below
    EXPECT_EQ(Count(Commands(), "open"), 0u);
    state->Release();  // the abandoned worker finishes on its own state
    ASSERT_TRUE(state->WaitFor([](auto& c) { return !c.empty() && c.back() == "close"; }));
}

// The headless player has no signal of its own: waits (10 s at most) until its record holds
// `count` of `command`.
bool RecordsAtLeast(HeadlessAudio& audio, const std::string& command, size_t count) {
    for (int wait = 0; wait < 10000; ++wait) {
        if (Count(audio.MidiCommands(), command) >= count) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST_F(MusicTest, TheHeadlessPlayerRecordsWhatTheWorkerAskedFor) {
    HeadlessAudio audio([] { return 0u; });
    auto polled = [&](size_t count) { return RecordsAtLeast(audio, "status", count); };
    OMusic music(nullptr, ByHand);
    music.SetDevice(audio.CreateMidiPlayer());
    AddTracks(music);
    music.Play(2);
    music.Poll();  // taken after the play
    ASSERT_TRUE(polled(1));
    EXPECT_EQ(audio.MidiOpenPath(), tracks[2]);
    audio.EndMidiTrack();
    music.Poll();  // finds the end and starts a random track
    ASSERT_TRUE(polled(2));
    music.Poll();  // taken once that track has started
    ASSERT_TRUE(polled(3));
    std::vector<std::string> commands = audio.MidiCommands();
    std::erase(commands, "status");
    ASSERT_GE(commands.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 4),
              (std::vector<std::string>{"close wait", "close", "open " + tracks[2], "play"}));
    EXPECT_EQ(commands[4], "close wait");  // the track ended: a random one follows
    EXPECT_EQ(commands[7], "play");
}

// Without any timed poll, the player's end notice alone starts the next piece: the gap after a
// piece is the player's own, not up to a poll interval more.
TEST_F(MusicTest, TheEndOfATrackStartsTheNextWithoutWaitingForAPoll) {
    HeadlessAudio audio([] { return 0u; });
    auto started = [&](size_t count) { return RecordsAtLeast(audio, "play", count); };
    OMusic music(nullptr, ByHand);
    music.SetDevice(audio.CreateMidiPlayer());
    AddTracks(music);
    music.Play(2);
    ASSERT_TRUE(started(1));
    for (size_t piece = 2; piece <= 4; ++piece) {
        audio.EndMidiTrack();
        ASSERT_TRUE(started(piece)) << piece;
        EXPECT_NE(audio.MidiOpenPath(), "");
    }
    EXPECT_EQ(Count(audio.MidiCommands(), "open"), 4u);
}

// Without a thread of its own (a web page) the player does each command inside the call, polls
// only through PollWhenDue once its interval has passed, and draws its random tracks without
// moving the caller's generator, whose draws replay the game.
TEST_F(MusicTest, WithoutAThreadCommandsRunInsideTheCallAndTheCallersDrawsStay) {
    Random::Seed(4321);
    const uint32_t callerState = Random::State();
    MusicTiming timing = ByHand;
    timing.ownThread = false;
    timing.pollInterval = 0ms;
    auto music = MakeMusic(timing);
    AddTracks(*music);
    music->Play(2);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"close wait", "close", "open " + tracks[2], "play"}));
    state->SetMode("stopped");
    music->PollWhenDue();  // the track has ended: a random one follows at once
    EXPECT_EQ(Count(Commands(), "play"), 2u);
    music->Stop();
    EXPECT_EQ(Commands().back(), "close wait");
    EXPECT_EQ(Random::State(), callerState);

    MusicTiming slow = timing;
    slow.pollInterval = 1h;
    auto later = MakeMusic(slow);
    const size_t polls = Count(state->Commands(), "status");
    later->PollWhenDue();  // the first poll is due at once, the next only after an hour
    later->PollWhenDue();
    EXPECT_EQ(Count(state->Commands(), "status"), polls + 1);

    // The player's end notice (on the audio thread in a real player) starts nothing itself: the
    // next tick's PollWhenDue does, without waiting for the poll interval.
    HeadlessAudio audio([] { return 0u; });
    OMusic inlineMusic(nullptr, slow);
    inlineMusic.SetDevice(audio.CreateMidiPlayer());
    AddTracks(inlineMusic);
    inlineMusic.Play(2);
    inlineMusic.PollWhenDue();
    audio.EndMidiTrack();
    EXPECT_EQ(Count(audio.MidiCommands(), "play"), 1u);
    inlineMusic.PollWhenDue();
    EXPECT_EQ(Count(audio.MidiCommands(), "play"), 2u);
    EXPECT_EQ(inlineMusic.TracksStarted(), 2);
}

TEST(MusicDefaults, WithoutADeviceEverythingIsSilent) {
    OMusic music;
    EXPECT_FALSE(music.AddTrack(0, "/nonexistent/0.mid"));
    music.Play(OMusic::RandomTrack);
    EXPECT_TRUE(music.playing);
    music.Stop();
    EXPECT_FALSE(music.playing);
}

}  // namespace
}  // namespace rubello
