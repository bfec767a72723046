// Deal numbers, the daily deal's date rule and the side record beside a game file.
#include "game/deal.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "common/Random.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "game/SaveReplay.h"
#include "game/Zarnik.h"
#include "game/board_geometry.h"

namespace rubello {

namespace {

bool ValidDate(const CalendarDate& date) {
    // Ranges only: day 31 passes for any month, so a day that the month lacks is still accepted.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= 31;
}

}  // namespace

std::optional<uint32_t> ParseDealNumber(std::string_view text) {
    // Ten digits is the most a 32-bit value needs, and ten digits cannot overflow the 64-bit sum;
    // empty text, a sign or any non-digit is refused.
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // For example "4294967295" is accepted, "4294967296" refused.
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::vector<int> DealDraws(uint32_t number, int colours) {
    std::vector<int> draws;
    draws.reserve(BoardCells);
    // Each call to Random::Step on the shared state gives the next draw, so a number and colour
    // count give one fixed sequence of BoardCells draws; a colour count of zero or less makes
    // every draw 0.
    uint32_t state = number;
    for (int i = 0; i < BoardCells; ++i) {
        const int value = Random::Step(state);
        draws.push_back(colours <= 0 ? 0 : value % colours);
    }
    return draws;
}

uint32_t DailyDealNumber(const CalendarDate& date) {
    // The date's digits as YYYYMMDD; month and day stay below 100, so distinct valid dates give
    // distinct numbers, and year 9999 still fits in 32 bits.
    return static_cast<uint32_t>(date.year * 10000 + date.month * 100 + date.day);
}

CalendarDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const CalendarDate& date) {
    char text[16];
    // Sixteen bytes hold the ten characters of any valid date and the terminator; snprintf
    // truncates wider values instead of overflowing.
    static_cast<void>(std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day));
    return text;
}

std::optional<CalendarDate> ParseDate(std::string_view text) {
    // Only the exact form YYYY-MM-DD is read, with dashes at positions 4 and 7.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDate date;
    const auto read = [&text](size_t at, size_t length, int& out) {
        const char* first = text.data() + at;
        // Each field must be consumed in full; a signed or out-of-range value parses but is
        // refused by ValidDate.
        const auto [end, error] = std::from_chars(first, first + length, out);
        return error == std::errc{} && end == first + length;
    };
    if (!read(0, 4, date.year) || !read(5, 2, date.month) || !read(8, 2, date.day) || !ValidDate(date))
        return std::nullopt;
    return date;
}

std::string DealRecordPath(const std::string& gameFile) {
    constexpr std::string_view Extension = ".dat";
    // "game.dat" becomes "game.json"; a name that is just ".dat", or has another ending, gets
    // ".json" appended.
    if (gameFile.size() > Extension.size() && gameFile.ends_with(Extension))
        return gameFile.substr(0, gameFile.size() - Extension.size()) + ".json";
    return gameFile + ".json";
}

std::string DealRecordText(const DealRecord& record) {
    // ordered_json keeps "deal" before "daily" in the written text.
    nlohmann::ordered_json json;
    json["deal"] = record.number;
    if (record.daily) json["daily"] = DateText(*record.daily);
    return json.dump() + "\n";
}

std::optional<DealRecord> ParseDealRecord(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // is refused.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto deal = json.find("deal");
    // is_number_unsigned rules out negatives and fractions; larger values are refused before the
    // 32-bit read.
    if (deal == json.end() || !deal->is_number_unsigned() || deal->get<uint64_t>() > UINT32_MAX) return std::nullopt;
    DealRecord record;
    record.number = deal->get<uint32_t>();
    if (const auto daily = json.find("daily"); daily != json.end()) {
        // "daily" may be absent, but when present it must be a valid date string, or the whole
        // record is refused.
        if (!daily->is_string()) return std::nullopt;
        record.daily = ParseDate(daily->get<std::string>());
        if (!record.daily) return std::nullopt;
    }
    return record;
}

std::optional<DealRecord> ReadDealRecord(const std::string& gameFile) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(DealRecordPath(gameFile), bytes, MaxDealRecordSize)) return std::nullopt;
    const std::optional<DealRecord> record =
        ParseDealRecord(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!record) return std::nullopt;
    GameRecord game;
    // The record counts only when the game file reads back with a known level and the deal number,
    // regenerated with that level's colour count, reproduces the file's draws exactly.
    if (!ReadGameFile(gameFile, game) || game.level < 0 || game.level >= LevelCount) return std::nullopt;
    if (DealDraws(record->number, LevelColourCounts[game.level]) != game.draws) return std::nullopt;
    return record;
}

}  // namespace rubello
