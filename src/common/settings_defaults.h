// Built-in values of the game's settings that are not kept in the options file: the keys of
// the enciphered files and the web addresses. Each value is written here once.
#pragma once

namespace rubello::defaults {

// 8 ASCII characters each. Clip files and options files written under one key are read only
// under the same key, so changing a value makes existing files unreadable.
inline constexpr char ClipFrameKey[] = "RbClpKy7";
inline constexpr char OptionsFileKey[] = "RbSvDat3";

// Pages opened with the desktop's default handler.
inline constexpr char MoreGamesUrl[] = "https://rubello.example.org/games";
inline constexpr char PostcardUrl[] = "https://rubello.example.org/postcard";
inline constexpr char DownloadUrl[] = "https://rubello.example.org/download";
inline constexpr char ProductPageUrl[] = "https://rubello.example.org/";

// The four games shown on the closing screen, in the order of its tiles (top left, top right,
// bottom left, bottom right): where to download each, and its information page.
inline constexpr int PromotedProducts = 4;
inline constexpr const char* PromoDownloadUrls[PromotedProducts] = {
    "https://rubello.example.org/download/bubble-garden",
    "https://rubello.example.org/download/starry-tiles",
    "https://rubello.example.org/download/moon-marbles",
    "https://rubello.example.org/download/petal-paths",
};
inline constexpr const char* PromoPageUrls[PromotedProducts] = {
    "https://rubello.example.org/games/bubble-garden",
    "https://rubello.example.org/games/starry-tiles",
    "https://rubello.example.org/games/moon-marbles",
    "https://rubello.example.org/games/petal-paths",
};

// General MIDI soundfont used for the music when $RUBELLO_SOUNDFONT does not name another.
inline constexpr char SoundFontPath[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace rubello::defaults
