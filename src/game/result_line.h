// The line a player shares after a game: which board, which level, how it went.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/deal.h"

namespace rubello {

// How a game ended, as the shared line tells it.
struct SharedResult {
    std::optional<DealRecord> deal;
    int level = 0;
    int64_t score = 0;
    int heartsLeft = 0;
};

// "12 340": the digits in groups of three, a space between the groups.
std::string GroupedNumber(int64_t value);

// "Rubello deal 4242, Novice: 12 340 points, board cleared" (or "5 hearts left"); a daily deal
// names its day instead ("Rubello daily deal 2026-12-17, ..."). With a web address (the web
// build's public page) the line ends with it, carrying the board: "#deal=4242&level=0", or
// "#daily" for the daily deal; any fragment the address had is replaced.
std::string ResultLine(const SharedResult& result, const std::string& webAddress);

}  // namespace rubello
