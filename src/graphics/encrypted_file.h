// The enciphered container of the options file: cipher text followed by the CRC of the plain text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

// Container layout: the text enciphered with EncryptCbc under `key`, then 4 bytes holding
// Crc32 of the text, least significant byte first. No header, no length field.

// Builds the container bytes of `text`. False (and `out` untouched) when the text is too long
// to encipher or the key is missing.
bool EncodeEncryptedText(const std::string& text, const char* key, std::vector<uint8_t>& out);

// Deciphers container bytes and checks the CRC. On success replaces `text` and returns true;
// otherwise (shorter than 4 bytes, a malformed length, a CRC mismatch) leaves `text` as it was.
bool DecodeEncryptedText(const uint8_t* bytes, size_t size, std::string& text, const char* key);

// Writes the container of `text` to `path`, replacing the file atomically: on failure the old
// file is intact and `why`, when given, holds the reason.
[[nodiscard]] bool WriteEncryptedFile(const std::string& path, const std::string& text, const char* key,
                                      std::string* why = nullptr);

// Reads and checks the container at `path`, refusing a file larger than `maxSize` unread;
// `text` is replaced only on success.
bool ReadEncryptedFile(const std::string& path, std::string& text, const char* key, size_t maxSize);

}  // namespace rubello
