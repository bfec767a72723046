// Writing and reading the enciphered container of the options file.
#include "graphics/encrypted_file.h"

#include <climits>

#include "common/file_io.h"
#include "graphics/cipher.h"
#include "graphics/crc32.h"

namespace rubello {

namespace {

constexpr size_t CrcSize = 4;

}  // namespace

bool EncodeEncryptedText(const std::string& text, const char* key, std::vector<uint8_t>& out) {
    // The limit keeps n + 8 within int, the type EncryptCbc takes its lengths in.
    if (key == nullptr || text.size() > static_cast<size_t>(INT_MAX) - 16) return false;
    int n = static_cast<int>(text.size());
    // Room for the n + 8 output bytes EncryptCbc may write, then the four CRC bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(n) + 8 + CrcSize);
    int length = EncryptCbc(reinterpret_cast<const uint8_t*>(text.data()), n, bytes.data(), n + 8, key);
    uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (size_t i = 0; i < CrcSize; ++i) {
        // The CRC goes least significant byte first, right after the length EncryptCbc reported:
        // 0x12345678 is stored as 78 56 34 12.
        bytes[static_cast<size_t>(length) + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    // Trims the unused tail, so the container is exactly the reported cipher length plus four
    // bytes.
    bytes.resize(static_cast<size_t>(length) + CrcSize);
    // out is written only here, once every earlier check has passed.
    out.swap(bytes);
    return true;
}

bool DecodeEncryptedText(const uint8_t* bytes, size_t size, std::string& text, const char* key) {
    if (key == nullptr || size < CrcSize || size > static_cast<size_t>(INT_MAX) - 16) return false;
    // The last four bytes are the CRC, not cipher text.
    int cipherLength = static_cast<int>(size - CrcSize);
    std::vector<uint8_t> plain(size + 8);
    int length = DecryptCbc(bytes, cipherLength, plain.data(), static_cast<int>(plain.size()), key);
    // Only the deciphered whole blocks hold plain bytes; a length beyond them is malformed.
    if (length < 0 || length > cipherLength - cipherLength % 8) return false;

    const uint8_t* stored = bytes + cipherLength;
    // Rebuilds the stored CRC least significant byte first, the order EncodeEncryptedText writes
    // it in.
    uint32_t expected = static_cast<uint32_t>(stored[0]) | static_cast<uint32_t>(stored[1]) << 8 |
                        static_cast<uint32_t>(stored[2]) << 16 | static_cast<uint32_t>(stored[3]) << 24;
    // The CRC covers the deciphered text, not the cipher text, so it can be checked only after
    // deciphering.
    if (Crc32(plain.data(), static_cast<size_t>(length)) != expected) return false;
    text.assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(length));
    return true;
}

bool WriteEncryptedFile(const std::string& path, const std::string& text, const char* key, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!EncodeEncryptedText(text, key, bytes)) {
        if (why) *why = "the text cannot be enciphered";
        return false;
    }
    return WriteFileAtomically(path, bytes.data(), bytes.size(), why);
}

bool ReadEncryptedFile(const std::string& path, std::string& text, const char* key, size_t maxSize) {
    std::vector<uint8_t> bytes;
    // The decode runs only when the whole file was read within maxSize.
    return ReadWholeFile(path, bytes, maxSize) && DecodeEncryptedText(bytes.data(), bytes.size(), text, key);
}

}  // namespace rubello
