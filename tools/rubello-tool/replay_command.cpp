// rubello-tool replay verify: plays a game file headless and prints how the game ended as JSON.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "game/replay_verify.h"

namespace rubello::tool {

namespace {

constexpr char Usage[] = "usage: rubello-tool replay verify FILE";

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
    return out;
}

}  // namespace

int RunReplayCommand(const Args& args) {
    if (args.empty() || args[0] != "verify") return Fail(Usage, 2);
    ParsedArgs parsed = ParseArgs(Args(args.begin() + 1, args.end()), {});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    if (parsed.positional.size() != 1) return Fail(Usage, 2);

    ReplayOutcome outcome;
    std::string error;
    if (!VerifyReplay(parsed.positional[0], outcome, error)) return Fail(error);
    std::cout << ToJson(outcome).dump() << '\n';
    std::cout.flush();
    return std::cout ? 0 : Fail("cannot write to standard output");
}

}  // namespace rubello::tool
