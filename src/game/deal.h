// Numbered deals: every board is named by the generator state its fill starts from, so the same
// number at the same level deals the same board anywhere; the daily deal takes its number from
// the date. Beside each game file a small side record keeps the number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rubello {

// A side record is one short line; anything larger is not one of ours.
inline constexpr size_t MaxDealRecordSize = 4096;

// A local calendar day.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    bool operator==(const CalendarDate&) const = default;
};

// What the side record of a game file holds: the deal number, and the day when the game is
// that day's deal.
struct DealRecord {
    uint32_t number = 0;
    std::optional<CalendarDate> daily;
    bool operator==(const DealRecord&) const = default;
};

// A deal number as a player writes it: decimal digits only, 0..4294967295. Empty otherwise.
std::optional<uint32_t> ParseDealNumber(std::string_view text);

// The board's draws of deal `number` with `colours` colours in play: the generator started at
// `number`, one draw (its value mod `colours`) per cell in cell order.
std::vector<int> DealDraws(uint32_t number, int colours);

// The daily deal's number: the date written as the decimal number YYYYMMDD.
uint32_t DailyDealNumber(const CalendarDate& date);
// Today on this machine's local clock.
CalendarDate LocalToday();
// "2026-12-17"; ParseDate reads it back (empty for anything else).
std::string DateText(const CalendarDate& date);
std::optional<CalendarDate> ParseDate(std::string_view text);

// The side record beside `gameFile`: its name with ".dat" (when it ends so) replaced by ".json".
std::string DealRecordPath(const std::string& gameFile);
// The record as one line of JSON: {"deal":4242} or {"deal":20261217,"daily":"2026-12-17"}.
std::string DealRecordText(const DealRecord& record);
std::optional<DealRecord> ParseDealRecord(std::string_view text);
// The side record of `gameFile`, only when it is there, reads, and its number deals exactly
// the board the game file holds at the file's level (so a record left from another game is
// never believed).
std::optional<DealRecord> ReadDealRecord(const std::string& gameFile);

}  // namespace rubello
