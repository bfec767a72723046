// Bounded whole-file reading and atomic replacement of files the game writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

// Reads a whole regular file of at most `maxSize` bytes; false (and `out` untouched) when it
// cannot be opened or read, is not a regular file, or is larger than `maxSize`. A file over the
// limit is refused from its size alone, before anything is read. `why`, when given, receives
// the reason in a few words ("no such file", "larger than 1048576 bytes", ...).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize,
                   std::string* why = nullptr);

// For files a library opens by name: true when `path` is a regular file of at most `maxSize`
// bytes; otherwise false with the reason in `why`, worded as by ReadWholeFile.
bool IsFileWithinSize(const std::string& path, size_t maxSize, std::string* why = nullptr);

// Replaces `path` atomically: writes a temporary file in the same folder, flushes it to disk,
// renames it over the old file and flushes the folder, so a crash or a power cut leaves either
// the complete old or the complete new content. Creates missing parent folders. False (old file
// intact, no temporary left) on any failure, a full disk included; `why`, when given, then
// receives the system's reason ("Permission denied", "No space left on device", ...).
[[nodiscard]] bool WriteFileAtomically(const std::string& path, const void* data, size_t size,
                                       std::string* why = nullptr);

// Removes the temporary files that writes of WriteFileAtomically left in `folder` when their
// process was killed mid-write, once they are older than `minAgeSeconds` (a live write lasts
// milliseconds, so an old one is certainly orphaned). Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, int minAgeSeconds = 60);

}  // namespace rubello
