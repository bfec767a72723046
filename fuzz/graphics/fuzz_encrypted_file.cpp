// Feeds arbitrary bytes to the enciphered container reader and to the block decipherer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/settings_defaults.h"
#include "graphics/cipher.h"
#include "graphics/encrypted_file.h"

using namespace rubello;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* key = defaults::OptionsFileKey;
    std::string text = "unchanged";
    if (DecodeEncryptedText(data, size, text, key)) {
        // What was accepted must survive writing and reading back.
        std::vector<uint8_t> container;
        std::string again;
        if (!EncodeEncryptedText(text, key, container) ||
            !DecodeEncryptedText(container.data(), container.size(), again, key) || again != text) {
            std::abort();
        }
    } else if (text != "unchanged") {
        std::abort();
    }

    // A buffer of exactly the whole blocks: the decipherer must stay inside it and report a
    // length no larger than what it wrote.
    if (size <= 1 << 20) {
        int m = static_cast<int>(size);
        std::vector<uint8_t> plain(static_cast<size_t>(m - m % 8));
        int length = DecryptCbc(data, m, plain.data(), static_cast<int>(plain.size()), key);
        if (length > static_cast<int>(plain.size())) std::abort();
    }
    return 0;
}
