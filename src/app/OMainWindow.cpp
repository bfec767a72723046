// The game's window: start-up, forwarding, window drag, closing and shutdown.
#include "app/OMainWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/fatal_missing_file.h"
#include "app/music_playlist.h"
#include "app/screen_setup.h"
#include "app/sprite_loading.h"
#include "board_view/sprite_tables.h"
#include "common/file_io.h"
#include "common/due_time.h"
#include "common/paths.h"
#include "common/window_size.h"
#include "engine/EffectsOverlay.h"
#include "engine/OKillWindowButton.h"
#include "engine/settings_actions.h"
#include "game/game_flags.h"
#include "graphics/pending_frames.h"
#include "persistence/options_changes.h"
#include "persistence/settings.h"
#include "platform/shutdown_signals.h"
#include "screens/AMainWindow.h"
#include "screens/screen_colour.h"
#include "screens/screens.h"

namespace rubello {

namespace {
// The application icon as the data tree ships it, beside the clip folders.
constexpr char IconFile[] = "rubello.png";

// Loading reads each data file whole and frees it again; glibc keeps such memory for later
// unless asked to give it back to the system.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

OMainWindow::OMainWindow() = default;

OMainWindow::~OMainWindow() {
    // Normally done by OnDestroy; this covers a window destroyed without its loop ending.
    ReleaseAll();
}

bool OMainWindow::Start(int show) {
    backgroundColour = ScreenColour;
    popupStyle = true;
    fixedSize = true;
    SetTickPeriod(StartTickPeriodMs);
    startFailure = StartFailure::None;
    if (Create("Main", "OMainWindow", WindowWidth, WindowHeight, show)) return true;
    if (startFailure == StartFailure::None) startFailure = WindowCreated() ? StartFailure::Stopped : StartFailure::NoWindow;
    return false;
}

bool OMainWindow::TakeStateFolder() {
    if (!instanceLock) return true;
    switch (instanceLock->Acquire(StateRoot())) {
        case InstanceLock::Result::Held:
            return false;
        case InstanceLock::Result::Acquired:
            // Holding the folder, no other copy can be writing here: sweep what killed writes left.
            RemoveStaleTemporaries(StateRoot());
            if (Platform* platform = GetPlatform(); platform && platform->WakesFromAnyThread())
                requestsWatched = instanceLock->WatchRequests([platform] { platform->WakeFromAnyThread(); });
            break;
        case InstanceLock::Result::Failed:
            // Without a guard the game still plays, as it would without the folder.
            break;
    }
    return true;
}

bool OMainWindow::OnCreate() {
    if (!TakeStateFolder()) {
        startFailure = StartFailure::CopyRunning;
        return false;
    }
    promoShown = false;
    for (int i = 0; i < SkinsSize; ++i) Skins[i] = i;
    BuildPlayList();
    NewGameNeeded.fill(1);
    SetTitle("Rubello");
    SetIcon(DataPath(IconFile));
    sound.Init(this, DirectSound);
    // Every clip file is read and its structure checked now; its JPEG frames decode when first
    // shown or, a slice per tick, while the intro plays, before any other screen opens.
    SetPendingFrameFailure(FatalMissingFile);
    DeferFrameDecoding(true);
    LoadSpriteTables();
    LoadSounds();
    // Asked to end while loading: nothing to save yet, so end before the screens exist.
    if (ShutdownSignalled()) {
        DeferFrameDecoding(false);
        return false;
    }
    smallBalls = std::make_unique<SmallBalls>();
    effectsOverlay = smallBalls.get();
    screenSound = &sound;
    screenMusic = &music;
    CreateScreens(this);
    DeferFrameDecoding(false);
    if (mainScreen) mainScreen->gameFiles = &stateWriter;
    currentEngine = nullptr;
    if (OKillWindowButton* intro = IntroScreen()) {
        intro->Open(&currentEngine);
        ShapeWindow(intro->width, intro->height);
    }
    gameSaved = mainScreen && ReadOptions(this, &sound, mainScreen->scores);
    ApplyWindowScale(this);
    optionsRead = true;
    TakeOptionsChanged();  // what start-up noted is what was just read
    ReturnFreedMemory();
    return true;
}

void OMainWindow::BuildPlayList() {
    music.SetDevice(GetPlatform()->Audio().CreateMidiPlayer());
    AddMusicTracks();
}

void OMainWindow::AddMusicTracks() {
    const std::vector<std::string> tracks = MusicTracks(DataPath("music"));
    // A track that cannot be opened still takes its number.
    for (size_t k = 0; k < tracks.size(); ++k) music.AddTrack(static_cast<int>(k), tracks[k]);
    if (music.playing) music.Play(OMusic::RandomTrack);
}

void OMainWindow::LoadSounds() {
    for (int n = 0; n < EffectCount; ++n) sound.LoadWav(n, DataPath("wav/" + std::to_string(n) + ".wav"));
}

void OMainWindow::ShapeWindow(int w, int h) {
    int screenWidth = 0, screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    SetWindowRegion({0, 0, w, h}, RegionCorner, RegionCorner);
    MoveTo((screenWidth - w) / 2, (screenHeight - h) / 2, w, h);
}

void OMainWindow::OnDestroy() {
    if (currentEngine) currentEngine->Close(0);
    currentEngine = nullptr;
    if (mainScreen) mainScreen->EndDemo();
    // The last write goes through the writer too, after anything still waiting there.
    if (optionsRead && mainScreen) stateWriter.Post(PlayerOptions());
    stateWriter.Finish();
    optionsRead = false;
    // The watch calls on the platform, which goes with the window.
    if (instanceLock) instanceLock->StopWatching();
    requestsWatched = false;
    ReleaseAll();
}

OptionsSnapshot OMainWindow::PlayerOptions() const {
    OptionsSnapshot snapshot = SnapshotOptions(this, &sound, mainScreen->scores);
    // The demo and the replay run at their own level; the player's is the one to keep.
    if (demoRunning) snapshot.settings.level = savedLevel;
    return snapshot;
}

void OMainWindow::ServiceRequests() {
    if (ShutdownSignalled() && !signalClose) {
        signalClose = true;
        closing = true;
        RequestClose();
    }
    if (instanceLock && instanceLock->TakeRaiseRequest()) ShowRestored(true);
    if (TakeOptionsChanged() && optionsRead && mainScreen) stateWriter.Post(PlayerOptions());
}

void OMainWindow::ReleaseAll() {
    music.Stop();
    effectsOverlay = nullptr;
    smallBalls.reset();
    DestroyScreens();
    FreeSpriteTables();
    currentEngine = nullptr;
    if (screenSound == &sound) screenSound = nullptr;
    if (screenMusic == &music) screenMusic = nullptr;
}

void OMainWindow::OnCloseRequest() {
    OKillWindowButton* promo = ClosingScreen();
    if (promoShown || !promo) {
        closing = true;
        RequestClose();
        return;
    }
    promoShown = true;
    CheckAllPendingFrames();
    if (smallBalls) smallBalls->RemoveAll();
    int screenWidth = 0, screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    MoveTo((screenWidth - promo->width) / 2, (screenHeight - promo->height) / 2, promo->width, promo->height);
    SetWindowRegion({0, 0, promo->width, promo->height}, RegionCorner, RegionCorner);
    currentEngine = nullptr;
    promo->Open(&currentEngine);
    closing = true;
}

void OMainWindow::CheckFramesSlice() {
    if (PendingFrameCount() == 0) return;
    const uint32_t start = GetPlatform()->NowMs();
    do {
        CheckPendingFrames(1);
    } while (PendingFrameCount() > 0 && static_cast<int32_t>(GetPlatform()->NowMs() - start) < FrameCheckSliceMs);
    if (PendingFrameCount() == 0) ReturnFreedMemory();
}

void OMainWindow::OnTick(int elapsedMs) {
    CheckFramesSlice();
    music.PollWhenDue();
    if (smallBalls) smallBalls->Tick(elapsedMs);
    if (dragging) {
        int cx = 0, cy = 0;
        GetCursorClientPos(cx, cy);
        MoveTo(x + cx - grabX, y + cy - grabY, width, height);
    } else if (currentEngine) {
        currentEngine->Tick(elapsedMs);
    }
    ServiceRequests();
}

int OMainWindow::NextTickDueMs() {
    if (dragging || ShutdownSignalled() || PendingFrameCount() > 0) return 0;
    if (instanceLock && instanceLock->RequestWaiting()) return 0;
    // Without a lock (a web page, a scripted run) no later start can ask anything.
    int due = requestsWatched || !instanceLock ? NeverDue : RequestPollMs;
    if (smallBalls) due = std::min(due, smallBalls->NextDueMs());
    if (currentEngine) due = std::min(due, currentEngine->NextDueMs());
    return due;
}

void OMainWindow::OnPaint(int) {
    if (!currentEngine) return;
    currentEngine->RedrawStack();
    currentEngine->Redraw();
}

void OMainWindow::OnMouseMove(int px, int py) {
    if (currentEngine) currentEngine->OnMouseMove(px, py);
}

void OMainWindow::OnLButtonDown(int px, int py) {
    OClipControl* taken = currentEngine ? currentEngine->OnLButtonDown(px, py) : nullptr;
    if (!taken && px > DragZoneX) {
        dragging = true;
        grabX = px;
        grabY = py;
    }
}

void OMainWindow::OnLButtonUp(int px, int py) {
    dragging = false;
    if (currentEngine) currentEngine->OnLButtonUp(px, py);
}

void OMainWindow::OnRButtonUp(int px, int py) {
    if (currentEngine) currentEngine->OnRButtonUp(px, py);
}

void OMainWindow::OnKeyDown(int virtualKey, int modifiers) {
    if (currentEngine) currentEngine->OnKeyDown(virtualKey, modifiers);
}

void OMainWindow::OnKeyUp(int virtualKey, int modifiers) {
    if (currentEngine) currentEngine->OnKeyUp(virtualKey, modifiers);
}

void OMainWindow::OnChar(signed char character, int modifiers) {
    if (currentEngine) currentEngine->OnChar(static_cast<unsigned char>(character), modifiers);
}

}  // namespace rubello
