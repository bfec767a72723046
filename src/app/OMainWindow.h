// The game's one window: start-up, input forwarding to the current screen, the window drag,
// the two-stage close and shutdown.
#pragma once

#include "app/StateWriter.h"
#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "platform/InstanceLock.h"
#include "platform/OWindow.h"

namespace rubello {

// Create it with its platform attached, then `Create` it: `OnCreate` loads every sprite and
// sound (a missing clip file ends the process with status 255), creates the screens, opens
// the intro and reads the options file. While it runs, every change the player would miss
// (a move saved, a top-ten change, the options confirmed) is written to the options file by
// `stateWriter`, off the frame path, as are the game files. `OnDestroy` writes the options
// file a last time, but only when start-up got as far as reading it, so a failed start never
// replaces the player's file. A shutdown signal (SIGTERM, SIGHUP, SIGINT) closes the window as a confirmed close does.
class OMainWindow : public OWindow {
public:
    static constexpr int StartTickPeriodMs = 1;
    // A left press right of this that no control takes drags the window.
    static constexpr int DragZoneX = 580;
    static constexpr int RegionCorner = 30;
    static constexpr int EffectCount = 10;
    // How long a request polled on ticks (a later start asking for the window) may wait where
    // the platform cannot be woken by the thread that watches for them.
    static constexpr int RequestPollMs = 500;
    // How long a tick may spend checking the frames left pending at start-up.
    static constexpr int FrameCheckSliceMs = 4;

    OMainWindow();
    ~OMainWindow() override;

    // Why Start failed.
    enum class StartFailure {
        None,
        NoWindow,     // the platform could not make the window (it has said why)
        CopyRunning,  // another copy owns the state folder; this one never showed its window
        Stopped,      // a shutdown signal came while loading
    };

    // The entry point's set-up: window style, a 1 ms tick for start-up, and `Create`. False
    // (with `startFailure` saying why) when the game cannot run.
    bool Start(int showCommand);

    bool OnCreate() override;
    void OnDestroy() override;
    void OnCloseRequest() override;
    void OnTick(int elapsedMs) override;
    // The particles' and the current screen's; every tick while the window is dragged or a
    // shutdown signal or a later start's request waits; at least every RequestPollMs where
    // requests are polled (a window with an instance lock that cannot watch for them).
    int NextTickDueMs() override;
    void OnPaint(int unused) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    void OnKeyDown(int virtualKey, int modifiers) override;
    void OnKeyUp(int virtualKey, int modifiers) override;
    void OnChar(signed char character, int modifiers) override;

    OSound sound;
    OMusic music;
    bool dragging = false;
    int grabX = 0;
    int grabY = 0;
    bool promoShown = false;
    // Start-up reached the options file: only then is it written back at shutdown.
    bool optionsRead = false;
    StateWriter stateWriter;
    // The copy's hold on its state folder: taken by OnCreate once the window exists, so a copy
    // that cannot open its window never keeps later starts out; later starts ask through it for
    // the window. None (tools, tests) takes no hold. Not owned.
    InstanceLock* instanceLock = nullptr;
    StartFailure startFailure = StartFailure::None;

    // What the options file should hold now: the player's own level even while the demo or a
    // replay plays at its own.
    OptionsSnapshot PlayerOptions() const;
    // Adds the music folder's tracks to the play list; music that should be playing starts.
    // Start-up calls it; a web page calls it again when its music has arrived.
    void AddMusicTracks();

private:
    void BuildPlayList();
    void LoadSounds();
    // Centres the window on the screen at the given size with rounded corners.
    void ShapeWindow(int w, int h);
    void ReleaseAll();
    // Checks frames left pending at start-up for about FrameCheckSliceMs.
    void CheckFramesSlice();
    // Takes the state folder; false when another copy owns it.
    bool TakeStateFolder();
    // Once a frame: shutdown signals, raise requests and changes to write.
    void ServiceRequests();

    bool signalClose = false;
    // A thread watches for later starts' requests and wakes the loop when one comes.
    bool requestsWatched = false;
};

}  // namespace rubello
