// Built-in values of the game's settings that are not kept in the options file: the keys of
// the enciphered files and the web addresses. Each value is written here once.
#pragma once

namespace rubello::defaults {

// 8 ASCII characters each. Clip files and options files written under one key are read only
// under the same key, so changing a value makes existing files unreadable.
inline constexpr char ClipFrameKey[] = "RbClpKy7";
inline constexpr char OptionsFileKey[] = "RbSvDat3";

// Pages opened with the desktop's default handler (PageAddress): the game's own pages, below
// the data folder, or any address with a scheme.
inline constexpr char MoreGamesUrl[] = "pages/games.html";
inline constexpr char PostcardUrl[] = "pages/postcard.html";

// The four games shown on the closing screen, in the order of its tiles (top left, top right,
// bottom left, bottom right): how to install each, and its description.
inline constexpr int PromotedProducts = 4;
inline constexpr const char* PromoDownloadUrls[PromotedProducts] = {
    "pages/games.html#gnome-mahjongg-install",
    "pages/games.html#gnome-sudoku-install",
    "pages/games.html#gnome-mines-install",
    "pages/games.html#lightsoff-install",
};
inline constexpr const char* PromoPageUrls[PromotedProducts] = {
    "pages/games.html#gnome-mahjongg",
    "pages/games.html#gnome-sudoku",
    "pages/games.html#gnome-mines",
    "pages/games.html#lightsoff",
};

// General MIDI soundfont used for the music when $RUBELLO_SOUNDFONT does not name another.
inline constexpr char SoundFontPath[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace rubello::defaults
