// rubello-tool config check: parses a configuration text and prints what the game would write
// back; the exit status tells whether the text parsed.
#include <iostream>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "persistence/OConfig.h"

namespace rubello::tool {

namespace {

constexpr char Usage[] = "usage: rubello-tool config check [FILE]";

// Standard input is held to the same bound as a file, counted as it arrives.
bool ReadStandardInput(std::string& text, std::string& why) {
    char chunk[64 * 1024];
    while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
        if (text.size() + static_cast<size_t>(std::cin.gcount()) > MaxOptionsFileSize) {
            why = "larger than " + std::to_string(MaxOptionsFileSize) + " bytes";
            return false;
        }
        text.append(chunk, static_cast<size_t>(std::cin.gcount()));
    }
    why = "read error";
    return !std::cin.bad();
}

bool ReadInput(const std::vector<std::string>& words, std::string& text, std::string& why) {
    if (words.empty()) return ReadStandardInput(text, why);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(words[0], bytes, MaxOptionsFileSize, &why)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int RunConfigCommand(const Args& args) {
    if (args.empty() || args[0] != "check") return Fail(Usage, 2);
    ParsedArgs parsed = ParseArgs(Args(args.begin() + 1, args.end()), {});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    if (parsed.positional.size() > 1) return Fail(Usage, 2);

    const std::string source = parsed.positional.empty() ? "standard input" : parsed.positional[0];
    std::string text;
    std::string why;
    if (!ReadInput(parsed.positional, text, why))
        return Fail(source + ": cannot read the file (" + why + ")");

    OConfig tree;
    bool parsedOk = tree.Parse(text);
    // The tree read up to a syntax error is printed too: it is what the game would keep.
    std::string out = tree.Serialize();
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    std::cout.flush();
    if (!parsedOk) return Fail(source + ": syntax error in the configuration text");
    return std::cout ? 0 : Fail("cannot write to standard output");
}

}  // namespace rubello::tool
