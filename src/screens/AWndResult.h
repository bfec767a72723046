// The end of a game with points: the score, the player's name, and the entry in the table.
#pragma once

#include <array>
#include <string>

#include "engine/OKillWindowButton.h"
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
    // The game used undo: it is not entered in the table, and the screen says so in one line
    // in place of the name field.
    bool undoUsed = false;
    OClip* undoNote = nullptr;

private:
    void ProposeName();
    // Adds the hidden line that tells a game with undo stays out of the table.
    void AddUndoNote();
    void AddToTable();
    // Closes and starts the next game behind.
    void Finish();
};

// Today's local date as the table stores it: day, month and year ("5-2-2003").
std::string TableDate();

}  // namespace rubello
