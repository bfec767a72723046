// The board view's queues, their pacing and the three animations.
#include "board_view/ZarnikFieldVisual.h"

#include <algorithm>
#include <utility>

#include "board_view/ABall.h"
#include "board_view/sprite_tables.h"
#include "common/Random.h"
#include "engine/EffectsOverlay.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "game/ZarnikField.h"
#include "persistence/settings.h"

namespace rubello {

namespace {

// Marks the boundary between groups in the burst queue: StartBurst shuffles only between
// separators, and BurstStep drops them without counting them.
constexpr int Separator = -1;
// The burst kind passed to the effects overlay for a burst heart.
constexpr int BurstPieces = 0;

// Counts one tick of a paced animation: true when its next step is due.
bool StepDue(int& wait) {
    // Example: with wait = StepPause = 1 the next tick returns false and leaves 0, and the tick
    // after returns true, so steps come every second tick; a wait of 0 is due at once.
    const int old = wait--;
    return old <= 0;
}

// The design the player chose for a colour id.
int DesignOf(int colour) { return colour >= 0 && colour < SkinsSize ? Skins[colour] : colour; }

// Whether a colour id is one of the owner's colours in play.
bool InPlay(const ZarnikFieldOwner& owner, int colour) {
    const auto& colours = owner.Colours();
    // Only the first ColoursLeft() entries of Colours() count, clamped to 0..ColourSlots, so a
    // count of 0 or below puts no colour in play.
    const int count = std::clamp(owner.ColoursLeft(), 0, ColourSlots);
    return colour >= 0 &&
           std::find(colours.begin(), colours.begin() + count, colour) != colours.begin() + count;
}

template <class T>
void Shuffle(T first, T last) {
    // Swaps each position, from the back, with a random position at or before it; ranges of zero
    // or one entry stay as they are.
    for (auto n = last - first; n > 1; --n) std::swap(first[n - 1], first[Random::Next() % n]);
}

}  // namespace

ZarnikFieldVisual::ZarnikFieldVisual(OEngine& screen, ZarnikField& board) : board(board), screen(screen) {}

ZarnikFieldVisual::~ZarnikFieldVisual() { ZarnikFieldVisual::Clear(); }

// The `restoring` flag is not used: the view always clears and makes one empty slot per board
// cell, which AppearStep or PlaceRestored fill later.
void ZarnikFieldVisual::Build(bool) {
    Clear();
    heartSprites.assign(BoardCells, nullptr);
}

void ZarnikFieldVisual::Clear() {
    for (ABall*& heart : heartSprites) {
        if (heart) screen.RemoveClip(heart, true);
    }
    // Emptying the queues and waits too means a later Tick has nothing left to play.
    heartSprites.clear();
    appearQueue.clear();
    burstQueue.clear();
    moveQueue.clear();
    appearWait = burstWait = moveWait = 0;
}

ABall* ZarnikFieldVisual::HeartAt(int index) const {
    // An index outside the slots gives null instead of reading past the vector.
    return index >= 0 && index < static_cast<int>(heartSprites.size()) ? heartSprites[index] : nullptr;
}

std::unique_ptr<ABall> ZarnikFieldVisual::MakeHeart(int index, int colour) const {
    const ABall* prototype = TableEntry(heartPrototypes, colour);
    if (!prototype) return nullptr;
    auto heart = std::make_unique<ABall>(prototype);
    int x = 0, y = 0;
    // The heart is placed at the cell origin the board gives, the same point the burst and move
    // steps use.
    board.CellOrigin(index, x, y);
    heart->x = x;
    heart->y = y;
    heart->z = HeartDepth;
    heart->visible = true;
    return heart;
}

void ZarnikFieldVisual::Tick() {
    // Only the queue that matches the game's state advances; the others wait, keeping their
    // entries.
    switch (board.Owner().State()) {
        case GameState::filling:
            if (StepDue(appearWait)) AppearStep();
            break;
        case GameState::bursting:
            if (StepDue(burstWait)) BurstStep();
            break;
        case GameState::shiftingUp:
        case GameState::shiftingToCentre:
            if (StepDue(moveWait)) MoveStep();
            break;
        default:
            break;
    }
}

void ZarnikFieldVisual::AppearStep() {
    const auto& cells = board.Cells();
    // At most AppearPerStep hearts start per step.
    for (int started = 0; started < AppearPerStep && !appearQueue.empty(); ++started) {
        const int index = appearQueue.front();
        appearQueue.pop_front();
        // An index outside the board's cells reads as EmptyCell.
        const int colour = index >= 0 && index < static_cast<int>(cells.size()) ? cells[index] : EmptyCell;
        std::unique_ptr<ABall> heart;
        if (InPlay(board.Owner(), colour) && index < static_cast<int>(heartSprites.size()))
            heart = MakeHeart(index, colour);
        // A cell without a colour of the game ends this tick; the queue goes on next tick.
        if (!heart) return;
        PaintHeartDesign(*heart, DesignOf(colour));
        heart->colour = colour;
        PlayAppear(*heart);
        heartSprites[index] = screen.AddClip(std::move(heart));
        // Example: with 17 queued, the sound plays after the first heart (16 left) and the ninth
        // (8 left), and also after the last one (0 left).
        if (appearQueue.size() % TickSoundEvery == 0) PlayScreenSound(PlaceSound, true);
    }
    // The board is told the board is ready only by a step that empties the queue.
    if (appearQueue.empty()) board.NotifyBoardReady();
    appearWait = StepPause;
}

void ZarnikFieldVisual::BurstStep() {
    // Separators don't count toward BurstPerStep, so each step takes five cells whatever the group
    // boundaries.
    for (int taken = 0; taken < BurstPerStep && !burstQueue.empty();) {
        const int index = burstQueue.front();
        burstQueue.pop_front();
        if (index == Separator) continue;
        ++taken;
        // A cell with no heart still counts, still notifies the board and still plays the burst
        // sound.
        if (ABall* heart = HeartAt(index)) {
            int x = 0, y = 0;
            board.CellOrigin(index, x, y);
            // The pieces fly from the cell's origin toward a point PieceRise above the running
            // burst centre set by QueueBurst.
            if (effectsOverlay)
                effectsOverlay->Spawn(&screen, x, y, DesignOf(heart->colour), BurstPieces, burstCentreX,
                                      burstCentreY - PieceRise);
            screen.RemoveClip(heart, true);
            heartSprites[index] = nullptr;
        }
        board.NotifyHeartBurst();
        PlayScreenSound(BurstSound, true);
    }
    // Done once the queue is drained, trailing separators included.
    if (burstQueue.empty()) board.NotifyBurstDone();
    burstWait = StepPause;
}

void ZarnikFieldVisual::MoveStep() {
    for (int started = 0; started < MovePerStep && !moveQueue.empty(); ++started) {
        const HeartMove move = moveQueue.front();
        moveQueue.pop_front();
        MoveHeart(move.from, move.to);
        if (moveQueue.size() % TickSoundEvery == 0) PlayScreenSound(PlaceSound, true);
    }
    // The shift ends only when the queue is empty and no heart still glides; until then, each
    // later step finds the queue empty and checks again.
    if (moveQueue.empty() && !AnyHeartGliding()) board.NotifyShiftDone();
    moveWait = StepPause;
}

bool ZarnikFieldVisual::AnyHeartGliding() const {
    for (const ABall* heart : heartSprites) {
        if (heart && heart->motion == HeartMotion::Moving) return true;
    }
    return false;
}

void ZarnikFieldVisual::MoveHeart(int from, int to) {
    ABall* heart = HeartAt(from);
    // With no heart at `from` or a destination outside the board, nothing changes.
    if (!heart || to < 0 || to >= static_cast<int>(heartSprites.size())) return;
    int x = 0, y = 0;
    board.CellOrigin(to, x, y);
    GlideTo(*heart, x, y, HeartSpeed);
    // The slot moves with the heart at once, before the glide ends, so HeartAt and later moves
    // find the heart at its destination.
    heartSprites[from] = nullptr;
    heartSprites[to] = heart;
}

void ZarnikFieldVisual::RefreshColours() {
    for (ABall* heart : heartSprites) {
        // Repaints every heart from its stored colour id, so a changed design choice shows on
        // hearts already placed.
        if (heart) PaintHeartDesign(*heart, DesignOf(heart->colour));
    }
}

void ZarnikFieldVisual::PlaceRestored(int index, int colourSlot) {
    const ZarnikFieldOwner& owner = board.Owner();
    // Only the colours of this level: a slot beyond them names no colour of this game.
    if (colourSlot < 0 || colourSlot >= owner.ColourCount() || colourSlot >= ColourSlots) return;
    if (index < 0 || index >= static_cast<int>(heartSprites.size())) return;
    auto heart = MakeHeart(index, owner.Colours()[colourSlot]);
    if (!heart) return;
    // A restored heart is shown straight at its rest frame, with no appear animation.
    heart->SetFrame(RestFrame, -1);
    // Any heart already on the cell is removed first, so restoring the same cell twice leaves one
    // heart.
    if (heartSprites[index]) screen.RemoveClip(heartSprites[index], true);
    heartSprites[index] = screen.AddClip(std::move(heart));
}

void ZarnikFieldVisual::QueueBurst(int index) {
    burstQueue.push_back(index);
    // A zero wait makes the first burst step come on the next bursting tick.
    burstWait = 0;
    if (index == Separator) return;
    int x = 0, y = 0;
    board.CellOrigin(index, x, y);
    // The first queued cell sets the centre to itself; each later cell is averaged in with integer
    // division, so later cells weigh more: x of 100 and then 200 gives 100 and then 150.
    if (burstCentreX == -1) burstCentreX = x;
    if (burstCentreY == -1) burstCentreY = y;
    burstCentreX = (x + burstCentreX) / 2;
    burstCentreY = (y + burstCentreY) / 2;
}

void ZarnikFieldVisual::QueueAppear(int index) {
    appearQueue.push_back(index);
    appearWait = 0;
}

void ZarnikFieldVisual::StartAppear() { Shuffle(appearQueue.begin(), appearQueue.end()); }

void ZarnikFieldVisual::StartBurst() {
    // Example: [S, a, b, S, c] shuffles a and b between the two separators; the first entry and c
    // keep their places.
    if (burstQueue.empty()) return;
    auto boundary = burstQueue.begin();
    for (auto entry = boundary + 1; entry != burstQueue.end(); ++entry) {
        if (*entry != Separator) continue;
        Shuffle(boundary + 1, entry);
        boundary = entry;
    }
}

void ZarnikFieldVisual::QueueMove(int from, int to) {
    moveQueue.push_back({from, to});
    moveWait = 0;
}

void ZarnikFieldVisual::Highlight(int index) {
    // Cells without a heart are ignored, here and in Unhighlight.
    if (ABall* heart = HeartAt(index)) heart->SetFrame(HighlightFrame, -1);
}

void ZarnikFieldVisual::Unhighlight(int index) {
    if (ABall* heart = HeartAt(index)) heart->SetFrame(RestFrame, -1);
}

void ZarnikFieldVisual::HideHearts(bool hide) {
    for (ABall* heart : heartSprites) {
        if (heart) heart->visible = !hide;
    }
    // The burst pieces are dropped whether the hearts are hidden or shown again.
    if (effectsOverlay) effectsOverlay->RemoveAll();
}

}  // namespace rubello
