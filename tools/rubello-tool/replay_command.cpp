// rubello-tool replay verify: plays a game file headless and prints how the game ended as JSON.
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "app/animation_export.h"
#include "game/deal.h"
#include "game/replay_verify.h"

namespace rubello::tool {

namespace {

// Shared by both subcommands; a malformed call to either prints it with status 2.
constexpr char Usage[] =
    "usage: rubello-tool replay verify FILE | replay export FILE --out OUT.gif [--speed 0..4] [--size WxH]";

// Keys keep insertion order, so the printed field order is fixed; "deal" is always written, as
// null when there is none, while "daily" is added only for a deal that has a daily date.
nlohmann::ordered_json ToJson(const ReplayOutcome& outcome) {
    nlohmann::ordered_json out;
    out["level"] = outcome.level;
    out["moves"] = outcome.moves;
    out["scores"] = outcome.scores;
    out["score"] = outcome.score;
    out["heartsLeft"] = outcome.heartsLeft;
    out["coloursLeft"] = outcome.coloursLeft;
    out["gameOver"] = outcome.gameOver;
    out["board"] = outcome.board;
    out["deal"] = outcome.deal ? nlohmann::ordered_json(outcome.deal->number) : nlohmann::ordered_json(nullptr);
    if (outcome.deal && outcome.deal->daily) out["daily"] = DateText(*outcome.deal->daily);
    return out;
}

// "400x300" within 16..1600 by 12..1200.
bool ReadSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x' and reads each side with the deal-number parser; "400x300" gives 400
    // and 300, inside the limits. The outputs are assigned only once both sides pass.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<uint32_t> w = ParseDealNumber(text.substr(0, x));
    const std::optional<uint32_t> h = ParseDealNumber(text.substr(x + 1));
    if (!w || !h || *w < 16 || *w > 1600 || *h < 12 || *h > 1200) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// Receives the words after "export". Exactly one game file and a non-empty --out are required;
// --speed and --size, when absent, leave the AnimationOptions defaults in place.
int RunExport(const Args& args) {
    ParsedArgs parsed = ParseArgs(args, {"out", "speed", "size"});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    const std::optional<std::string> out = parsed.Option("out");
    if (parsed.positional.size() != 1 || !out || out->empty()) return Fail(Usage, 2);
    AnimationOptions options;
    if (const auto speed = parsed.Option("speed")) {
        const std::optional<uint32_t> value = ParseDealNumber(*speed);
        // A value of 5, or text the parser rejects, fails with status 2 before anything is
        // exported.
        if (!value || *value > 4) return Fail("--speed is 0 (slow) to 4 (fast), not '" + *speed + "'", 2);
        options.speed = static_cast<int>(*value);
    }
    if (const auto size = parsed.Option("size"); size && !ReadSize(*size, options.width, options.height))
        return Fail("--size is WIDTHxHEIGHT from 16x12 to 1600x1200, not '" + *size + "'", 2);
    AnimationReport report;
    std::string error;
    if (!ExportAnimation(parsed.positional[0], *out, options, report, error)) return Fail(error);
    std::cout << *out << ": " << report.moves << " moves, " << report.frames << " frames of 100 ms ("
              << report.distinctFrames << " distinct)\n";
    return 0;
}

}  // namespace

int RunReplayCommand(const Args& args) {
    // "export" is checked first and given the remaining words; anything else must be "verify"
    // followed by exactly one file, with no options accepted.
    if (!args.empty() && args[0] == "export") return RunExport(Args(args.begin() + 1, args.end()));
    if (args.empty() || args[0] != "verify") return Fail(Usage, 2);
    ParsedArgs parsed = ParseArgs(Args(args.begin() + 1, args.end()), {});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    if (parsed.positional.size() != 1) return Fail(Usage, 2);

    ReplayOutcome outcome;
    std::string error;
    if (!VerifyReplay(parsed.positional[0], outcome, error)) return Fail(error);
    std::cout << ToJson(outcome).dump() << '\n';
    std::cout.flush();
    // Returns 0 only if the stream is still good after the flush, so a failed write to standard
    // output is reported.
    return std::cout ? 0 : Fail("cannot write to standard output");
}

}  // namespace rubello::tool
