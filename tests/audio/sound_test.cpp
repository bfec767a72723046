// The effect player on both output paths, and the volume lines it uses.
#include "audio/OSound.h"

#include <gtest/gtest.h>

#include "audio/OSoundData.h"
#include "audio/OVolumeOut.h"
#include "audio/wave_fixture.h"
#include "platform/VolumeLines.h"
#include "platform/headless/HeadlessAudio.h"

namespace rubello {
namespace {

using testing::MakeWave;
using testing::TempFolder;

// Each test gets a headless audio device whose clock reads the fixture's now, so a test moves time
// by assigning now before a Play call; the records the device keeps are what the assertions
// inspect.
class SoundTest : public ::testing::Test {
protected:
    // now is declared before audio, so it is initialised first, and the lambda reads it on every
    // clock query rather than copying it. Resetting the volume lines on both construction and
    // destruction keeps a test from seeing or leaving a changed line.
    SoundTest() : audio([this] { return now; }) { VolumeLines::Reset(); }
    ~SoundTest() override { VolumeLines::Reset(); }

    // Loads effects 0 (300 ms), 2 (100 ms) and 6 (1000 ms).
    void LoadEffects(OSound& sound) {
        // MakeWave writes 16 data bytes per millisecond, so these three effects hold 4800, 1600
        // and 16000 sample bytes; Live finds their buffers by those sizes.
        ASSERT_TRUE(sound.LoadWav(0, files.Write("0.wav", MakeWave(300))));
        ASSERT_TRUE(sound.LoadWav(2, files.Write("2.wav", MakeWave(100))));
        ASSERT_TRUE(sound.LoadWav(6, files.Write("6.wav", MakeWave(1000))));
    }
    // Buffers still alive, by the effect's size in bytes.
    std::shared_ptr<BufferRecord> Live(uint32_t bytes) {
        for (auto& record : audio.Buffers())
            if (!record->destroyed && record->size == bytes) return record;
        return nullptr;
    }

    uint32_t now = 0;
    HeadlessAudio audio;
    TempFolder files;
};

TEST_F(SoundTest, OwnBuffersRestartOnlyTheirEffectAndDoNotInterruptWithoutRestart) {
    OSound sound;
    ASSERT_TRUE(sound.Init(&audio, true));
    EXPECT_TRUE(sound.IsDirectSound());
    LoadEffects(sound);
    auto six = Live(16000);
    auto zero = Live(4800);
    ASSERT_TRUE(six && zero);
    std::vector<uint8_t> wave = MakeWave(1000);
    // The buffer gets only the samples: the 44-byte header of the file image is not in it.
    EXPECT_EQ(six->samples, std::vector<uint8_t>(wave.begin() + 44, wave.end()));

    sound.Play(0, true);
    sound.Play(6, true);
    // Effect 6 lasts 1000 ms, so restarted at 100 it plays until 1100; that is why the Play at 200
    // is ignored and the one at 1200 starts it again.
    now = 100;
    sound.Play(6, true);   // rewinds 6; 0 keeps playing
    now = 200;
    sound.Play(6, false);  // 6 still plays: not interrupted
    sound.Play(2, false);  // 2 is idle: starts
    now = 1200;
    sound.Play(6, false);  // 6 has ended: plays again from the start
    EXPECT_EQ(six->starts, (std::vector<uint32_t>{0, 100, 1200}));
    EXPECT_EQ(zero->starts, (std::vector<uint32_t>{0}));
    EXPECT_EQ(Live(1600)->starts, (std::vector<uint32_t>{200}));
    // The own-buffer path never goes through the shared player.
    EXPECT_TRUE(audio.PlayerRequests().empty());
}

TEST_F(SoundTest, SharedVoiceIsReplacedOnRestartAndBusyWithoutIt) {
    OSound sound;
    ASSERT_TRUE(sound.Init(&audio, false));
    LoadEffects(sound);
    sound.Play(6, true);
    now = 100;
    sound.Play(6, true);   // replaces the first
    now = 200;
    sound.Play(2, false);  // dropped: the voice is busy
    // At 1100 the replacement started at 100 has just run its full 1000 ms.
    now = 1100;
    sound.Play(2, false);  // the voice is free again
    std::vector<PlayerRecord> requests = audio.PlayerRequests();
    ASSERT_EQ(requests.size(), 4u);
    // Each Play makes one request; requests without restart carry noStop, and the one at 200 is
    // refused because the voice is still busy.
    const bool accepted[] = {true, true, false, true};
    const bool noStop[] = {false, false, true, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(requests[i].accepted, accepted[i]) << i;
        EXPECT_EQ(requests[i].noStop, noStop[i]) << i;
    }
    EXPECT_EQ(requests[0].size, MakeWave(1000).size());  // the whole file image
    // Only the own-buffer path creates buffers.
    EXPECT_TRUE(audio.Buffers().empty());
}

TEST_F(SoundTest, DisabledOrUnknownEffectsPlayNothing) {
    // The same calls run on both paths against one device, so the checks after the loop cover the
    // buffers and requests of both.
    for (bool direct : {true, false}) {
        OSound sound;
        sound.Init(&audio, direct);
        LoadEffects(sound);
        sound.enabled = false;
        sound.Play(6, true);
        sound.enabled = true;
        // Effect 3 was never loaded.
        sound.Play(3, true);
        // Once unloaded, slot 6 plays nothing; unloading slot 42, which holds nothing, must not
        // fail.
        sound.Unload(6);
        sound.Play(6, true);
        sound.Unload(42);
    }
    for (auto& record : audio.Buffers()) EXPECT_TRUE(record->starts.empty());
    EXPECT_TRUE(audio.PlayerRequests().empty());
}

TEST_F(SoundTest, VolumeIsAttenuationOnOwnBuffersAndTheEffectsLineOtherwise) {
    // The expected pairs fit -3000 × (1 - volume / 65535) truncated toward zero: 0x8000 gives
    // -1499.98, kept as -1499, and 1 gives -2999.95, kept as -2999.
    const std::pair<int, int> attenuation[] = {{0xFFFF, 0}, {0x8000, -1499}, {1, -2999}, {0, -3000}};
    for (auto [volume, hundredths] : attenuation) EXPECT_EQ(EffectAttenuation(volume), hundredths) << volume;

    {
        OSound sound;
        sound.Init(&audio, true);
        LoadEffects(sound);
        sound.SetVolume(0);
        EXPECT_EQ(VolumeLines::Get(EffectsLine), 0xFFFF);  // the line is left alone
        sound.Play(6, true);
        // The attenuation chosen by SetVolume reaches the buffer when the effect is played.
        EXPECT_EQ(Live(16000)->volume, -3000);
    }
    {
        // Each block's closing brace destroys its OSound, which the check after both blocks relies
        // on.
        OSound sound;
        sound.Init(&audio, false);
        sound.SetVolume(0x1234);
        EXPECT_EQ(VolumeLines::Get(EffectsLine), 0x1234);
    }
    EXPECT_EQ(VolumeLines::Get(EffectsLine), 0xFFFF);  // restored when the player ends
}

TEST_F(SoundTest, SwitchingPathsRecreatesEveryBufferFromItsFile) {
    OSound sound;
    ASSERT_TRUE(sound.Init(&audio, true));
    LoadEffects(sound);
    // One buffer per loaded effect.
    ASSERT_EQ(audio.Buffers().size(), 3u);
    EXPECT_TRUE(sound.Init(&audio, false));
    EXPECT_FALSE(sound.IsDirectSound());
    // Switching to the shared path destroys every buffer.
    for (auto& record : audio.Buffers()) EXPECT_TRUE(record->destroyed);
    sound.Play(6, true);
    EXPECT_EQ(audio.PlayerRequests().size(), 1u);

    EXPECT_TRUE(sound.Init(&audio, true));
    // Switching back appends three new records, one per effect, each filled once from its file
    // rather than taken over from the destroyed buffers.
    ASSERT_EQ(audio.Buffers().size(), 6u);
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(audio.Buffers()[i]->fills, 1);
    EXPECT_TRUE(sound.Init(&audio, true));  // no change: nothing recreated
    EXPECT_EQ(audio.Buffers().size(), 6u);
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheSharedVoiceStays) {
    audio.SetDeviceAvailable(false);
    OSound sound;
    // Init reports failure and the object keeps the shared path, which still reaches the player.
    EXPECT_FALSE(sound.Init(&audio, true));
    EXPECT_FALSE(sound.IsDirectSound());
    LoadEffects(sound);
    sound.Play(6, true);
    EXPECT_EQ(audio.PlayerRequests().size(), 1u);

    OSound neverInitialised;
    // LoadWav succeeds on an OSound that was never initialised, since LoadEffects asserts it.
    LoadEffects(neverInitialised);
    neverInitialised.Play(6, true);  // no devices at all: silent, no crash
}

TEST_F(SoundTest, BadWaveFilesLeaveTheirEffectSilent) {
    OSound sound;
    sound.Init(&audio, true);
    EXPECT_FALSE(sound.LoadWav(1, (files.path / "missing.wav").string()));
    // The header claims 100000 data bytes while the file holds 1600; loading reports success, yet
    // the empty buffer list at the end shows no buffer was made.
    EXPECT_TRUE(sound.LoadWav(3, files.Write("short.wav", MakeWave(100, 100000))));  // claims more than it has
    EXPECT_TRUE(sound.LoadWav(4, files.Write("tiny.wav", {'R', 'I', 'F', 'F'})));
    // A real wave grown (sparse) to 200 MB is refused before it is read.
    const std::string huge = files.Write("huge.wav", MakeWave(100));
    // 200u << 20 is 209715200 bytes; both LoadWav and OSoundData::Create refuse a file of that
    // size.
    std::filesystem::resize_file(huge, 200u << 20);
    EXPECT_FALSE(sound.LoadWav(5, huge));
    EXPECT_EQ(OSoundData::Create(*audio.CreateSoundDevice(), huge), nullptr);
    sound.Play(1, true);
    sound.Play(3, true);
    sound.Play(4, true);
    // None of the failed or malformed effects got a buffer, even on the own-buffer path.
    EXPECT_TRUE(audio.Buffers().empty());
}

TEST_F(SoundTest, LostBufferIsRestoredAndRefilledOnItsNextPlay) {
    OSound sound;
    sound.Init(&audio, true);
    LoadEffects(sound);
    auto six = Live(16000);
    // A lost buffer is restored on the next Play, refilled from the effect's data and then started
    // once; fills also counts the fill made at load.
    six->lost = true;
    sound.Play(6, true);
    EXPECT_EQ(six->restores, 1);
    EXPECT_EQ(six->fills, 2);
    EXPECT_EQ(six->starts.size(), 1u);
}

// Resets the volume lines around each test, as SoundTest does.
class VolumeOutTest : public ::testing::Test {
protected:
    VolumeOutTest() { VolumeLines::Reset(); }
    ~VolumeOutTest() override { VolumeLines::Reset(); }
};

TEST_F(VolumeOutTest, OutOfRangeVolumesAreIgnoredAndLinesAreIndependent) {
    OVolumeOut effects(0);
    OVolumeOut music(1);
    EXPECT_EQ(effects.GetVolume(), 0xFFFF);
    EXPECT_EQ(effects.GetMinimum(), 0);
    EXPECT_EQ(effects.GetMaximum(), 0xFFFF);
    effects.SetVolume(0x1234);
    // 0x10000 is one past the maximum and -7281 cast to unsigned is far above it, so both calls
    // leave 0x1234 in place.
    effects.SetVolume(0x10000);
    effects.SetVolume(static_cast<unsigned>(-7281));
    EXPECT_EQ(effects.GetVolume(), 0x1234);
    EXPECT_EQ(music.GetVolume(), 0xFFFF);

    OVolumeOut master(2);
    master.SetVolume(0x8000);
    // The effects line's gain is its own fraction of 0xFFFF times the master line's fraction:
    // about 0.0711 × 0.5000 ≈ 0.0356.
    EXPECT_NEAR(VolumeLines::Gain(EffectsLine), (0x1234 / 65535.0) * (0x8000 / 65535.0), 1e-9);
    music.Disable();
    // Disable zeroes the line's gain while GetVolume still reports the stored volume.
    EXPECT_EQ(VolumeLines::Gain(MusicLine), 0.0);
    EXPECT_EQ(music.GetVolume(), 0xFFFF);
    music.Enable();
    EXPECT_GT(VolumeLines::Gain(MusicLine), 0.0);

    OVolumeOut none(7);
    EXPECT_FALSE(none.open);
    EXPECT_EQ(none.GetVolume(), -1);
    EXPECT_EQ(none.GetSteps(), -1);
    none.SetVolume(5);
}

TEST_F(VolumeOutTest, OnlyTheLastConstructedControlHearsVolumeChangesUntilAnyIsDestroyed) {
    // The callback is a lambda without captures, so the list it writes to must be static; clearing
    // it keeps a repeated run from seeing old entries.
    static std::vector<std::pair<int, int>> heard;
    heard.clear();
    auto record = [](int volume, int user) { heard.push_back({volume, user}); };
    auto first = std::make_unique<OVolumeOut>(0);
    auto second = std::make_unique<OVolumeOut>(0);
    first->SetChangeCallback(record, 1);
    second->SetChangeCallback(record, 2);
    first->SetVolume(100);
    // The change made through first is reported with second's callback and user value, second
    // being the control constructed last.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{100, 2}}));
    first->Disable();  // switching the line off and on changes no volume
    first->Enable();
    EXPECT_EQ(heard.size(), 1u);
    first.reset();  // destroying any control ends the notifications
    second->SetVolume(200);
    EXPECT_EQ(heard.size(), 1u);

    // Constructing a new control makes it the notified one again.
    OVolumeOut third(0);
    third.SetChangeCallback(record, 3);
    third.SetVolume(300);
    EXPECT_EQ(heard.back(), (std::pair<int, int>{300, 3}));
    OVolumeOut inert(7);  // finds no line and leaves no control notified
    third.SetVolume(400);
    // inert's construction ended the notifications, so the change to 400 is not heard.
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace rubello
