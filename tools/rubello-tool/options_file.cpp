// Reading options files for the tool's commands: the --key option, the checked container and
// the configuration tree inside it.
#include "options_file.h"

#include <cstdint>
#include <vector>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "common/settings_defaults.h"
#include "graphics/encrypted_file.h"

namespace rubello::tool {

namespace {

constexpr size_t KeyLength = 8;

}  // namespace

std::optional<std::string> OptionsKey(const ParsedArgs& args) {
    std::string key = args.Option("key").value_or(defaults::OptionsFileKey);
    if (key.size() != KeyLength) {
        Fail("the key must be 8 characters long", 2);
        return std::nullopt;
    }
    return key;
}

bool ReadOptionsText(const std::string& path, const std::string& key, std::string& text) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(path, bytes, MaxOptionsFileSize, &why)) {
        Fail(path + ": cannot read the file (" + why + ")");
        return false;
    }
    if (!DecodeEncryptedText(bytes.data(), bytes.size(), text, key.c_str())) {
        Fail(path + ": not a valid options file (damaged, or enciphered under another key)");
        return false;
    }
    return true;
}

int ReadOptionsTree(const std::string& path, const ParsedArgs& args, OConfig& tree) {
    std::optional<std::string> key = OptionsKey(args);
    if (!key) return 2;
    std::string text;
    if (!ReadOptionsText(path, *key, text)) return 1;
    // The game takes nothing from a text that does not parse.
    if (!tree.Parse(text)) return Fail(path + ": syntax error in the configuration text");
    return 0;
}

}  // namespace rubello::tool
