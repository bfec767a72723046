// Whole-file reading and atomic replacement of files the game writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

// Reads a whole regular file; false (and `out` untouched) when it cannot be opened or read,
// or is not a regular file.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

// Replaces `path` atomically: writes a temporary file in the same folder, flushes it to disk
// and renames it over the old file, so a crash leaves either the old or the new content.
// Creates missing parent folders. False (old file intact) on any failure.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace rubello
