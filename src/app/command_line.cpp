// The game's command line: --help, --version, and the deal to start with.
#include "app/command_line.h"

#include <string_view>

#include "common/paths.h"

namespace rubello {

namespace {

void PrintHelp(std::ostream& out) {
    out << "usage: rubello [--help] [--version] [--deal N | --daily]\n"
           "Rubello, a puzzle game: click a group of two or more hearts of one colour to burst it.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "  --deal N       start with deal N (0 to 4294967295): the same number at the same\n"
           "                 level always deals the same board\n"
           "  --daily        start with today's deal, the same for every player at a level\n"
           "\n"
           "Options, top tens and saved games are kept in "
        << StateRoot()
        << "\n"
           "(RUBELLO_HOME chooses another folder; delete the folder to start afresh).\n";
}

CommandLine Stop(int status) { return {status, std::nullopt}; }

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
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
            line.deal = DealRecord{DailyDealNumber(today), today};
            continue;
        }
        if (arg == "--deal" || arg.starts_with("--deal=")) {
            std::string_view value;
            if (arg == "--deal") {
                if (i + 1 < argc) value = argv[++i];
            } else {
                value = arg.substr(std::string_view("--deal=").size());
            }
            const std::optional<uint32_t> number = ParseDealNumber(value);
            if (!number) {
                err << "rubello: --deal needs a deal number from 0 to 4294967295, not '" << value << "'\n";
                return Stop(2);
            }
            line.deal = DealRecord{*number, std::nullopt};
            continue;
        }
        // Words that are not options (a launcher's leftovers) are no reason to refuse to start.
        if (arg.size() < 2 || arg[0] != '-') continue;
        err << "rubello: unknown option '" << arg << "' (try 'rubello --help')\n";
        return Stop(2);
    }
    return line;
}

}  // namespace rubello
