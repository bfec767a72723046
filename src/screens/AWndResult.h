// The end of a game with points: the score, the player's name, and the entry in the table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/OKillWindowButton.h"
#include "game/deal.h"
#include "widgets/AStringB.h"
#include "widgets/OClipButton.h"
#include "widgets/OClipEdit.h"

namespace rubello {

// `resultScreen`, opened by the game when a game with a non-zero score ends. Start-up
// constructs it, then calls `Init`. Either way out starts the next game on the main screen.
class AWndResult : public OKillWindowButton {
public:
    static constexpr int OkId = 13;
    static constexpr int CancelId = 11;
    static constexpr int NameMaxLength = 100;

    AWndResult(OWindow* window, int x, int y, int width, int height);

    // Adds the background, the name field and the two buttons; start-up runs it once.
    void Init();
    // Enter acts as OK, Escape as cancel, at once.
    int OnKeyUp(int virtualKey, int modifiers) override;
    // Shows the game's score and proposes a name, selected: the last one confirmed in this
    // run, else the best player of the level, else the level's name.
    void Open(OEngine** slot) override;
    void Close(int result) override;
    // OK enters the game into the table under the name in the field; cancel enters nothing.
    void OnButton(OClip* button) override;

    // The name confirmed last in this run.
    std::string lastName;
    // Only the first shows anything: the score.
    std::array<AStringB, 3> labels;
    OClipButton* okButton = nullptr;
    OClipButton* cancelButton = nullptr;
    OClipEdit* nameEdit = nullptr;
    int score = 0;
    // The game used undo or a hint: it is not entered in the table, and the screen says so in
    // one line in place of the name field.
    bool undoUsed = false;
    bool hintUsed = false;
    OClip* undoNote = nullptr;
    OClip* hintNote = nullptr;
    // The game's summary on a small card above "Your score" (with the daily deal's best, and a
    // celebration for a cleared board), made at every Open and gone at Close.
    OClip* summaryCard = nullptr;
    std::vector<std::string> summaryLines;
    // "Copy result" puts the shared line on the clipboard; the status line under the buttons
    // says what happened.
    OClipButton* copyButton = nullptr;
    // "Save as animation" starts the tool's export of the game into the pictures folder, as a
    // program of its own, so the window never waits for it.
    OClipButton* animationButton = nullptr;
    OClip* statusLine = nullptr;
    std::string statusText;

private:
    void ProposeName();
    // Adds a hidden line that tells why a game stays out of the table.
    OClip* AddNote(const char* text);
    void AddToTable();
    // The summary card's lines for the game that just ended.
    std::vector<std::string> SummaryLines() const;
    void ShowSummary();
    void RemoveSummary();
    void Celebrate();
    // Replaces the status line's text ("" hides it).
    void ShowStatus(const std::string& text);
    void CopyResult();
    void SaveAnimation();
    // Closes and starts the next game behind.
    void Finish();
};

// Today's local date as the table stores it: day, month and year ("5-2-2003").
std::string TableDate();
// Where a saved animation goes: the desktop's pictures folder ("xdg-user-dir PICTURES"), else
// the home folder.
std::string PicturesFolder();
// A name in `folder` for the animation of a game of `deal` that no file has yet.
std::string AnimationPath(const std::string& folder, const std::optional<DealRecord>& deal);
// Game time as the summary writes it: "0:42", "12:05", "1:02:03".
std::string PlayTimeText(int64_t milliseconds);

}  // namespace rubello
