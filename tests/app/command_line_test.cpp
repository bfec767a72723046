// The game's command line: the deal and the level to start with, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace rubello {
namespace {

// One command line without the program's name. When status is set, the line must be refused with
// that exit status, and deal and level are not checked. Otherwise deal must be read with that
// number, and level must match, absent included.
struct Case {
    std::vector<const char*> args;
    std::optional<int> status;
    std::optional<uint32_t> deal;
    std::optional<int> level;
};

TEST(CommandLine, ADealAtALevelIsReadAndEveryBadValueRefusedWithOneLine) {
    // Both the spaced and the "=" forms are read. Refused: level 3 and -1, a level with no value,
    // a level without a deal, --daily beside a level, and a deal that is not a number.
    const std::vector<Case> cases = {
        {{"--deal", "4242", "--level", "1"}, std::nullopt, 4242u, 1},
        {{"--level=2", "--deal=7"}, std::nullopt, 7u, 2},
        {{"--deal", "5"}, std::nullopt, 5u, std::nullopt},
        {{"--deal", "5", "--level", "3"}, 2, std::nullopt, std::nullopt},
        {{"--deal", "5", "--level", "-1"}, 2, std::nullopt, std::nullopt},
        {{"--deal", "5", "--level"}, 2, std::nullopt, std::nullopt},
        {{"--level", "1"}, 2, std::nullopt, std::nullopt},
        {{"--daily", "--level", "1"}, 2, std::nullopt, std::nullopt},
        {{"--deal", "x", "--level", "1"}, 2, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The program's name goes first, as main's argv holds it, so the cases' arguments start at
        // index 1.
        std::vector<const char*> argv = {"rubello"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        const std::string name = c.args.empty() ? "" : std::string(c.args[0]) + " ...";
        EXPECT_EQ(line.exitStatus, c.status) << name << err.str();
        if (c.status) {
            const std::string said = err.str();
            // A refusal writes exactly one line to err; the loop then moves on without checking
            // the deal.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            continue;
        }
        ASSERT_TRUE(line.deal);
        EXPECT_EQ(line.deal->number, *c.deal);
        EXPECT_EQ(line.level, c.level);
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace rubello
