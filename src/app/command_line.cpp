// The game's command line: --help and --version answer and stop before any window opens.
#include "app/command_line.h"

#include <string_view>

#include "common/paths.h"

namespace rubello {

namespace {

void PrintHelp(std::ostream& out) {
    out << "usage: rubello [--help] [--version]\n"
           "Rubello, a puzzle game: click a group of two or more hearts of one colour to burst it.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Options, top tens and saved games are kept in "
        << StateRoot()
        << "\n"
           "(RUBELLO_HOME chooses another folder; delete the folder to start afresh).\n";
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp(out);
            return 0;
        }
        if (arg == "--version") {
            out << "rubello " << RUBELLO_VERSION << '\n';
            return 0;
        }
        // Words that are not options (a launcher's leftovers) are no reason to refuse to start.
        if (arg.size() < 2 || arg[0] != '-') continue;
        err << "rubello: unknown option '" << arg << "' (try 'rubello --help')\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace rubello
