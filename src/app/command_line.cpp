// The game's command line: --help, --version, and the deal to start with.
#include "app/command_line.h"

#include <string>
#include <string_view>

#include "common/paths.h"
#include "game/Zarnik.h"

namespace rubello {

namespace {

// Writes to `out`, so `--help` ends with status 0. The state folder is printed as StateRoot()
// gives it at the moment of the call.
void PrintHelp(std::ostream& out) {
    out << "usage: rubello [--help] [--version] [--deal N [--level L] | --daily]\n"
           "Rubello, a puzzle game: click a group of two or more hearts of one colour to burst it.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "  --deal N       start with deal N (0 to 4294967295): the same number at the same\n"
           "                 level always deals the same board\n"
           "  --level L      play that deal at level L: 0 Novice, 1 Expert, 2 Master (the\n"
           "                 player's own level when not given)\n"
           "  --daily        start with today's deal, the same for every player at a level\n"
           "\n"
           "Options, top tens and saved games are kept in "
        << StateRoot()
        << "\n"
           "(RUBELLO_HOME chooses another folder; delete the folder to start afresh).\n";
}

// A result that carries only an exit status, with neither deal nor level, so callers must test
// exitStatus before anything else.
CommandLine Stop(int status) { return {status, std::nullopt, std::nullopt}; }

// The value of an option written "--name VALUE" or "--name=VALUE" at argv[i]; moves `i` past it.
std::string_view OptionValue(std::string_view name, int argc, const char* const* argv, int& i) {
    const std::string_view arg = argv[i];
    // In the spaced form the value is the next argument and `i` steps over it. When no argument
    // follows, "" comes back, and ParseDealNumber or ParseLevel refuse it with status 2.
    if (arg == name) return i + 1 < argc ? argv[++i] : "";
    // Only reached after IsOption matched the "=" form: "--deal=42" skips 6 + 1 characters and
    // gives "42".
    return arg.substr(name.size() + 1);
}

bool IsOption(std::string_view arg, std::string_view name) {
    // The character after the name must be '=', so "--dealer" is not "--deal". "--deal=" matches
    // with an empty value.
    return arg == name || (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

// A level as the result line writes it: its number, 0 to LevelCount - 1.
std::optional<int> ParseLevel(std::string_view text) {
    // Exactly one digit below '0' + LevelCount is taken, so "01", "-1" and "" are all refused.
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + LevelCount) return std::nullopt;
    return text[0] - '0';
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // Starts at 1 to skip the program name. Arguments are handled in order, so in "--deal x
    // --help" the bad deal stops the run with 2 before help is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp(out);
            return Stop(0);
        }
        if (arg == "--version") {
            out << "rubello " << RUBELLO_VERSION << '\n';
            return Stop(0);
        }
        if (arg == "--daily") {
            const CalendarDate today = LocalToday();
            // The second field, read as `daily` further down, holds the local date. A later --deal
            // replaces the whole record, so the last of --deal and --daily wins.
            line.deal = DealRecord{DailyDealNumber(today), today};
            continue;
        }
        if (IsOption(arg, "--deal")) {
            const std::string_view value = OptionValue("--deal", argc, argv, i);
            const std::optional<uint32_t> number = ParseDealNumber(value);
            if (!number) {
                err << "rubello: --deal needs a deal number from 0 to 4294967295, not '" << value << "'\n";
                return Stop(2);
            }
            // No date marks a numbered deal, which is the only kind --level may go with.
            line.deal = DealRecord{*number, std::nullopt};
            continue;
        }
        if (IsOption(arg, "--level")) {
            const std::string_view value = OptionValue("--level", argc, argv, i);
            line.level = ParseLevel(value);
            if (!line.level) {
                err << "rubello: --level needs a level from 0 to " << LevelCount - 1 << ", not '" << value << "'\n";
                return Stop(2);
            }
            continue;
        }
        // Words that are not options (a launcher's leftovers) are no reason to refuse to start.
        if (arg.size() < 2 || arg[0] != '-') continue;
        err << "rubello: unknown option '" << arg << "' (try 'rubello --help')\n";
        return Stop(2);
    }
    // Checked after the loop so the order does not matter: "--level 1 --deal 5" is accepted, while
    // "--level 1 --daily" and a bare "--level 1" are refused.
    if (line.level && (!line.deal || line.deal->daily)) {
        err << "rubello: --level goes with --deal N (today's deal is played at the player's level)\n";
        return Stop(2);
    }
    return line;
}

}  // namespace rubello
