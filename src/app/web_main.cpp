// Entry point of the web page: the same window as on the desktop, driven by the browser's frame
// callback instead of a loop of its own. The page has set up everything around it first: the
// data and state folders ($RUBELLO_DATA, $RUBELLO_HOME, the latter kept in the browser's
// storage), the one-tab lock, and the fonts in the data. The page's address may name a board,
// which the page hands over as the desktop's command line would (--deal N --level L, --daily).
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "app/OMainWindow.h"
#include "app/command_line.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "game/Zarnik.h"
#include "game/game_flags.h"
#include "persistence/settings.h"
#include "platform/VolumeLines.h"
#include "platform/platform_factory.h"
#include "platform/sdl/SdlAudio.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace {

// The page outlives `main`: the window lives until the player quits.
rubello::OMainWindow* window = nullptr;

// A frame of the browser's; a rest shorter than that is no rest.
constexpr int FrameMs = 17;
// While music plays the page looks in this often, as the desktop's player does, so that the
// next piece follows with the desktop's gap.
constexpr int MusicPollMs = 1000;
// The rest the frame callback keeps now: 0 runs a pass every frame.
int restingMs = 0;

// Keeps `wanted` ms between passes, 0 for a pass every frame.
void KeepRest(int wanted) {
    if (wanted == restingMs) return;
    restingMs = wanted;
    if (wanted > 0) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, wanted);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

// At rest the page runs a pass only when the scene has something due, and input wakes it.
void Pace(int restMs) {
    if (window->music.playing) restMs = std::min(restMs, MusicPollMs);
    KeepRest(restMs > FrameMs ? restMs : 0);
}

EM_JS(void, TellPageGameEnded, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

void RunFrame() {
    if (window->RunFramePass()) {
        Pace(window->FramePassRestMs());
        return;
    }
    emscripten_cancel_main_loop();
    delete window;
    window = nullptr;
    TellPageGameEnded();
}

}  // namespace

// Called by the page on the player's input: a resting page runs its passes every frame again.
extern "C" EMSCRIPTEN_KEEPALIVE void RubelloWake() {
    if (window) KeepRest(0);
}

// Called by the page once the music, which loads after the start, is in the data folder.
extern "C" EMSCRIPTEN_KEEPALIVE void RubelloMusicArrived() {
    if (window) window->AddMusicTracks();
}

namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

// The music as the page plays it: the setting, whether the player means to play, the pieces
// started so far, the music's own gain, and what the mixer has put out (blocks mixed, the
// loudest sample of the last few).
std::string MusicState() {
    using namespace rubello;
    SdlAudio::Output output;
    Platform* platform = window ? window->GetPlatform() : nullptr;
    if (const auto* audio = platform ? dynamic_cast<const SdlAudio*>(&platform->Audio()) : nullptr) output = audio->MixedOutput();
    const bool playing = window && window->music.playing;
    return std::string("{\"on\":") + Bool(MusicOn) + ",\"playing\":" + Bool(playing) +
           ",\"started\":" + std::to_string(window ? window->music.TracksStarted() : 0) +
           ",\"gain\":" + std::to_string(VolumeLines::Gain(MusicLine)) + ",\"blocks\":" + std::to_string(output.blocks) +
           ",\"peak\":" + std::to_string(output.peak) + "}";
}

}  // namespace

// For the browser tests: whether the main screen is on top, whether the demo plays, whether the
// game takes a click, whether the level's banner stands on the board (a click then only takes it
// away), the level, the deal of the board (null for none), the score, the music, and the
// board's cells (row by row), as JSON. Reads only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RubelloTestState() {
    using namespace rubello;
    static std::string json;
    const Zarnik* game = mainScreen ? mainScreen->game.get() : nullptr;
    const bool dealt = game && game->Deal();
    json = std::string("{\"mainScreen\":") + Bool(currentEngine && currentEngine == mainScreen) +
           ",\"demo\":" + Bool(demoRunning) + ",\"awaitingClick\":" + Bool(game && game->State() == GameState::awaitingClick) +
           ",\"banner\":" + Bool(game && game->bannerShown) + ",\"level\":" + std::to_string(Level) +
           ",\"deal\":" + (dealt ? std::to_string(game->Deal()->number) : "null") +
           ",\"score\":" + std::to_string(game ? game->Score() : 0) + ",\"music\":" + MusicState() + ",\"cells\":[";
    if (game && game->Field()) {
        const char* separator = "";
        for (int cell : game->Field()->Cells()) {
            json += separator + std::to_string(cell);
            separator = ",";
        }
    }
    json += "]}";
    return json.c_str();
}

int main(int argc, char** argv) {
    using namespace rubello;
    // A board the address names that is none was said on the console; the game starts as usual.
    CommandLine commandLine = ReadCommandLine(argc, argv, std::cout, std::cerr);
    if (commandLine.exitStatus) commandLine = {};
    // The page let only this tab in, so no other copy writes here: sweep what a closed tab left.
    RemoveStaleTemporaries(StateRoot());
    window = new OMainWindow();
    window->AttachPlatform(CreatePlatform(PlatformKind::Sdl));
    if (!window->Start(ShowNormal)) {
        delete window;
        window = nullptr;
        TellPageGameEnded();
        return 0;
    }
    if (commandLine.deal && mainScreen) {
        mainScreen->pendingDeal = commandLine.deal;
        mainScreen->pendingLevel = commandLine.level;
    }
    window->ShowAndUpdate();
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
