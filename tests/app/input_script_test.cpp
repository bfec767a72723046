// The script language: what each command becomes, and the errors that name their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.h"

namespace rubello {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScript, EveryCommandWithItsArguments) {
    const std::string script =
        "# a comment\n"
        "\n"
        "wait 250\r\n"
        "move 10 20\n"
        "press 1 2\n"
        "release 3 4 right\n"
        "click 799 599 RIGHT\n"
        "key f5\n"
        "key Enter\n"
        "key q\n"
        "type Ann  Lee\n"
        "shot board-1.a_b\n"
        "close\n"
        "hold 600000\n";
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseScript(script, steps, error)) << error;
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, Kind::Wait);
    EXPECT_EQ(steps[0].ms, 250);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, Kind::Move);
    EXPECT_EQ(std::make_pair(steps[1].x, steps[1].y), std::make_pair(10, 20));
    EXPECT_EQ(steps[2].kind, Kind::Press);
    EXPECT_FALSE(steps[2].right);
    EXPECT_EQ(steps[3].kind, Kind::Release);
    EXPECT_TRUE(steps[3].right);
    EXPECT_EQ(steps[4].kind, Kind::Click);
    EXPECT_TRUE(steps[4].right);
    // Key names ignore case: f5 gives 116, Enter gives 13, and q gives 'Q'.
    EXPECT_EQ(steps[5].key, 116);
    EXPECT_EQ(steps[6].key, 13);
    EXPECT_EQ(steps[7].key, 'Q');
    // The text after "type " is kept as written, double space included.
    EXPECT_EQ(steps[8].text, "Ann  Lee");
    EXPECT_EQ(steps[9].kind, Kind::Shot);
    EXPECT_EQ(steps[9].text, "board-1.a_b");
    EXPECT_EQ(steps[10].kind, Kind::Close);
    EXPECT_EQ(steps[10].line, 13);
    EXPECT_EQ(steps[11].kind, Kind::Hold);
    EXPECT_EQ(steps[11].holdMs, 600000);
    // Hold keeps its time in holdMs, leaving ms at 0.
    EXPECT_EQ(steps[11].ms, 0) << "a hold takes no time of the game's clock";
}

TEST(InputScript, KeyNames) {
    // F1 to F12 map to 112 to 123, and a single digit to its character. F0, F13, Ctrl and an empty
    // name give 0.
    const std::pair<const char*, int> cases[] = {
        {"F1", 112}, {"f12", 123}, {"Escape", 27}, {"space", 32}, {"Tab", 9},  {"Back", 8},
        {"Delete", 46}, {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40}, {"7", '7'},
        {"F0", 0},   {"F13", 0},  {"Ctrl", 0},   {"", 0},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeByName(name), code) << name;
}

TEST(InputScript, ErrorsNameTheLineAndReturnNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "line 1: unknown command \"jump\""},
        {"wait\n", "line 1: wait needs one time in ms from 0 to 3600000"},
        {"wait 10\nwait -1", "line 2: wait needs one time in ms from 0 to 3600000"},
        {"wait 1x", "line 1: wait needs one time in ms from 0 to 3600000"},
        {"\n\nclick 1", "line 3: click needs X Y [right]"},
        {"move 1 2 right", "line 1: move needs X Y"},
        {"press 1 2 middle", "line 1: unknown button \"middle\""},
        {"click 40000 2", "line 1: click needs X Y [right]"},
        {"key", "line 1: key needs one key name"},
        {"key F13", "line 1: unknown key \"F13\""},
        {"type", "line 1: type needs text"},
        {"shot ../x", "line 1: shot needs a name of letters, digits, - _ ."},
        {"shot a b", "line 1: shot needs a name of letters, digits, - _ ."},
        {"close now", "line 1: close takes nothing"},
        {"hold 600001", "line 1: hold needs one time in ms from 0 to 600000"},
        {"wait 3000000\nwait 600001", "line 2: the script runs longer than 3600000 ms"},
    };
    for (const auto& [script, message] : cases) {
        // steps starts with one element, so the size check shows a failed parse leaves the vector
        // as it was.
        std::vector<ScriptStep> steps{ScriptStep{}};
        std::string error;
        EXPECT_FALSE(ParseScript(script, steps, error)) << script;
        EXPECT_EQ(error, message) << script;
        EXPECT_EQ(steps.size(), 1u) << "steps changed for " << script;
    }
}

}  // namespace
}  // namespace rubello
