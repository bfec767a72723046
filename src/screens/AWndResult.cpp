// The result screen: score, name proposal and the new table entry.
#include "screens/AWndResult.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <string_view>

#include "engine/engine_tables.h"
#include "game/Zarnik.h"
#include "graphics/drawing_styles.h"
#include "persistence/options_changes.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/level_name.h"
#include "screens/screen_colour.h"
#include "screens/screens.h"
#include "widgets/OClipEdit.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
constexpr int BackgroundClip = 5;
constexpr int BackgroundDepth = 100;
constexpr int NameClip = 7;
constexpr int NameY = 320;
constexpr int NameColour = 0x000052;
constexpr int NameSize = 14;
constexpr int NameLeft = 10;
constexpr int NameTop = 17;
constexpr int NameWidth = 260;
constexpr int NameHeight = 43;
constexpr int OkClip = 8;
constexpr int CancelClip = 9;
constexpr int ButtonsY = 410;
constexpr int ScoreY = 250;
constexpr int ScoreRise = 282;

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
constexpr const char* NoteText = "Undo was used: no entry in the top ten";

int GameScore() { return mainScreen && mainScreen->game ? mainScreen->game->Score() : 0; }
bool GameUsedUndo() { return mainScreen && mainScreen->game && mainScreen->game->UndoUsed(); }
}  // namespace

std::string TableDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_year + 1900);
}

AWndResult::AWndResult(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndResult::Init() {
    AddClipCopy(this, TableEntry(rubello::clips, BackgroundClip), 0, 0, BackgroundDepth);
    if (const OClip* field = TableEntry(rubello::clips, NameClip)) {
        auto edit = std::make_unique<OClipEdit>(field, 0);
        edit->x = (width - edit->width) / 2;
        edit->y = NameY;
        edit->font.textColour = NameColour;
        edit->font.size = NameSize;
        edit->marginX = NameLeft;
        edit->marginY = NameTop;
        edit->areaWidth = NameWidth;
        edit->areaHeight = NameHeight;
        nameEdit = AddControl(std::move(edit));
    }
    okButton = AddButton(this, TableEntry(buttonClips, OkClip), 50, ButtonsY, 0);
    if (okButton) okButton->id = OkId;
    cancelButton = AddButton(this, TableEntry(buttonClips, CancelClip), 210, ButtonsY, 0);
    if (cancelButton) cancelButton->id = CancelId;
    AddUndoNote();
}

void AWndResult::AddUndoNote() {
    const OClip* background = TableEntry(rubello::clips, BackgroundClip);
    const int areaWidth = background ? background->width : width;
    int paper = ScreenColour;
    if (background && !background->frames.empty() && NoteSampleY < background->height)
        paper = background->frames[0]->GetPixel(areaWidth / 2, NoteSampleY);
    const int noteWidth = std::max(1, areaWidth - 2 * NoteMargin);
    auto surface = std::make_unique<OBitmap>(noteWidth, NoteHeight);
    surface->fillColour = paper;
    surface->Fill();
    FontStyle font;
    font.textColour = NoteColour;
    font.backgroundColour = paper;
    font.flags = FontStyle::Bold;
    font.size = NoteSize;
    currentFont = font;
    int w = 0, h = 0;
    if (!surface->MeasureText(NoteText, w, h)) w = 0, h = 0;
    surface->DrawText(NoteText, (noteWidth - w) / 2, (NoteHeight - h) / 2);
    auto note = std::make_unique<OClip>();
    note->AddFrame(std::move(surface));
    note->x = NoteMargin;
    note->y = NoteTop;
    note->z = -1;
    note->visible = false;
    undoNote = AddClip(std::move(note));
}

void AWndResult::Open(OEngine** slot) {
    score = GameScore();
    undoUsed = GameUsedUndo();
    if (undoNote) undoNote->visible = undoUsed;
    labels[0].Clear();
    labels[0].Show(this, -1, ScoreY, std::to_string(score), ScoreRise);
    ProposeName();
    if (nameEdit) {
        nameEdit->text = lastName;
        nameEdit->maxLength = NameMaxLength;
        nameEdit->visible = !undoUsed;
        nameEdit->SetFocus(!undoUsed);
        // The proposal is selected, so a typed name replaces it instead of joining it.
        if (nameEdit->focused) nameEdit->SelectAll();
        nameEdit->RenderText();
    }
    OKillWindowButton::Open(slot);
}

void AWndResult::ProposeName() {
    if (lastName.empty() && mainScreen) {
        const std::string level = std::to_string(Level);
        for (auto it = mainScreen->scores.entries.rbegin(); it != mainScreen->scores.entries.rend(); ++it) {
            if (it->second.level == level) {
                lastName = it->second.name;
                break;
            }
        }
    }
    if (IsPlaceholder(lastName)) lastName = CurrentLevelName();
}

void AWndResult::Close(int result) {
    for (AStringB& label : labels) label.Clear();
    OKillWindowButton::Close(result);
}

int AWndResult::OnKeyUp(int key, int /*modifiers*/) {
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
        if (GameScore() != 0 && !undoUsed) AddToTable();
        Finish();
    } else if (button == cancelButton) {
        Finish();
    }
}

void AWndResult::AddToTable() {
    if (nameEdit) lastName = nameEdit->text;
    if (!mainScreen) return;
    const std::string line = TableDate() + "\t" + lastName + "\t" + std::to_string(Level) + "\t" +
                             std::to_string(score);
    if (mainScreen->scores.AddEntry(line)) NoteOptionsChanged();
}

void AWndResult::Finish() {
    Close(0);
    if (mainScreen && mainScreen->game) mainScreen->game->NewGame(false);
}

}  // namespace rubello
