// The preview's window: sprite loading, audio, the scene and input forwarding.
#include "app/PreviewWindow.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/fatal_missing_file.h"
#include "common/paths.h"
#include "engine/EffectsOverlay.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"

namespace rubello {

namespace {

// Formats into a 64-byte buffer, so longer names are cut off; Numbered("wav/%d.wav", 3) gives
// "wav/3.wav".
std::string Numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Loads a clip of the data tree into `clip`; the program cannot go on without it.
template <class T>
std::unique_ptr<T> LoadOrDie(const std::string& relative) {
    // T needs a default constructor and a Load that takes the full path and returns false on
    // failure; FatalMissingFile is given that full path.
    auto clip = std::make_unique<T>();
    const std::string path = DataPath(relative);
    if (!clip->Load(path)) FatalMissingFile(path);
    return clip;
}

// The MIDI files of the music folder, sorted so that track numbers do not depend on the
// file system.
std::vector<std::string> MusicFiles() {
    std::vector<std::string> files;
    std::error_code error;
    // With the error_code overload, a missing music folder yields no files instead of throwing;
    // the extension test is exact, so ".MID" files are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("music"), error)) {
        if (entry.path().extension() == ".mid") files.push_back(entry.path().string());
    }
    // Sorted by the full path string, so the k-th file in that order becomes track k.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

PreviewWindow::PreviewWindow() = default;

PreviewWindow::~PreviewWindow() {
    // Clears the shared pointer only while it still names this window's sound, leaving one set
    // elsewhere alone.
    if (screenSound == &sound) screenSound = nullptr;
}

bool PreviewWindow::OnCreate() {
    SetTitle("Rubello");
    // Clips load before the scene is built because the scene keeps a reference to them; a missing
    // one ends the program here.
    LoadClips();
    StartAudio();

    int screenWidth = 0, screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    // Centres the 800 × 600 window: on a 1920 × 1080 screen it goes to (560, 240).
    MoveTo((screenWidth - 800) / 2, (screenHeight - 600) / 2, 800, 600);
    SetWindowRegion({0, 0, 800, 600}, 30, 30);

    screen = std::make_unique<PreviewScreen>(this, clips);
    screen->backgroundColour = ScreenColour;
    // Open is handed the address of currentEngine, which every handler below checks for null
    // before forwarding.
    screen->Open(&currentEngine);
    return true;
}

void PreviewWindow::LoadClips() {
    clips.background = LoadOrDie<OClip>("clp/0.clp");
    for (int n = 0; n < 4; ++n)
        clips.frameStrips.push_back(LoadOrDie<OClip>(Numbered("clp/mainwnd/%d.clp", n)));
    for (int n = 0; n < ColourCount; ++n) {
        // Colour ids run from 0 to ColourCount − 1, matching the index into hearts that the
        // scene's cellColours picks.
        auto heart = LoadOrDie<ABall>(Numbered("clp/ball/%d.clp", n));
        heart->frameDelay = 0;
        heart->colour = n;
        clips.hearts.push_back(std::move(heart));
    }
    clips.closeButton = LoadOrDie<OClip>("clp/buttons/0.clp");
}

void PreviewWindow::StartAudio() {
    sound.Init(this, DirectSound);
    // screenSound is set only after every effect has been asked to load.
    for (int n = 0; n < EffectCount; ++n) sound.LoadWav(n, DataPath(Numbered("wav/%d.wav", n)));
    screenSound = &sound;

    music.SetDevice(GetPlatform()->Audio().CreateMidiPlayer());
    const std::vector<std::string> tracks = MusicFiles();
    for (size_t k = 0; k < tracks.size(); ++k) music.AddTrack(static_cast<int>(k), tracks[k]);
    // Play is called only when a track exists, so an empty or missing music folder just gives no
    // music.
    if (!tracks.empty()) music.Play(OMusic::RandomTrack);
}

void PreviewWindow::OnDestroy() {
    // Music stops and the engine closes before the scene is destroyed.
    music.Stop();
    if (currentEngine) currentEngine->Close(0);
    currentEngine = nullptr;
    screen.reset();
    if (screenSound == &sound) screenSound = nullptr;
}

void PreviewWindow::OnTick(int elapsedMs) {
    if (currentEngine) currentEngine->Tick(elapsedMs);
}

void PreviewWindow::OnPaint(int) {
    if (!currentEngine) return;
    currentEngine->RedrawStack();
    currentEngine->Redraw();
}

void PreviewWindow::OnMouseMove(int x, int y) {
    if (currentEngine) currentEngine->OnMouseMove(x, y);
}

void PreviewWindow::OnLButtonDown(int x, int y) {
    if (currentEngine) currentEngine->OnLButtonDown(x, y);
}

void PreviewWindow::OnLButtonUp(int x, int y) {
    if (currentEngine) currentEngine->OnLButtonUp(x, y);
}

void PreviewWindow::OnKeyDown(int virtualKey, int modifiers) {
    // Escape is taken here and never forwarded, so the scene does not see it.
    if (virtualKey == VkEscape) {
        RequestClose();
        return;
    }
    if (currentEngine) currentEngine->OnKeyDown(virtualKey, modifiers);
}

void PreviewWindow::OnKeyUp(int virtualKey, int modifiers) {
    if (currentEngine) currentEngine->OnKeyUp(virtualKey, modifiers);
}

void PreviewWindow::OnChar(signed char character, int modifiers) {
    if (currentEngine) currentEngine->OnChar(character, modifiers);
}

}  // namespace rubello
