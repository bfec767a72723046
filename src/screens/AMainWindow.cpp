// The main game screen: layout, game hand-over, demo and replay, dialogs and window buttons.
#include "screens/AMainWindow.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "board_view/BoardCursor.h"
#include "board_view/GroupPoints.h"
#include "board_view/ZarnikScreenPresenter.h"
#include "common/due_time.h"
#include "common/paths.h"
#include "common/settings_defaults.h"
#include "common/window_size.h"
#include "engine/settings_actions.h"
#include "engine/engine_tables.h"
#include "game/Zarnik.h"
#include "game/ZarnikDemo.h"
#include "game/ZarnikSaved.h"
#include "game/board_geometry.h"
#include "game/burst_preview.h"
#include "game/game_flags.h"
#include "persistence/settings.h"
#include "screens/AWndExit.h"
#include "screens/AWndHelp.h"
#include "screens/AWndOptions.h"
#include "screens/AWndRest.h"
#include "screens/AWndResult.h"
#include "screens/AWndTop10.h"
#include "screens/SaveWarning.h"
#include "platform/OWindow.h"
#include "platform/virtual_keys.h"
#include "screens/screens.h"
#include "widgets/OClipButton.h"
#include "widgets/widget_tables.h"

namespace rubello {

// Holds Level from before a demo began, and EndDemo puts it back. StartDemo records it only when
// no demo is running, so going from a demo straight into a replay keeps the player's level.
int savedLevel = 0;
// Set by StartGame when it resumes the game after a demo. Nothing in this file resets it.
bool demoLeftBefore = false;
// Milliseconds gathered since the label's last alpha step. It lives at file scope, so every
// instance shares one clock.
int pulseClock = 0;

namespace {

// Pulse changes the alpha by PulseDelta each time the clock passes PulseStepMs, so a fade from 0
// to 255 takes 26 steps.
constexpr int PulseStepMs = 25;
constexpr int PulseDelta = 10;

// Init and UpdateLayout both walk one table. The member pointer lets each entry write and read its
// own AMainWindow field, clip indexes buttonClips, code becomes the button's id and pixelHit goes
// to the button unchanged.
struct ButtonPlace {
    OClipButton* AMainWindow::*member;
    int clip;
    int x, y;
    int code;
    bool pixelHit;
};

// The panel in the order it is built.
constexpr ButtonPlace Buttons[] = {
    {&AMainWindow::replayButton, 26, 580, 150, 16, true},
    {&AMainWindow::demoButton, 25, 710, 145, 13, true},
    {&AMainWindow::fullScreenButton, 24, 685, 2, 21, false},
    {&AMainWindow::minimiseButton, 2, 710, 2, 21, false},
    {&AMainWindow::helpButton, 1, 735, 2, 21, false},
    {&AMainWindow::closeButton, 0, 760, 2, 21, false},
    {&AMainWindow::moreGamesButton, 3, 565, 220, 10, true},
    {&AMainWindow::newGameButton, 4, 575, 112, 11, true},
    {&AMainWindow::optionsButton, 6, 651, 40, 11, true},
    {&AMainWindow::top10Button, 7, 648, 189, 16, true},
    {&AMainWindow::postcardButton, 16, 350, 560, 11, false},
    {&AMainWindow::lowerMoreGamesButton, 17, 575, 535, 0, false},
    {&AMainWindow::undoButton, 27, 712, 108, 11, true},
    {&AMainWindow::hintButton, 35, 590, 260, 11, true},
};

// With the error_code overload, a missing or unreadable path gives false instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// The screen covers the whole WindowWidth × WindowHeight window.
AMainWindow::AMainWindow(OWindow* window) : OKillWindowButton(window, 0, 0, WindowWidth, WindowHeight) {
    demoRunning = false;
}

AMainWindow::~AMainWindow() {
    // The game removes its sprites from this screen, so it goes while the screen is whole.
    game.reset();
}

// The background and the clip at 659,250 get depths 10000 and 9999. SortByDepth at the end orders
// everything added here.
void AMainWindow::Init() {
    AddClipCopy(this, TableEntry(rubello::clips, 0), 0, 0, 10000);
    AddClipCopy(this, TableEntry(rubello::clips, 12), 659, 250, 9999);
    demoLabel = AddClipCopy(this, TableEntry(rubello::clips, 10), LabelX, LabelY, 100);
    replayLabel = AddClipCopy(this, TableEntry(rubello::clips, 15), LabelX, LabelY, -10);
    ShowLabels(false, false);
    // The member is assigned before the null check, so a button that could not be made leaves its
    // field null. Every later use in this class tests the pointer first.
    for (const ButtonPlace& spec : Buttons) {
        OClipButton* button = AddButton(this, TableEntry(buttonClips, spec.clip), spec.x, spec.y, ButtonDepth);
        this->*spec.member = button;
        if (!button) continue;
        button->id = spec.code;
        button->pixelHit = spec.pixelHit;
    }
    // Replay and undo start hidden. StartGame's UpdateReplayButton and UpdateUndoButton show them
    // when they apply.
    if (replayButton) replayButton->visible = false;
    if (undoButton) undoButton->visible = false;
    // These helpers take the screen by reference and are made after the buttons.
    cursor = std::make_unique<BoardCursor>(*this);
    groupPoints = std::make_unique<GroupPoints>(*this);
    saveWarning = std::make_unique<SaveWarning>(*this);
    SortByDepth();
}

// Outside a demo this builds a playable game. Inside one it builds ZarnikSaved for a replay and
// ZarnikDemo otherwise. The presenter's callback opens the result screen.
std::unique_ptr<Zarnik> AMainWindow::MakeGame() {
    auto presenter = std::make_unique<ZarnikScreenPresenter>(*this, [this] { OpenResultScreen(); }, cursor.get());
    if (!demoRunning) return std::make_unique<Zarnik>(std::move(presenter), BoardType::squares);
    if (replayMode) return std::make_unique<ZarnikSaved>(std::move(presenter), BoardType::squares);
    return std::make_unique<ZarnikDemo>(std::move(presenter), BoardType::squares);
}

// Only a ZarnikSaved game can report this. For any other game, or no game, the result is false.
bool AMainWindow::ReplayFailed() const {
    const auto* replay = dynamic_cast<const ZarnikSaved*>(game.get());
    return replay && replay->ReplayFailed();
}

// The demo state goes and the level is restored, then the interrupted game is resumed exactly as
// when the player leaves a demo.
void AMainWindow::LeaveFailedReplay() {
    EndDemo();
    StartGame(false, true);
}

void AMainWindow::OpenResultScreen() {
    if (!resultScreen) return;
    resultScreen->CentreInWindow(65);
    resultScreen->Open(currentSlot);
}

void AMainWindow::StartGame(bool freshGame, bool fromDemo) {
    ApplyTickPeriod(window);
    UpdateLayout();
    // The explicit reset destroys the old game before MakeGame builds the new one. Plain
    // assignment would destroy it only afterwards.
    game.reset();
    game = MakeGame();
    game->Store().SetSink(gameFiles);
    // A queued deal is played only in a real game. It is cleared either way, so a later game does
    // not pick it up.
    if (nextDeal && !demoRunning) game->PlayDeal(*nextDeal);
    nextDeal.reset();
    ShowLabels(demoRunning && !replayMode, demoRunning && replayMode);
    // Leaving a demo always returns to the game it interrupted: the demo never saves, so the
    // configuration still holds that game (or a finished one, which Resume replaces).
    bool ok = false;
    // Resume is used when a saved game exists and a fresh game was not asked for, or when
    // returning from a demo. A damaged options file falls back to the game file's record, and
    // anything else starts a new game.
    if ((AutoSave && gameSaved && !freshGame) || fromDemo) {
        ok = game->Resume();
    } else if (AutoSave && !freshGame && OptionsFileWasDamaged()) {
        // The saved game went with a damaged options file; its game file may still hold it.
        ok = game->ResumeFromRecord();
    } else {
        ok = game->NewGame(false);
    }
    // Any failed resume or start falls back to a new game.
    if (!ok) game->NewGame(false);
    if (ReplayFailed()) {
        // A replay file too short to build its board: play a normal game instead.
        LeaveFailedReplay();
        return;
    }
    game->RefreshView();
    if (fromDemo) demoLeftBefore = true;
    UpdateReplayButton();
    UpdateUndoButton();
    SortByDepth();
}

// Once points are scored in a real game, the player is asked before the deal replaces it. With a
// score of 0, or in a demo, the deal starts at once.
void AMainWindow::RequestDeal(const DealRecord& deal, std::optional<int> level) {
    if (game && game->Score() != 0 && !demoRunning) {
        AskNewGame(deal, level);
        return;
    }
    StartDeal(deal, level);
}

void AMainWindow::StartDeal(const DealRecord& deal, std::optional<int> level) {
    // EndDemo puts savedLevel back first, so a level passed with the deal overrides it rather than
    // being overwritten.
    EndDemo();
    if (level) Level = *level;
    nextDeal = deal;
    StartGame(true, false);
}

// Reuses the restart dialog in new-game mode and hands it the deal and level, either of which may
// be empty. The dialog opens 80 px left of and 60 px above the centred position. Without a window,
// the default window size is used.
void AMainWindow::AskNewGame(const std::optional<DealRecord>& deal, std::optional<int> level) {
    if (!restartScreen) return;
    const int w = window ? window->width : WindowWidth;
    const int h = window ? window->height : WindowHeight;
    restartScreen->newGameMode = true;
    restartScreen->optionsOwner = nullptr;
    restartScreen->deal = deal;
    restartScreen->dealLevel = level;
    OpenDialog(restartScreen, (w - restartScreen->width) / 2 - 80, (h - restartScreen->height) / 2 - 60);
}

bool AMainWindow::OnDealLine(int px, int py) const {
    const auto* presenter = game ? dynamic_cast<const ZarnikScreenPresenter*>(game->Presenter()) : nullptr;
    // Clicks on the deal line count only outside a demo and only with the screen presenter.
    return presenter && !demoRunning && presenter->DealArea().Contains(px, py);
}

void AMainWindow::EndDemo() {
    // Calling this with no demo running changes nothing, so callers can call it unconditionally.
    if (!demoRunning) return;
    demoRunning = false;
    replayMode = false;
    Level = savedLevel;
}

void AMainWindow::UpdateLayout() {
    // Labels and buttons go back to their table positions and depths first, in either mode.
    for (OClip* label : {demoLabel, replayLabel}) {
        if (!label) continue;
        label->x = LabelX;
        label->y = LabelY;
        label->z = -10;
    }
    for (const ButtonPlace& spec : Buttons) {
        OClipButton* button = this->*spec.member;
        if (!button) continue;
        button->x = spec.x;
        button->y = spec.y;
        button->z = ButtonDepth;
    }
    // In full screen the window is left alone. In a window it is centred on the screen and given
    // its rounded shape again.
    if (!window || window->fullScreen) return;
    int screenWidth = 0, screenHeight = 0;
    window->GetScreenSize(screenWidth, screenHeight);
    window->MoveTo((screenWidth - WindowWidth) / 2, (screenHeight - WindowHeight) / 2, WindowWidth, WindowHeight);
    window->SetWindowRegion({0, 0, WindowWidth, WindowHeight}, WindowCorner, WindowCorner);
}

void AMainWindow::ToggleFullScreen() {
    if (!window) return;
    if (window->fullScreen) {
        window->LeaveFullScreen();
        // Only leaving full screen needs a new layout, because the window must be centred and
        // shaped again.
        UpdateLayout();
    } else {
        window->EnterFullScreen();
    }
}

void AMainWindow::StartDemo(bool replay) {
    ShowLabels(!replay, replay);
    // savedLevel is recorded only when no demo was running, so switching between demo and replay
    // keeps the player's level.
    if (!demoRunning) savedLevel = Level;
    demoRunning = true;
    replayMode = replay;
    int level = 0, gameType = 0;
    // The replay header is read from the current game's store before StartGame replaces that game.
    // A replay whose header gives level 3 plays at 3; a demo, or an unreadable header, plays at 0.
    Level = replay && game && game->Store().ReadReplayHeader(level, gameType) ? level : 0;
    StartGame(false, false);
}

void AMainWindow::UpdateReplayButton() {
    // Resetting the clock means Tick looks for the replay file again only after ReplayCheckMs
    // more.
    replayCheckClock = 0;
    if (!replayButton) return;
    const bool available = game && !demoRunning && FileExists(game->Store().ReplayPath());
    // The scene notices the change of visibility and redraws the button's area.
    replayButton->visible = available;
}

void AMainWindow::UpdateUndoButton() {
    // Undo follows CanUndo, and the hint button is hidden during a demo.
    if (undoButton) undoButton->visible = game && game->CanUndo();
    if (hintButton) hintButton->visible = game && !demoRunning;
}

void AMainWindow::ShowHint() {
    if (!game || !cursor || demoRunning || BannerShown()) return;
    // A negative cell means there is no hint. The cell index runs row by row, so cell
    // 2·BoardColumns + 3 is column 3 of row 2.
    const int cell = game->Hint();
    if (cell >= 0) cursor->MoveTo(cell % BoardColumns, cell / BoardColumns);
}

void AMainWindow::ShowLabels(bool demo, bool replay) {
    if (demoLabel) demoLabel->visible = demo;
    if (replayLabel) replayLabel->visible = replay;
}

bool AMainWindow::OnBoard(int px, int py) const { return game && game->BoardContains(px, py); }

bool AMainWindow::BannerShown() const { return game && game->bannerShown; }

void AMainWindow::OpenDialog(OEngine* dialog, int dx, int dy) {
    if (!dialog) return;
    // The dialog keeps its size, is placed at dx,dy and opens in currentSlot.
    dialog->SetRect(dx, dy, dialog->width, dialog->height);
    dialog->Open(currentSlot);
}

void AMainWindow::OnButton(OClip* button) {
    const int w = window ? window->width : WindowWidth;
    const int h = window ? window->height : WindowHeight;
    if (button == newGameButton) {
        // A new game asks first when points would be lost and the restart screen exists. Otherwise
        // it ends any demo and starts at once.
        if (game && game->Score() != 0 && restartScreen) {
            AskNewGame(std::nullopt, std::nullopt);
            return;
        }
        EndDemo();
        StartGame(true, false);
    } else if (button == minimiseButton) {
        if (window) window->ShowRestored(false);
    } else if (button == fullScreenButton) {
        ToggleFullScreen();
    } else if (button == moreGamesButton || button == lowerMoreGamesButton) {
        OpenDocument(PageAddress(defaults::MoreGamesUrl));
    } else if (button == postcardButton) {
        OpenDocument(PageAddress(defaults::PostcardUrl));
    } else if (button == optionsButton) {
        if (optionsScreen) OpenDialog(optionsScreen, (w - optionsScreen->width) / 2 - 60, 0);
    } else if (button == helpButton) {
        if (helpScreen) {
            helpScreen->CentreInWindow(65);
            helpScreen->Open(currentSlot);
        }
    } else if (button == top10Button) {
        if (top10Screen) OpenDialog(top10Screen, (w - top10Screen->width) / 2 - 20, 0);
    } else if (button == closeButton) {
        // Confirmation is asked only without AutoSave, where a scored game would otherwise be
        // lost.
        if (!AutoSave && game && game->Score() != 0 && exitScreen) {
            OpenDialog(exitScreen, (w - exitScreen->width) / 2 - 80, (h - exitScreen->height) / 2 - 60);
        } else if (window) {
            window->RequestClose();
        }
    } else if (button == demoButton) {
        StartDemo(false);
    } else if (button == replayButton) {
        StartDemo(true);
    } else if (button == undoButton) {
        if (game) game->Undo();
        UpdateUndoButton();
    } else if (button == hintButton) {
        ShowHint();
    }
}

void AMainWindow::Pulse(int elapsed) {
    pulseClock += elapsed;
    // The step happens only once the clock is strictly past PulseStepMs.
    if (pulseClock <= PulseStepMs) return;
    pulseClock = 0;
    pulseAlpha += PulseDelta * pulseStep;
    // Worked example: alpha 250 going up becomes 260, is clamped to 255 and turns down. Going
    // down, 5 becomes −5, is clamped to 0 and turns up.
    if (pulseAlpha >= 256) {
        pulseAlpha = 255;
        pulseStep = -1;
    } else if (pulseAlpha < 0) {
        pulseAlpha = 0;
        pulseStep = 1;
    }
    // Only the label in view pulses: the replay label in a replay, the demo label otherwise.
    if (OClip* label = replayMode ? replayLabel : demoLabel) label->SetLevel(pulseAlpha);
}

void AMainWindow::Tick(int elapsed) {
    // A queued deal waits until this screen is the current engine, with no dialog over it. It is
    // copied out before the reset, since the reset destroys the stored value.
    if (pendingDeal && currentEngine == this) {
        const DealRecord deal = *pendingDeal;
        const std::optional<int> level = pendingLevel;
        pendingDeal.reset();
        pendingLevel.reset();
        RequestDeal(deal, level);
    }
    if (demoRunning) Pulse(elapsed);
    replayCheckClock += elapsed;
    if (replayCheckClock >= ReplayCheckMs) UpdateReplayButton();
    // The screen's own controls tick only while no banner is shown.
    if (game && !game->bannerShown) OKillWindowButton::Tick(elapsed);
    if (game) game->Tick(elapsed);
    // A replay that fails during play is also left for a normal game.
    if (ReplayFailed()) LeaveFailedReplay();
    UpdateUndoButton();
    UpdateHover();
    if (saveWarning) saveWarning->Update();
    drawMode = DrawDirty;
}

int AMainWindow::NextDueMs() const {
    // The due time is the soonest of the timers Tick serves. The pulse uses DuePastLimit because
    // Pulse steps only when the clock is strictly past its limit, while the replay check fires at
    // the limit.
    int due = DueAtLimit(replayCheckClock, ReplayCheckMs);
    if (demoRunning) due = std::min(due, DuePastLimit(pulseClock, PulseStepMs));
    if (game) {
        due = std::min(due, game->NextDueMs());
        if (!game->bannerShown) due = std::min(due, OKillWindowButton::NextDueMs());
    }
    return due;
}

void AMainWindow::UpdateHover() {
    const bool playing = game && !demoRunning && !game->bannerShown;
    if (cursor) cursor->ShowFrame(playing);
    if (!groupPoints) return;
    BurstPreview preview;
    // A preview is computed only while the game awaits a click. Otherwise a default BurstPreview
    // is shown.
    if (playing && cursor && game->State() == GameState::awaitingClick && game->Field()) {
        int x = 0, y = 0;
        cursor->HoverPoint(x, y);
        preview = PreviewBurst(*game->Field(), x, y, game->Score(), Zarnik::MinimumGroup());
    }
    groupPoints->Show(preview.size, preview.points);
}

OClipControl* AMainWindow::OnLButtonDown(int px, int py) {
    // OnMouseMove first finds the control under the pointer. Minimise acts on press, the others on
    // release.
    OClipControl* over = OnMouseMove(px, py);
    if (over && over == minimiseButton) {
        OnButton(over);
        return over;
    }
    if (BannerShown()) {
        game->ShowBanner(false);
        // A press that removes the banner over the board sets swallowUp, so that the matching
        // release does not also click a cell.
        if (OnBoard(px, py)) {
            swallowUp = true;
            return nullptr;
        }
    }
    return OKillWindowButton::OnLButtonDown(px, py);
}

OClipControl* AMainWindow::OnLButtonUp(int px, int py) {
    if (swallowUp) {
        swallowUp = false;
        return nullptr;
    }
    // When no control took the release, the deal line, leaving a demo and removing the banner are
    // handled here. Releases over the board that only do these stop here. Every other release,
    // even one a control took, reaches game->OnClick.
    if (!OKillWindowButton::OnLButtonUp(px, py)) {
        if (OnDealLine(px, py) && !BannerShown()) {
            AskNewGame(std::nullopt, std::nullopt);
            return nullptr;
        }
        if (demoRunning) {
            EndDemo();
            StartGame(false, true);
            if (OnBoard(px, py)) return nullptr;
        }
        if (BannerShown()) {
            game->ShowBanner(false);
            if (OnBoard(px, py)) return nullptr;
        }
    }
    if (game) game->OnClick(px, py);
    return nullptr;
}

int AMainWindow::OnKeyDown(int virtualKey, int modifiers) {
    // The game sees every key before the screen handles it.
    if (game) game->OnKeyDown(virtualKey, modifiers);
    if (demoRunning) {
        // A Ctrl key that ends a demo sets chordEndedDemo. Until Ctrl is released, UndoKey then
        // takes Ctrl+Z or Ctrl+Y without undoing anything in the resumed game.
        chordEndedDemo = (modifiers & ModCtrl) != 0;
        EndDemo();
        StartGame(false, true);
        return 0;
    }
    const bool bannerWasShown = BannerShown();
    if (game) game->ShowBanner(false);
    // The undo chords are checked before H and the cursor keys.
    if (UndoKey(virtualKey, modifiers)) return 0;
    if (virtualKey == VkH && !(modifiers & (ModCtrl | ModAlt))) {
        // The H press that removes the banner shows no hint.
        if (!bannerWasShown) ShowHint();
        return 0;
    }
    // A key that takes the banner away does nothing more on the board, as a click there.
    if (!bannerWasShown && CursorKey(virtualKey, modifiers)) return 0;
    // Return and F3 minimise the window, and F5 toggles full screen.
    if (virtualKey == VkReturn || virtualKey == VkF3) {
        if (window) window->ShowRestored(false);
    } else if (virtualKey == VkF5) {
        ToggleFullScreen();
    } else if (virtualKey == VkF1 && helpButton) {
        OnButton(helpButton);
    } else if (virtualKey == VkF2 && newGameButton) {
        OnButton(newGameButton);
    }
    return 0;
}

int AMainWindow::OnKeyUp(int, int modifiers) {
    // Releasing a key with Ctrl no longer held ends the chord that ended a demo.
    if (!(modifiers & ModCtrl)) chordEndedDemo = false;
    return 0;
}

bool AMainWindow::UndoKey(int virtualKey, int modifiers) {
    // Ctrl+Z undoes, and Ctrl+Y or Ctrl+Shift+Z redoes. Any chord with Alt is left for other
    // handling.
    if (!(modifiers & ModCtrl) || (modifiers & ModAlt)) return false;
    const bool undo = virtualKey == VkZ && !(modifiers & ModShift);
    const bool redo = virtualKey == VkY || (virtualKey == VkZ && (modifiers & ModShift));
    if (!undo && !redo) return false;
    if (game && !chordEndedDemo) {
        if (undo) {
            game->Undo();
        } else {
            game->Redo();
        }
        UpdateUndoButton();
    }
    // The chord counts as handled even when suppressed, so OnKeyDown does nothing more with it.
    return true;
}

bool AMainWindow::CursorKey(int virtualKey, int modifiers) {
    // Arrow and Space keys held with Ctrl or Alt are not cursor keys.
    if (!cursor || (modifiers & (ModCtrl | ModAlt))) return false;
    switch (virtualKey) {
        case VkLeft:
            cursor->Move(-1, 0);
            return true;
        case VkRight:
            cursor->Move(1, 0);
            return true;
        case VkUp:
            cursor->Move(0, -1);
            return true;
        case VkDown:
            cursor->Move(0, 1);
            return true;
        case VkSpace: {
            // While the pointer leads the cursor is not shown: the first Space only shows it,
            // so that no group bursts that the player has not seen marked. Asking for the
            // hover point first lets a pointer moved since the last key take the lead back.
            int x = 0, y = 0;
            cursor->HoverPoint(x, y);
            if (!cursor->KeysLead()) {
                cursor->TakeOver();
                return true;
            }
            // With the keys leading, Space clicks the middle of the cursor's cell.
            cursor->CellMiddle(x, y);
            if (game) game->OnClick(x, y);
            return true;
        }
        default:
            return false;
    }
}

void AMainWindow::OnControlClicked(OClipControl* control) {
    if (control && control == lowerMoreGamesButton) OpenDocument(PageAddress(defaults::MoreGamesUrl));
}

void AMainWindow::OnClipPathDone(OClip* /*clip*/, const PointSpeed& /*reached*/) {
    // Every finished clip path is reported to the game as path 0.
    if (game) game->OnClipPathDone(0);
}

void AMainWindow::Open(OEngine** slot) {
    // The tick period is set before the base class opens the screen.
    if (window) window->SetTickPeriod(TickPeriodMs);
    OKillWindowButton::Open(slot);
}

void AMainWindow::Close(int result) { OKillWindowButton::Close(result); }

}  // namespace rubello
