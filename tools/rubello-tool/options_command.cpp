// rubello-tool options: shows the configuration text inside an options file, or writes an
// options file from a configuration text.
#include <iostream>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "graphics/encrypted_file.h"
#include "options_file.h"
#include "persistence/OConfig.h"

namespace rubello::tool {

namespace {

constexpr char Usage[] =
    "usage: rubello-tool options show FILE [--key KEY] | options write TEXTFILE FILE [--key KEY]";

int Show(const std::string& path, const std::string& key) {
    std::string text;
    if (!ReadOptionsText(path, key, text)) return 1;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return std::cout ? 0 : Fail("cannot write to standard output");
}

// The text is written as the game would write it: parsed and serialized again, so that the
// file holds nothing the game could not read back.
int Write(const std::string& textPath, const std::string& path, const std::string& key) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(textPath, bytes, MaxOptionsFileSize, &why))
        return Fail(textPath + ": cannot read the file (" + why + ")");
    OConfig tree;
    if (!tree.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return Fail(textPath + ": syntax error in the configuration text; nothing written");
    }
    if (!WriteEncryptedFile(path, tree.Serialize(), key.c_str())) {
        return Fail(path + ": cannot write the file");
    }
    return 0;
}

}  // namespace

int RunOptionsCommand(const Args& args) {
    if (args.empty()) return Fail(Usage, 2);
    ParsedArgs parsed = ParseArgs(Args(args.begin() + 1, args.end()), {"key"});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    std::optional<std::string> key = OptionsKey(parsed);
    if (!key) return 2;

    const std::vector<std::string>& words = parsed.positional;
    if (args[0] == "show" && words.size() == 1) return Show(words[0], *key);
    if (args[0] == "write" && words.size() == 2) return Write(words[0], words[1], *key);
    return Fail(Usage, 2);
}

}  // namespace rubello::tool
