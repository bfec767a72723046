// Reading options files for the tool's commands: the --key option and the checked container.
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

}  // namespace rubello::tool
