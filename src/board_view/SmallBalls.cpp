// Spawning, fading and removing burst pieces.
#include "board_view/SmallBalls.h"

#include <algorithm>
#include <memory>
#include <numbers>

#include "board_view/sprite_tables.h"
#include "common/Random.h"
#include "common/due_time.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"

namespace rubello {

namespace {

struct BurstKind {
    int fadeStepMin, fadeStepMax;
    int piecesMin, piecesMax;
};

// Kind 0 a burst heart, 1 a design picked on the options screen, 2 a pressed control.
constexpr BurstKind Kinds[] = {{6, 9, 2, 3}, {6, 9, 2, 4}, {4, 9, 5, 10}};

constexpr int FullyFaded = 255;
// Pieces above this line have left the screen.
constexpr double TopLine = -30;
// The manager acts on every third call: the calls counted 0 and 1 are skipped.
constexpr int LastSkippedCall = 1;
constexpr double RiseFade = 5.0;
constexpr double RiseBase = 590;
// Where a new piece waits, off the screen, until its first flight step places it.
constexpr double ParkedX = -100;
constexpr double ParkedY = -100;

bool Parked(const AKillBall& piece) { return piece.x == ParkedX && piece.y == ParkedY; }

int RandomBetween(int lo, int hi) { return lo + Random::Next() % (hi - lo + 1); }

}  // namespace

SmallBalls::~SmallBalls() {
    for (AKillBall* piece : pieces) piece->manager = nullptr;
}

void SmallBalls::Spawn(OEngine* screen, int px, int py, int design, int kind, int targetX, int targetY) {
    if (!screen) return;
    if (static_cast<int>(pieces.size()) < MaxPieces && kind >= 0 &&
        kind < static_cast<int>(std::size(Kinds))) {
        const BurstKind& k = Kinds[kind];
        fadeStepMin = k.fadeStepMin;
        fadeStepMax = k.fadeStepMax;
        const int count = RandomBetween(k.piecesMin, k.piecesMax);
        const OClip* first = TableEntry(pieceClips, 0);
        const int frames = first ? first->frameCount : 0;
        const OClip* source = TableEntry(pieceClips, design);
        const double endX = targetX == -1 ? px : targetX;
        const double endY = targetY == -1 ? py - 200 : targetY;
        for (int n = 0; n < count; ++n) {
            const int draw = Random::Next();
            const int frame = frames > 0 ? draw % frames : 0;
            if (design < 0) continue;
            auto piece = std::make_unique<AKillBall>();
            piece->CopyFrom(source, 0);
            piece->startX = px;
            piece->startY = py;
            piece->endX = endX;
            piece->endY = endY;
            piece->SetFrame(frame, -1);
            piece->SetLevel(0);
            piece->stopped = true;
            piece->frameDelay = 0;
            piece->fadeStep = RandomBetween(fadeStepMin, fadeStepMax);
            piece->phase = Random::Next() * 2 * std::numbers::pi / Random::Max;
            piece->x = ParkedX;
            piece->y = ParkedY;
            piece->z = AKillBall::SpawnDepth;
            if (AKillBall* added = screen->AddClip(std::move(piece))) {
                added->manager = this;
                pieces.push_back(added);
            }
        }
    }
    screen->SortByDepth();
}

void SmallBalls::RemoveAll() {
    for (AKillBall* piece : pieces) {
        piece->lifetime = 0;
        piece->manager = nullptr;
    }
    pieces.clear();
}

int SmallBalls::NextDueMs() const { return pieces.empty() ? NeverDue : 0; }

void SmallBalls::Forget(const AKillBall* piece) { std::erase(pieces, piece); }

void SmallBalls::Tick(int /*elapsed*/) {
    if (updateCounter++ <= LastSkippedCall) return;
    updateCounter = 0;
    for (size_t i = 0; i < pieces.size();) {
        AKillBall* piece = pieces[i];
        // A burst spawned between two ticks is still parked above the screen when the manager
        // runs before its screen; it has not risen off the top, so it is left to fly.
        if (Parked(*piece)) {
            ++i;
            continue;
        }
        int level = piece->level;
        if (piece->y < TopLine) {
            level = std::min(static_cast<int>(level + (RiseBase - piece->y) * RiseFade), FullyFaded);
            piece->SetLevel(level);
        }
        if (level != FullyFaded && piece->y > TopLine) {
            piece->SetLevel(std::min(level + piece->fadeStep, FullyFaded));
            ++i;
            continue;
        }
        piece->lifetime = 0;
        piece->manager = nullptr;
        pieces.erase(pieces.begin() + static_cast<long>(i));
    }
}

}  // namespace rubello
