// rubello-tool: looks inside and makes the game's files (options, configuration texts,
// score tables, clip files, game files) from the command line, and runs the game from a script.
#include <iostream>
#include <string_view>

#include "arguments.h"
#include "commands.h"

namespace {

using rubello::tool::Args;

// `name` is matched against the first argument, `run` gets the words after it and returns the exit
// status, `usage` is the help text.
struct Command {
    std::string_view name;
    int (*run)(const Args&);
    std::string_view usage;
};

// The order here is the order of the help listing; names are looked up by exact match, first entry
// wins.
constexpr Command commands[] = {
    {"options", rubello::tool::RunOptionsCommand,
     "options show FILE [--key KEY] | options write TEXTFILE FILE [--key KEY]"},
    {"config", rubello::tool::RunConfigCommand, "config check [FILE]"},
    {"scores", rubello::tool::RunScoresCommand, "scores list FILE [--level L] [--key KEY]"},
    {"clip", rubello::tool::RunClipCommand,
     "clip info FILE | clip export FILE DIR | clip build MANIFEST OUT  [--key KEY]"},
    {"run-script", rubello::tool::RunScriptCommand,
     "run-script SCRIPT --out DIR [--home DIR] [--data DIR]\n"
     "      runs the game headless from SCRIPT, one command a line: wait MS | move X Y |\n"
     "      press X Y [right] | release X Y [right] | click X Y [right] | key NAME |\n"
     "      type TEXT | shot NAME (writes DIR/NAME.png) | close | hold MS (real time) | # comment"},
    {"replay", rubello::tool::RunReplayCommand,
     "replay verify FILE   (plays a game file headless; prints JSON: level, moves, scores,\n"
     "      score, heartsLeft, coloursLeft, gameOver, board of 289 colour ids, -1 empty, deal:\n"
     "      the number kept beside the file (FILE with .json for .dat) or null, daily: its day)\n"
     "  rubello-tool replay export FILE --out OUT.gif [--speed 0..4] [--size WxH]\n"
     "      (plays the game headless and writes it as an animated GIF, a frame per 100 ms of\n"
     "      game time; default speed 4 (fast), size 400x300)"},
    {"stats", rubello::tool::RunStatsCommand,
     "stats FILE [--key KEY]   (the player's statistics per level as JSON:\n"
     "      {\"levels\": [{\"level\", \"name\", \"gamesStarted\", \"gamesFinished\", \"boardsCleared\",\n"
     "      \"bestScore\", \"averageScore\", \"totalScore\", \"heartsBurst\"} for Novice, Expert, Master]})"},
};

// The list of commands: on standard output when asked for, else on standard error with status 2.
int Usage(std::ostream& out, int status) {
    out << "usage: rubello-tool COMMAND ...\n";
    // Multi-line usage texts carry their own indentation for their continuation lines.
    for (const Command& c : commands) out << "  rubello-tool " << c.usage << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // With no command at all the list goes to standard error with status 2.
    if (argc < 2) return Usage(std::cerr, 2);
    std::string_view name = argv[1];
    // Help words count only in first place, so "rubello-tool clip --help" is passed on to the clip
    // command.
    if (name == "--help" || name == "-h" || name == "help") return Usage(std::cout, 0);
    // The program's name and the command's name are dropped; each command sees only its own
    // arguments.
    Args rest(argv + 2, argv + argc);
    for (const Command& c : commands) {
        if (c.name == name) return c.run(rest);
    }
    // The unknown name is echoed before the list, and the status is 2 as for any usage error.
    std::cerr << "rubello-tool: unknown command '" << name << "'\n";
    return Usage(std::cerr, 2);
}
