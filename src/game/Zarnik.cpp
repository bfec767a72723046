// The game session: the move cycle, scoring, the end of a game, saving and resuming.
#include "game/Zarnik.h"

#include <algorithm>
#include <utility>

#include "common/Random.h"
#include "common/due_time.h"
#include "common/paths.h"
#include "game/ZarnikRewind.h"
#include "game/hint_search.h"
#include "game/game_flags.h"
#include "persistence/OConfig.h"
#include "persistence/game_statistics.h"
#include "persistence/options_changes.h"
#include "persistence/settings.h"

namespace rubello {

namespace {

// Beside the saved game's keys: the game used undo (1) or not (0).
constexpr const char* UndoUsedKey = ".UndoUsed";
// Beside the saved game's keys: the game was given a hint (1) or not (0).
constexpr const char* HintUsedKey = ".HintUsed";
// Beside the saved game's keys: the summary's running figures.
constexpr const char* MovesKey = ".Moves";
constexpr const char* BiggestGroupKey = ".BiggestGroup";
constexpr const char* TimePlayedKey = ".TimePlayed";
// Beside the saved game's keys: its deal number in decimal and, for a daily deal, its day.
constexpr const char* DealKey = ".Deal";
constexpr const char* DailyKey = ".Daily";

ZarnikField::ViewFactory ViewFactoryOf(ZarnikPresenter* presenter) {
    if (!presenter) return {};
    return [presenter](ZarnikField& board) { return presenter->MakeBoardView(board); };
}

// The entry of NewGameNeeded for the current game number, or null for a number out of range.
int* NewGameNeededEntry() {
    if (GameNumber < 0 || GameNumber >= NewGameNeededSize) return nullptr;
    return &NewGameNeeded[GameNumber];
}

}  // namespace

Zarnik::Zarnik(std::unique_ptr<ZarnikPresenter> presenter, BoardType type)
    : GameAll(std::move(presenter)), boardType(type) {
    field = std::make_unique<ZarnikFieldSquares>(*this, ViewFactoryOf(Presenter()));
    store->SetNames(StatePath(Zarnik::SavePrefix()));
    Zarnik::ResetSession();
}

// A game given up with its move still playing (the player quit, a new game or the demo took
// its place) keeps neither the move nor its journal.
Zarnik::~Zarnik() { store->ClearJournal(); }

int Zarnik::CurrentLevel() { return std::clamp(Level, 0, LevelCount - 1); }

int Zarnik::MinimumGroup() { return LevelMinimumGroups[CurrentLevel()]; }

int Zarnik::ColourCount() const { return LevelColourCounts[CurrentLevel()]; }

int Zarnik::LeftAllowance() const {
    if (Level < 0 || Level >= LevelCount) return 4;
    return std::max(1, coloursLeft - ColourCount() + LevelLeftAllowances[Level]);
}

std::string Zarnik::SavePrefix() const {
    switch (boardType) {
        case BoardType::squares:
            return "ZarnikSquares";
        case BoardType::hexagons:
            return "ZarnikHexsagons";
        case BoardType::bubbles:
            return "ZarnikBubbleS";
    }
    return "";
}

void Zarnik::ShowScore(bool reset) {
    if (presenter) presenter->ShowScore(scoreCounter.Total(), reset);
}

void Zarnik::ResetSession() {
    heartsBurst = 0;
    gameOverWait = 0;
    coloursLeft = ColourCount();
    maxLeft = left = LeftAllowance();
    colours = {0, 1, 2, 3, 4, 5};
    RefreshView();
}

bool Zarnik::NewGame(bool restoring) {
    state = GameState::filling;
    finished = false;
    redoClicks.clear();
    undoUsed = false;
    hintUsed = false;
    moves = 0;
    biggestGroup = 0;
    timePlayedMs = 0;
    unsavedHearts = 0;
    recordMatches = !restoring;
    store->ClearJournal();
    if (!restoring) {
        store->CloseRecording();
        store->StartRecording(CurrentLevel(), GameType);
    }
    ResetSession();
    if (presenter) presenter->ShowLevel(CurrentLevel());
    scoreCounter.Reset();
    ShowScore(true);
    if (presenter) presenter->Redraw();
    if (!field) return false;
    if (!restoring) {
        deal = NextBoardDeal();
        if (nextDeal) dealState = nextDeal->number;
        nextDeal.reset();
        AnnounceDeal();
    }
    field->NewBoard(restoring);
    dealState.reset();
    RefreshView();
    if (!restoring && CountsStatistics()) CountGameStarted(config, CurrentLevel());
    return true;
}

bool Zarnik::BoardContains(int x, int y) const { return field && field->Contains(x, y); }

void Zarnik::RefreshView() {
    if (field && field->View()) field->View()->RefreshColours();
}

void Zarnik::ShowBanner(bool show) {
    if (field && field->View()) field->View()->HideHearts(show);
    GameAll::ShowBanner(show);
}

void Zarnik::BannerOrigin(int& x, int& y) const {
    x = (field->Right() - field->Left() - BannerWidth) / 2 + field->Left();
    y = (field->Bottom() - field->Top() - BannerHeight) / 2 + field->Top();
}

bool Zarnik::AcceptsClick(int x, int y) {
    return state == GameState::awaitingClick && field && field->Contains(x, y) &&
           field->GroupSizeAt(x, y) >= MinimumGroup();
}

void Zarnik::OnClick(int x, int y) {
    if (!AcceptsClick(x, y)) return;
    scoreCounter.RestartProgression();
    // Recorded before the burst: without a view the whole move, its save and its flush happen
    // inside BurstAt, and the flush must already carry this click. The journal keeps the click
    // safe until then.
    journalClearDue = false;
    store->JournalClick(x, y);
    store->RecordClick(x, y);
    redoClicks.clear();
    // Counted when the move is saved (headless, inside BurstAt): a move lost with the game-over
    // pause cut short is played again after a resume, and counts once.
    const int group = field->GroupSizeAt(x, y);
    unsavedHearts += group;
    ++moves;
    biggestGroup = std::max(biggestGroup, group);
    heartsBurst = field->BurstAt(x, y);
    // With a view the burst plays on later ticks; headless the move is already complete and
    // the game waits for the next click (or is over).
    if (heartsBurst != 0 && field->HasView()) field->BurstQueued();
}

void Zarnik::Tick(int elapsed) {
    if (journalClearDue) {
        journalClearDue = false;
        store->ClearJournal();
    }
    GameAll::Tick(elapsed);
    if (state != GameState::gameOverPause && !finished && elapsed > 0) timePlayedMs += elapsed;
    if (state == GameState::awaitingClick) {
        if (!demoRunning && presenter && field) {
            int x = 0;
            int y = 0;
            presenter->PointerPosition(x, y);
            field->HighlightAt(x, y, field->GroupSizeAt(x, y) >= MinimumGroup());
        }
    } else if (state == GameState::noMovesLeft || state == GameState::aborted) {
        if (presenter) presenter->PlayGameOver();
        state = GameState::gameOverPause;
    } else if (state == GameState::gameOverPause && !finished) {
        gameOverWait += elapsed;
        if (gameOverWait > GameOverPause) FinishGame();
    }
    if (!bannerShown && field) field->Tick(elapsed);
}

int Zarnik::NextDueMs() const {
    if (journalClearDue) return 0;
    const int banner = GameAll::NextDueMs();
    switch (state) {
        case GameState::awaitingClick:
            return banner;
        case GameState::gameOverPause:
            return finished ? banner : std::min(banner, DuePastLimit(gameOverWait, GameOverPause));
        case GameState::noMovesLeft:
        case GameState::aborted:
            return 0;
        default:
            // The board view steps on ticks; while the banner hides the board nothing steps.
            return bannerShown ? banner : 0;
    }
}

void Zarnik::HeartBurst() {
    scoreCounter.AddNextStep();
    ShowScore(false);
}

void Zarnik::AfterBurst() {
    int before = coloursLeft;
    std::vector<int> present;
    int occupied = 0;
    if (field->DistinctColours(present, occupied) < coloursLeft) {
        for (int k = 0; k < coloursLeft;) {
            if (std::find(present.begin(), present.end(), colours[k]) == present.end()) {
                --coloursLeft;
                colours[k] = colours[coloursLeft];
            } else {
                ++k;
            }
        }
    }
    if (coloursLeft != before) {
        int total = scoreCounter.Total();
        scoreCounter.Reset();
        ShowScore(true);
        scoreCounter.Add(2 * total);
        ShowScore(false);
        if (presenter) presenter->ShowScoreDoubled();
    }
    state = GameState::shiftingUp;
    field->ShiftUp();
}

void Zarnik::StartCentreShift() {
    state = GameState::shiftingToCentre;
    field->ShiftToCentre();
}

void Zarnik::AfterCollapse() {
    if (field->IsGameOver()) {
        state = GameState::noMovesLeft;
        return;
    }
    state = GameState::awaitingClick;
    SaveState();
    store->Flush();
    // Cleared at the next tick, once the program has handed on the options holding the move,
    // so the journal never goes before the saved game that makes it needless.
    journalClearDue = true;
}

void Zarnik::AfterBoardReady() { CheckPlayable(); }

void Zarnik::CheckPlayable() {
    if (state == GameState::awaitingClick && field && field->IsGameOver()) state = GameState::noMovesLeft;
}

void Zarnik::BoardRestored(bool aborted) {
    state = aborted ? GameState::aborted : GameState::awaitingClick;
    if (aborted) return;
    SaveState();
    store->Flush();
}

void Zarnik::FinishGame() {
    finished = true;
    store->FinishRecording();
    // Kept through the game-over pause: the last move reaches the file only here.
    store->ClearJournal();
    CountUnsavedHearts();
    if (CountsStatistics()) {
        CountGameFinished(config, CurrentLevel(), Score(), BoardCleared());
        CountGameSummary(config, CurrentLevel(), Summary());
        if (deal && deal->daily) CountDailyFinished(config, CurrentLevel(), DailyDealNumber(*deal->daily), Score());
    }
    if (int* entry = NewGameNeededEntry()) *entry = 1;
    if (Score() != 0 && !demoRunning) {
        if (presenter) presenter->OpenResultScreen();
    } else {
        NewGame(false);
    }
}

std::optional<DealRecord> Zarnik::NextBoardDeal() {
    if (nextDeal) return nextDeal;
    return DealRecord{Random::State(), std::nullopt};
}

void Zarnik::AnnounceDeal() {
    if (presenter) presenter->ShowDeal(deal);
    if (deal) store->WriteDealRecord(DealRecordText(*deal));
}

int Zarnik::RandomBelow(int n) {
    const int draw = dealState ? Random::Step(*dealState) : Random::Next();
    int value = n <= 0 ? 0 : draw % n;
    store->RecordRandom(value);
    return value;
}

bool Zarnik::AcceptsBurst(int) { return true; }

bool Zarnik::CountsStatistics() const { return presenter && !demoRunning; }

GameSummary Zarnik::Summary() const {
    GameSummary summary;
    summary.moves = moves;
    if (field) {
        for (int value : field->Cells())
            if (value != EmptyCell) ++summary.heartsLeft;
    }
    summary.coloursCleared = std::max(0, ColourCount() - (summary.heartsLeft == 0 ? 0 : coloursLeft));
    summary.biggestGroup = biggestGroup;
    summary.timePlayedMs = timePlayedMs;
    return summary;
}

bool Zarnik::BoardCleared() const {
    std::vector<int> present;
    int occupied = 0;
    return field && field->DistinctColours(present, occupied) == 0;
}

int Zarnik::PickOne(std::vector<int> list) {
    if (list.empty()) return 0;
    for (size_t i = list.size() - 1; i > 0; --i) {
        std::swap(list[i], list[static_cast<size_t>(Random::Next()) % (i + 1)]);
    }
    store->RecordRandom(list.front());
    return list.front();
}

void Zarnik::CountUnsavedHearts() {
    if (unsavedHearts != 0 && CountsStatistics()) CountHeartsBurst(config, CurrentLevel(), unsavedHearts);
    unsavedHearts = 0;
}

void Zarnik::SaveState() {
    CountUnsavedHearts();
    if (int* entry = NewGameNeededEntry()) *entry = 0;
    std::string prefix = SavePrefix();
    config.SetInt(prefix + ".Score", scoreCounter.Total());
    config.SetInt(prefix + ".ColorLeft", coloursLeft);
    std::vector<int> inPlay(colours.begin(), colours.begin() + std::clamp(coloursLeft, 0, ColourSlots));
    config.SetIntArray(prefix + ".ColorsLeft", inPlay);
    config.SetInt(prefix + ".MaxLeft", maxLeft);
    config.SetInt(prefix + ".Left", left);
    config.SetInt(prefix + UndoUsedKey, undoUsed ? 1 : 0);
    config.SetInt(prefix + HintUsedKey, hintUsed ? 1 : 0);
    config.SetInt(prefix + MovesKey, moves);
    config.SetInt(prefix + BiggestGroupKey, biggestGroup);
    config.SetInt64(prefix + TimePlayedKey, timePlayedMs);
    config.SetString(prefix + DealKey, deal ? std::to_string(deal->number) : "");
    config.SetString(prefix + DailyKey, deal && deal->daily ? DateText(*deal->daily) : "");
    if (field) field->SaveCells(config);
    gameSaved = true;
    if (AutoSave) NoteOptionsChanged();
}

bool Zarnik::Resume() {
    const int* entry = NewGameNeededEntry();
    if (entry && *entry != 0) {
        NewGame(false);
        return true;
    }
    if (!NewGame(true)) return false;
    store->OpenForAppend();
    std::string prefix = SavePrefix();
    int level = CurrentLevel();
    int score = config.GetInt(prefix + ".Score", 0);
    int stored = config.GetInt(prefix + ".ColorLeft", ColourCount() - 2 * level);
    coloursLeft = stored < 1 || stored >= ColourCount() ? ColourCount() : stored;
    scoreCounter.Reset();
    ShowScore(true);
    scoreCounter.Add(std::max(score, 0));
    ShowScore(false);

    std::vector<int> inPlay = config.GetIntArray(prefix + ".ColorsLeft");
    // Only six colour positions exist: a longer list is as damaged as one with a stranger.
    if (inPlay.size() > colours.size()) return false;
    for (size_t i = 0; i < inPlay.size(); ++i) {
        if (inPlay[i] < 0 || inPlay[i] >= ColourCount()) return false;
        colours[i] = inPlay[i];
    }

    int allowance = LeftAllowance();
    maxLeft = config.GetInt(prefix + ".MaxLeft", 0);
    if (maxLeft >= allowance) maxLeft = allowance;
    if (maxLeft < 1) maxLeft = 1;
    left = config.GetInt(prefix + ".Left", 0);
    if (left < 1 || left >= maxLeft) left = maxLeft;

    state = GameState::awaitingClick;
    RefreshView();
    undoUsed = config.GetInt(prefix + UndoUsedKey, 0) != 0;
    hintUsed = config.GetInt(prefix + HintUsedKey, 0) != 0;
    moves = std::max(0, config.GetInt(prefix + MovesKey, 0));
    biggestGroup = std::max(0, config.GetInt(prefix + BiggestGroupKey, 0));
    // The game time of a saved game fits an int for more than three weeks of play.
    timePlayedMs = std::max(0, config.GetInt(prefix + TimePlayedKey, 0));
    deal.reset();
    if (const std::optional<uint32_t> number = ParseDealNumber(config.GetString(prefix + DealKey, ""))) {
        deal = DealRecord{*number, ParseDate(config.GetString(prefix + DailyKey, ""))};
    }
    if (presenter) presenter->ShowDeal(deal);
    // Without a stored board LoadCells deals a new game, which starts without undo.
    field->LoadCells(config);
    MatchRecord();
    CheckPlayable();
    PlayJournal();
    return true;
}

bool Zarnik::ResumeFromRecord() {
    const int playerLevel = Level;
    if (!NewGame(true)) return false;
    store->OpenForAppend();
    GameRecord record;
    if (!store->ReadRecord(record) || record.level < 0 || record.level >= LevelCount) return false;
    if (record.level != Level) {
        Level = record.level;
        NewGame(true);
    }
    if (!ShowRecordedPosition(record, record.clicks.size()) || state != GameState::awaitingClick) {
        Level = playerLevel;
        return false;
    }
    recordMatches = true;
    moves = static_cast<int>(record.clicks.size());
    deal = ReadDealRecord(store->CurrentPath());
    if (presenter) presenter->ShowDeal(deal);
    SaveState();
    PlayJournal();
    return true;
}

void Zarnik::PlayJournal() {
    int journalMoves = 0, x = 0, y = 0;
    if (!store->ReadJournal(journalMoves, x, y)) return;
    // The click was made on the position the file stands at now: it plays (and journals
    // itself again) as the player's click did.
    if (recordMatches && journalMoves == store->RecordedMoves() && AcceptsClick(x, y)) {
        OnClick(x, y);
        return;
    }
    store->ClearJournal();
}

int Zarnik::Hint() {
    if (demoRunning || finished || state != GameState::awaitingClick || !field) return -1;
    const int cell = FindHint({field->Cells(), coloursLeft, Score()}, MinimumGroup());
    if (cell < 0) return -1;
    if (!hintUsed) {
        hintUsed = true;
        SaveState();
    }
    return cell;
}

bool Zarnik::CanUndo() const {
    return !demoRunning && !finished && recordMatches && field && state != GameState::filling &&
           store->RecordedMoves() > 0;
}

bool Zarnik::CanRedo() const {
    return !demoRunning && !finished && recordMatches && field && state == GameState::awaitingClick &&
           !redoClicks.empty() && store->RecordedMoves() >= 0;
}

bool Zarnik::Undo() {
    GameRecord record;
    if (!CanUndo() || !store->ReadRecord(record) || record.clicks.empty()) return false;
    const size_t kept = record.clicks.size() - 1;
    if (!ShowRecordedPosition(record, kept)) return false;
    redoClicks.push_back(record.clicks.back());
    undoUsed = true;
    moves = static_cast<int>(kept);
    store->KeepMoves(static_cast<int>(kept));
    if (state == GameState::awaitingClick) SaveState();
    return true;
}

bool Zarnik::Redo() {
    GameRecord record;
    if (!CanRedo() || !store->ReadRecord(record)) return false;
    const RecordedClick click = redoClicks.back();
    redoClicks.pop_back();
    record.clicks.push_back(click);
    if (!ShowRecordedPosition(record, record.clicks.size())) {
        // Not a move on this position (cannot happen with an intact record): forget the rest.
        redoClicks.clear();
        return false;
    }
    store->RecordClick(click.x, click.y);
    ++moves;
    if (state == GameState::awaitingClick) SaveState();
    store->Flush();
    return true;
}

bool Zarnik::ShowRecordedPosition(const GameRecord& record, size_t count) {
    if (!field || count > record.clicks.size()) return false;
    ZarnikRewind rewind(record.draws);
    if (!rewind.Deal()) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!rewind.Play(record.clicks[i].x, record.clicks[i].y)) return false;
    }
    store->ClearJournal();
    field->NewBoard(true);
    colours = rewind.colours;
    coloursLeft = rewind.coloursLeft;
    maxLeft = rewind.maxLeft;
    left = rewind.left;
    heartsBurst = 0;
    gameOverWait = 0;
    scoreCounter.Reset();
    ShowScore(true);
    scoreCounter = rewind.scoreCounter;
    ShowScore(false);
    field->PlaceCells(rewind.field->Cells());
    RefreshView();
    state = rewind.state;
    if (presenter) presenter->Redraw();
    return true;
}

void Zarnik::MatchRecord() {
    recordMatches = RecordedMovesToSavedGame() >= 0;
    // A file that shows another game is left as it is: the rest of this game is not recorded
    // and makes no replay, and the next new game starts a file of its own.
    if (!recordMatches) store->Abandon();
}

int Zarnik::RecordedMovesToSavedGame() {
    GameRecord record;
    if (!field || !store->ReadRecord(record) || record.level != CurrentLevel()) return -1;
    ZarnikRewind rewind(record.draws);
    if (!rewind.Deal()) return -1;
    for (size_t count = 0;; ++count) {
        if (rewind.field->Cells() == field->Cells() && rewind.Score() == Score() &&
            rewind.coloursLeft == coloursLeft) {
            // A file that ran ahead of the saved game loses the moves the game does not hold.
            store->KeepMoves(static_cast<int>(count));
            return static_cast<int>(count);
        }
        if (count == record.clicks.size() || !rewind.Play(record.clicks[count].x, record.clicks[count].y)) return -1;
    }
}

}  // namespace rubello
