// The result screen: score, name proposal and the new table entry.
#include "screens/AWndResult.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/engine_tables.h"
#include "engine/EffectsOverlay.h"
#include "game/Zarnik.h"
#include "game/result_line.h"
#include "persistence/OConfig.h"
#include "persistence/game_statistics.h"
#include "platform/OWindow.h"
#include "platform/child_process.h"
#include "graphics/drawing_styles.h"
#include "persistence/options_changes.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/level_name.h"
#include "screens/screen_colour.h"
#include "screens/screens.h"
#include "screens/text_field.h"
#include "widgets/OClipEdit.h"
#include "widgets/text_line.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
constexpr int BackgroundClip = 5;
constexpr int BackgroundDepth = 100;
constexpr int NameY = 320;
constexpr int OkClip = 8;
constexpr int CancelClip = 9;
constexpr int ButtonsY = 410;
constexpr int ScoreY = 250;
constexpr int ScoreRise = 282;

// True for an empty or all-space name, or one equal to any level name. ProposeName then offers the
// current level's name instead.
bool IsPlaceholder(const std::string& name) {
    if (name.find_first_not_of(' ') == std::string::npos) return true;
    for (const char* level : LevelNames)
        if (name == level) return true;
    return false;
}

// The note covers the name field and its label, on the background's own colour.
constexpr int NoteTop = 298;
constexpr int NoteHeight = 86;
constexpr int NoteMargin = 12;
constexpr int NoteSampleY = 390;
constexpr int NoteColour = 0x8A2452;
constexpr int NoteSize = 13;
constexpr const char* UndoNoteText = "Undo was used: no entry in the top ten";
constexpr const char* HintNoteText = "A hint was used: no entry in the top ten";

// The summary card stands on the rays above "Your score"; its paper and ink are the card's own.
constexpr int CardX = 30;
constexpr int CardY = 112;
constexpr int CardWidth = 280;
constexpr int CardHeight = 96;
constexpr int CardPaper = 0xFFF6EE;
constexpr int CardBorder = 0xE7B9A6;
constexpr int CardInk = 0x5A2A48;
constexpr int CardSize = 10;
constexpr int CheerInk = 0xC0306A;
constexpr int CheerSize = 13;
constexpr int LinePitch = 21;
constexpr int LineTop = 6;
constexpr double CardDepth = -1;
// The buttons under OK and cancel, and the status line under them on the footer.
constexpr int CopyClip = 36;
constexpr int CopyId = 10;
constexpr int ExtraButtonsY = 452;
constexpr int CopyX = 20;
constexpr int AnimationClip = 37;
constexpr int AnimationId = 10;
constexpr int AnimationX = 160;
// How long PicturesFolder waits for `xdg-user-dir` before it falls back to the home folder.
constexpr auto FolderQueryLimit = std::chrono::milliseconds(1500);
constexpr int StatusY = 484;
constexpr int StatusHeight = 20;
constexpr int StatusSize = 9;
// Six bursts, one in each sixth of the card's width, alternating between its top and bottom edges.
constexpr int CelebrationBursts = 6;
constexpr int CelebrationKind = 1;
constexpr const char* ClearedText = "Board cleared!";
constexpr int ColourSlotsShown = 6;
constexpr int CheerSound = 9;

// The width of the screen's background, `fallback` without one.
int BackgroundWidth(int fallback) {
    const OClip* background = TableEntry(rubello::clips, BackgroundClip);
    return background ? background->width : fallback;
}

// The background's colour at (x, y), which a line drawn there takes as its paper; the screens'
// colour where the background has no such pixel.
int PaperAt(int x, int y) {
    const OClip* background = TableEntry(rubello::clips, BackgroundClip);
    // The sample comes from the background's first frame. A negative pixel value, or no frame at
    // all, falls back to ScreenColour.
    const int colour = background && !background->frames.empty() ? background->frames[0]->GetPixel(x, y) : -1;
    return colour >= 0 ? colour : ScreenColour;
}

int GameScore() { return mainScreen && mainScreen->game ? mainScreen->game->Score() : 0; }
bool GameUsedUndo() { return mainScreen && mainScreen->game && mainScreen->game->UndoUsed(); }
bool GameUsedHint() { return mainScreen && mainScreen->game && mainScreen->game->HintUsed(); }
}  // namespace

std::string PlayTimeText(int64_t milliseconds) {
    // Negative durations count as zero and any part below a second is dropped. For example,
    // 3723000 ms is 3723 s and gives "1:02:03", while 725000 ms gives "12:05".
    const int64_t seconds = std::max<int64_t>(milliseconds, 0) / 1000;
    char text[32];
    if (seconds >= 3600) {
        static_cast<void>(std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                                        static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60)));
    } else {
        static_cast<void>(std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                                        static_cast<long long>(seconds % 60)));
    }
    return text;
}

std::string PicturesFolder() {
    std::error_code error;
    // The tool's trailing newline is stripped. Its answer is used only when it names an existing
    // directory, else HOME when it is set and non-empty, else the current folder.
    if (std::optional<std::string> out = RunForOutput({"xdg-user-dir", "PICTURES"}, FolderQueryLimit)) {
        while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
        if (!out->empty() && std::filesystem::is_directory(*out, error)) return *out;
    }
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

std::string AnimationPath(const std::string& folder, const std::optional<DealRecord>& deal) {
    // The stem is "rubello-game" without a deal, "rubello-daily-" plus the date for a daily deal,
    // and "rubello-deal-" plus the number for any other deal.
    const std::string stem = !deal         ? "rubello-game"
                             : deal->daily ? "rubello-daily-" + DateText(*deal->daily)
                                           : "rubello-deal-" + std::to_string(deal->number);
    std::error_code error;
    // Tries stem.gif, then stem-2.gif, stem-3.gif and so on, returning the first path that does
    // not exist. An error from `exists` makes it return false, so that name counts as free.
    for (int n = 1;; ++n) {
        const std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".gif";
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        if (!std::filesystem::exists(path, error)) return path.string();
    }
}

std::string TableDate() {
    const CalendarDate today = LocalToday();
    // No leading zeros: the fifth of February 2003 gives "5-2-2003".
    return std::to_string(today.day) + "-" + std::to_string(today.month) + "-" + std::to_string(today.year);
}

AWndResult::AWndResult(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndResult::Init() {
    AddClipCopy(this, TableEntry(rubello::clips, BackgroundClip), 0, 0, BackgroundDepth);
    nameEdit = AddTextField(*this, width, NameY);
    okButton = AddButton(this, TableEntry(buttonClips, OkClip), 50, ButtonsY, 0);
    if (okButton) okButton->id = OkId;
    cancelButton = AddButton(this, TableEntry(buttonClips, CancelClip), 210, ButtonsY, 0);
    if (cancelButton) cancelButton->id = CancelId;
    // Both notes start hidden. Open shows at most one of them.
    undoNote = AddNote(UndoNoteText);
    hintNote = AddNote(HintNoteText);
    copyButton = AddButton(this, TableEntry(buttonClips, CopyClip), CopyX, ExtraButtonsY, 0);
    if (copyButton) copyButton->id = CopyId;
    animationButton = AddButton(this, TableEntry(buttonClips, AnimationClip), AnimationX, ExtraButtonsY, 0);
    if (animationButton) animationButton->id = AnimationId;
}

std::vector<std::string> AWndResult::SummaryLines() const {
    std::vector<std::string> lines;
    // Without a game the list stays empty, and ShowSummary then adds no card.
    if (!mainScreen || !mainScreen->game) return lines;
    const Zarnik& game = *mainScreen->game;
    const GameSummary summary = game.Summary();
    if (summary.BoardCleared()) lines.push_back(ClearedText);
    lines.push_back("Moves " + std::to_string(summary.moves) + "    Hearts left " + std::to_string(summary.heartsLeft));
    lines.push_back("Colours cleared " + std::to_string(summary.coloursCleared) + "    Biggest group " +
                    std::to_string(summary.biggestGroup));
    lines.push_back("Time " + PlayTimeText(summary.timePlayedMs));
    // Only a daily deal adds the best line. It reads "Today's deal" when the deal's date is today,
    // else the deal's date, and its best comes from the stored record for the current level and
    // that deal's number.
    if (const auto& deal = game.Deal(); deal && deal->daily) {
        const bool today = *deal->daily == LocalToday();
        const int64_t best = DailyBest(config, Zarnik::CurrentLevel(), DailyDealNumber(*deal->daily));
        lines.push_back(std::string(today ? "Today's deal" : "Daily deal " + DateText(*deal->daily)) +
                        ": your best " + GroupedNumber(best));
    }
    return lines;
}

void AWndResult::ShowSummary() {
    // The previous Open's card is removed first, so repeated opens never stack cards.
    RemoveSummary();
    summaryLines = SummaryLines();
    if (summaryLines.empty()) return;
    auto surface = std::make_unique<OBitmap>(CardWidth, CardHeight);
    surface->fillColour = CardPaper;
    surface->Fill();
    PenStyle pen;
    pen.colour = CardBorder;
    BrushStyle brush;
    brush.colour = CardPaper;
    // The drawing calls read the current pen, brush and font. So these are set before the border
    // is drawn, and the font before each line.
    currentPen = pen;
    currentBrush = brush;
    surface->DrawRectangle(0, 0, CardWidth, CardHeight);
    // Up to five lines (a cleared board's cheer and the daily deal's best besides the three of
    // every game) share the card's height.
    const int pitch = std::min(LinePitch, (CardHeight - LineTop) / static_cast<int>(summaryLines.size()));
    int y = LineTop;
    for (const std::string& line : summaryLines) {
        // The cheer is recognised by its text alone, and it gets its own colour and larger size.
        const bool cheer = line == ClearedText;
        FontStyle font;
        font.textColour = cheer ? CheerInk : CardInk;
        font.backgroundColour = CardPaper;
        font.flags = FontStyle::Bold;
        font.size = cheer ? CheerSize : CardSize;
        currentFont = font;
        int w = 0, h = 0;
        // When measuring fails, w is 0 and the line starts at the card's middle, x = 140.
        if (!surface->MeasureText(line, w, h)) w = 0;
        surface->DrawText(line, (CardWidth - w) / 2, y);
        y += pitch;
    }
    auto card = std::make_unique<OClip>();
    card->AddFrame(std::move(surface));
    card->x = CardX;
    card->y = CardY;
    card->z = CardDepth;
    summaryCard = AddClip(std::move(card));
}

void AWndResult::RemoveSummary() {
    if (summaryCard) RemoveClip(summaryCard, true);
    summaryCard = nullptr;
}

void AWndResult::Celebrate() {
    // Only a cleared board celebrates. It is recognised by the cheer heading the summary lines,
    // and nothing happens without the effects overlay.
    if (!effectsOverlay || summaryLines.empty() || summaryLines.front() != ClearedText) return;
    for (int i = 0; i < CelebrationBursts; ++i) {
        // Burst i sits at the centre of the i-th of six equal slices. For i = 0 that is 30 +
        // 280·1/12 = 53, and for i = 5 it is 286. Even bursts sit 10 pixels below the card's top,
        // odd ones 10 above its bottom, and the colour slot cycles 0 to 5.
        const int bx = CardX + CardWidth * (2 * i + 1) / (2 * CelebrationBursts);
        effectsOverlay->Spawn(this, bx, CardY + (i % 2 == 0 ? 10 : CardHeight - 10), i % ColourSlotsShown, CelebrationKind);
    }
    PlayScreenSound(CheerSound, true);
}

void AWndResult::ShowStatus(const std::string& text) {
    statusText = text;
    // The old strip always goes. Empty text stops here, so no status line stays.
    if (statusLine) RemoveClip(statusLine, true);
    statusLine = nullptr;
    if (text.empty()) return;
    FontStyle font;
    font.textColour = CardInk;
    // The paper is sampled from the background near the strip's left end at mid-height, so the
    // strip takes the footer's colour.
    font.backgroundColour = PaperAt(NoteMargin + 2, StatusY + StatusHeight / 2);
    font.flags = FontStyle::Bold;
    font.size = StatusSize;
    const int areaWidth = BackgroundWidth(width) - 2 * NoteMargin;
    statusLine = AddFrameSprite(*this, TextStrip(text, font, areaWidth, StatusHeight), NoteMargin, StatusY, CardDepth);
}

void AWndResult::SaveAnimation() {
    if (!mainScreen || !mainScreen->game) return;
    Zarnik& game = *mainScreen->game;
    // The finished game's file must be on disk before the export reads it.
    int level = 0, gameType = 0;
    // A failed header read means there is no replay to export. The status says so and nothing is
    // started.
    if (!game.Store().ReadReplayHeader(level, gameType)) {
        ShowStatus("This game has no record to animate");
        return;
    }
    const std::string folder = ProgramFolder();
    const std::string path = AnimationPath(PicturesFolder(), game.Deal());
    // The export tool is started from the program folder with the replay's path and the free
    // output path. An empty folder or a failed start reports failure. Success only means the
    // program started.
    const bool started = !folder.empty() && StartProgram({(std::filesystem::path(folder) / "rubello-tool").string(), "replay",
                                                          "export", game.Store().ReplayPath(), "--out", path});
    ShowStatus(started ? "Saving the animation to " + path : "The animation could not be started");
}

void AWndResult::CopyResult() {
    if (!mainScreen || !mainScreen->game) return;
    const Zarnik& game = *mainScreen->game;
    // The shared line carries the deal, the current level, the score captured at Open, the hearts
    // left and the configured web address, or "" when none is set.
    const std::string line = ResultLine({game.Deal(), Zarnik::CurrentLevel(), score, game.Summary().heartsLeft},
                                        config.GetString(keys::WebAddress, ""));
    // Without a window, the copy counts as failed.
    const bool copied = window && window->WriteClipboardText(line);
    ShowStatus(copied ? "Copied: " + line : "The clipboard could not take the result");
}

OClip* AWndResult::AddNote(const char* text) {
    // The note spans the background's width less one margin on each side, at least 1 pixel wide.
    // Its paper is sampled at the background's horizontal middle.
    const int areaWidth = BackgroundWidth(width);
    FontStyle font;
    font.textColour = NoteColour;
    font.backgroundColour = PaperAt(areaWidth / 2, NoteSampleY);
    font.flags = FontStyle::Bold;
    font.size = NoteSize;
    const int noteWidth = std::max(1, areaWidth - 2 * NoteMargin);
    OClip* note = AddFrameSprite(*this, TextStrip(text, font, noteWidth, NoteHeight), NoteMargin, NoteTop, -1);
    if (note) note->visible = false;
    return note;
}

void AWndResult::Open(OEngine** slot) {
    // The score and both flags are captured here, for the game that just ended. OK, AddToTable and
    // CopyResult read them later.
    score = GameScore();
    undoUsed = GameUsedUndo();
    hintUsed = GameUsedHint();
    if (undoNote) undoNote->visible = undoUsed;
    // The hint note shows only without undo, so at most one note covers the name field.
    if (hintNote) hintNote->visible = hintUsed && !undoUsed;
    const bool keptOut = undoUsed || hintUsed;
    labels[0].Clear();
    labels[0].Show(this, -1, ScoreY, std::to_string(score), ScoreRise);
    ProposeName();
    ShowSummary();
    ShowStatus("");
    if (nameEdit) {
        nameEdit->text = lastName;
        nameEdit->maxLength = NameMaxLength;
        // A game kept out of the table hides the field and leaves it unfocused, so the note stands
        // in its place.
        nameEdit->visible = !keptOut;
        nameEdit->SetFocus(!keptOut);
        // The proposal is selected, so a typed name replaces it instead of joining it.
        if (nameEdit->focused) nameEdit->SelectAll();
        nameEdit->RenderText();
    }
    OKillWindowButton::Open(slot);
    // Celebrate reads the summary lines that ShowSummary filled above, so it must come after it.
    Celebrate();
}

void AWndResult::ProposeName() {
    // The level's best player is looked up only while no name has been confirmed in this run.
    if (lastName.empty() && mainScreen) {
        const auto best = mainScreen->scores.Best(std::to_string(Level), 1);
        if (!best.empty()) lastName = best.front()->second.name;
    }
    if (IsPlaceholder(lastName)) lastName = CurrentLevelName();
}

void AWndResult::Close(int result) {
    // Every label is cleared, and the card and the status line are removed, before the base
    // closes.
    for (AStringB& label : labels) label.Clear();
    RemoveSummary();
    ShowStatus("");
    OKillWindowButton::Close(result);
}

int AWndResult::OnKeyUp(int key, int /*modifiers*/) {
    // Return and Escape go through OnButton like clicks. Every key returns 0.
    if (key == VkReturn) {
        OnButton(okButton);
    } else if (key == VkEscape) {
        OnButton(cancelButton);
    }
    return 0;
}

void AWndResult::OnButton(OClip* button) {
    if (!button) return;
    if (button == okButton) {
        // The game is entered only with a non-zero score and neither undo nor a hint. Either way,
        // Finish closes the screen and deals the next game.
        if (GameScore() != 0 && !undoUsed && !hintUsed) AddToTable();
        Finish();
    } else if (button == cancelButton) {
        Finish();
    } else if (button == copyButton) {
        CopyResult();
    } else if (button == animationButton) {
        SaveAnimation();
    }
}

void AWndResult::AddToTable() {
    if (nameEdit) lastName = nameEdit->text;
    if (!mainScreen) return;
    // The entry is tab-separated as date, name, level and score, for example "5-2-2003", "Player",
    // "1", "1234".
    const std::string line = TableDate() + "\t" + lastName + "\t" + std::to_string(Level) + "\t" +
                             std::to_string(score);
    // The options are marked changed only when the table reports that it took the entry.
    if (mainScreen->scores.AddEntry(line)) NoteOptionsChanged();
}

void AWndResult::Finish() {
    // Close runs first and clears the labels, card and status. The game behind then starts anew.
    Close(0);
    if (mainScreen && mainScreen->game) mainScreen->game->NewGame(false);
}

}  // namespace rubello
