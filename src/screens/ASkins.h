// The heart design picker of the options screen: one sprite per heart colour, a click gives
// that colour the next design no colour uses.
#pragma once

#include <span>
#include <vector>

namespace rubello {

class OClip;
class OEngine;

// Created when the options screen opens and destroyed when it closes. The sprites are copies of
// the picker clip (frame d shows design d), owned by the screen; the picker removes them when
// destroyed, so the screen must outlive it. Without the picker clip it has no sprites.
class ASkins {
public:
    static constexpr int Pitch = 32;
    static constexpr int PieceKind = 1;

    ASkins(OEngine* screen, int x, int y, int count);
    ~ASkins();
    ASkins(const ASkins&) = delete;
    ASkins& operator=(const ASkins&) = delete;

    // Sprite i shows design designs[i].
    void SetFrom(std::span<const int> designs);
    // designs[i] takes the design sprite i shows.
    void ApplyTo(std::span<int> designs) const;

    // Window coordinates: a press on a sprite bursts it into pieces and hides it; the release
    // shows every sprite again and, on a sprite, gives its colour the next free design and
    // stores the designs into `Skins` at once.
    void OnPress(int x, int y);
    void OnRelease(int x, int y);
    // Scene coordinates, strictly inside a sprite's 32 x 32 cell: its index, else -1.
    int HitTest(int x, int y);

    int Design(int i) const;

    OEngine* screen;
    int x;
    int y;
    std::vector<OClip*> sprites;
    int count;

private:
    void ShowDesign(int i, int design);
    // The next design after `current`, wrapping, that no colour uses; `current` when every
    // other design is taken.
    int NextFreeDesign(int current) const;
};

}  // namespace rubello
