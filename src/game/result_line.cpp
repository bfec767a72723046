// The shared result line.
#include "game/result_line.h"

#include "game/Zarnik.h"

namespace rubello {

std::string GroupedNumber(int64_t value) {
    // Digits are grouped from the right: a space goes before digit i when the digits after it are
    // a multiple of three, so 1234567 gives 1 234 567.
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::string ResultLine(const SharedResult& result, const std::string& webAddress) {
    std::string line = "Rubello";
    if (result.deal && result.deal->daily) {
        line += " daily deal " + DateText(*result.deal->daily);
    } else if (result.deal) {
        line += " deal " + std::to_string(result.deal->number);
    }
    // A level outside 0 to LevelCount-1 is named as level 0 and linked as level 0.
    const bool knownLevel = result.level >= 0 && result.level < LevelCount;
    line += std::string(", ") + (knownLevel ? LevelNames[result.level] : LevelNames[0]) + ": ";
    line += GroupedNumber(result.score) + (result.score == 1 ? " point" : " points");
    if (result.heartsLeft == 0) {
        line += ", board cleared";
    } else {
        line += ", " + GroupedNumber(result.heartsLeft) + (result.heartsLeft == 1 ? " heart left" : " hearts left");
    }
    if (webAddress.empty()) return line;
    // Everything from the first '#' on is cut; with no '#', npos keeps the whole address.
    line += " " + webAddress.substr(0, webAddress.find('#'));
    // The daily link carries no level and no number.
    if (result.deal && result.deal->daily) {
        line += "#daily";
    } else if (result.deal) {
        line += "#deal=" + std::to_string(result.deal->number) + "&level=" + std::to_string(knownLevel ? result.level : 0);
    }
    return line;
}

}  // namespace rubello
