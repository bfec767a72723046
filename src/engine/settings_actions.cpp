// Reading and writing the options at start-up and shutdown, and the settings that act on the
// window and the music player.
#include "engine/settings_actions.h"

#include <atomic>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "common/heart_designs.h"
#include "common/SaveProblems.h"
#include "common/paths.h"
#include "common/window_size.h"
#include "engine/engine_tables.h"
#include "persistence/OConfig.h"
#include "persistence/options_file.h"
#include "persistence/settings.h"
#include "platform/OWindow.h"
#include "platform/VolumeLines.h"
#include "platform/window_scale.h"

namespace rubello {

OMusic* screenMusic = nullptr;

namespace {

constexpr int DesignPickerCount = HeartDesignCount;

// Set when start-up found an options file it could not read; the first write keeps it aside.
// Written by the options writer's thread too.
std::atomic<bool> optionsFileDamaged = false;
// The same, as start-up found it: it stays set after the file was kept aside.
bool startedWithDamagedFile = false;

int DesignCount() {
    const OClip* picker = TableEntry(skinClips, 0);
    return picker != nullptr && picker->frameCount > 0 ? picker->frameCount : DesignPickerCount;
}

// The volume lines start at full volume every run: the players take the stored settings as soon
// as they are known. A setting outside 0..9 (a file that did not parse) leaves a player as it is.
void ApplyVolumeSettings(OSound* sound) {
    auto known = [](int setting) { return setting >= 0 && setting <= VolumeSteps; };
    if (sound != nullptr && known(SoundVolume)) sound->SetVolume(SettingToVolume(SoundVolume));
    if (screenMusic != nullptr && known(MusicVolume)) screenMusic->SetVolume(SettingToVolume(MusicVolume));
}

}  // namespace

bool ReadOptions(OWindow* window, OSound* sound, TScoresTable& scores) {
    OptionsReadInputs inputs;
    inputs.soundMixerVolume = VolumeLines::Get(EffectsLine);
    inputs.musicMixerVolume = VolumeLines::Get(MusicLine);
    inputs.designCount = DesignCount();
    OptionsReadResult result = LoadOptionsFile(StatePath(OptionsFileName), config, scores, inputs);
    optionsFileDamaged = result.damaged;
    startedWithDamagedFile = result.damaged;
    if (result.parsed && sound != nullptr) {
        sound->enabled = SoundOn;
        if (window != nullptr) sound->Init(window, DirectSound);
    }
    ApplyVolumeSettings(sound);
    if (!result.parsed) return false;
    ApplyTickPeriod(window);
    return true;
}

OptionsSnapshot SnapshotOptions(const OWindow* window, const OSound* sound, const TScoresTable& scores) {
    OptionsWriteInputs inputs;
    inputs.fullScreen = window != nullptr && window->fullScreen;
    inputs.directSoundActive = sound != nullptr ? sound->IsDirectSound() : DirectSound;
    return {StatePath(OptionsFileName), config, scores, CurrentSettings(), inputs};
}

bool WriteOptionsFile(OptionsSnapshot& snapshot) {
    // Cleared only by a write that kept the damaged file aside, so it is kept exactly once.
    const bool keepOld = optionsFileDamaged.load();
    std::string why;
    const bool written = WriteOptionsSnapshot(snapshot, keepOld, &why);
    SaveProblems::Report(snapshot.path, written, why);
    if (written && keepOld) optionsFileDamaged = false;
    return written;
}

bool WriteOptions(const OWindow* window, const OSound* sound, const TScoresTable& scores) {
    OptionsSnapshot snapshot = SnapshotOptions(window, sound, scores);
    return WriteOptionsFile(snapshot);
}

bool OptionsFileWasDamaged() { return startedWithDamagedFile; }

void ApplyTickPeriod(OWindow* window) {
    if (window == nullptr) return;
    int speed = FastSpeed >= 0 && FastSpeed < static_cast<int>(TickPeriods.size()) ? FastSpeed : FastSpeedReadDefault;
    window->SetTickPeriod(TickPeriods[speed]);
}

namespace {

bool DesktopHoldsDoubleWindow(int desktopWidth, int desktopHeight) {
    return desktopWidth >= DoubleScale * WindowWidth && desktopHeight >= DoubleScale * WindowHeight;
}

// The desktop in its own pixels, whatever the window's scale.
void DesktopSize(OWindow* window, int& width, int& height) {
    const int current = window->WindowScale();
    window->GetScreenSize(width, height);
    width *= current;
    height *= current;
}

}  // namespace

int WindowScaleFor(int choice, int desktopWidth, int desktopHeight) {
    if (choice == DoubleSizeOff || !DesktopHoldsDoubleWindow(desktopWidth, desktopHeight)) return SingleScale;
    return DoubleScale;
}

bool DoubleSizeFits(OWindow* window) {
    if (window == nullptr) return false;
    int width = 0, height = 0;
    DesktopSize(window, width, height);
    return DesktopHoldsDoubleWindow(width, height);
}

bool ApplyWindowScale(OWindow* window) {
    if (window == nullptr) return false;
    const int current = window->WindowScale();
    int screenWidth = 0;
    int screenHeight = 0;
    DesktopSize(window, screenWidth, screenHeight);
    const int wanted = WindowScaleFor(DoubleSize, screenWidth, screenHeight);
    if (wanted == current) return false;
    window->SetWindowScale(wanted);
    if (!window->fullScreen) {
        window->GetScreenSize(screenWidth, screenHeight);
        window->MoveTo((screenWidth - window->width) / 2, (screenHeight - window->height) / 2, 0, 0);
    }
    return true;
}

void StartMusic() {
    if (!MusicOn || screenMusic == nullptr) return;
    screenMusic->Play(OMusic::RandomTrack);
    screenMusic->SetVolume(SettingToVolume(MusicVolume));
}

}  // namespace rubello
