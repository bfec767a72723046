// Where a writer of whole files sends them: replaced at once, or handed to a writer thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

// The program hands the game's files to its writer thread through this, so that a move's
// synced write never holds up a frame; without a sink, writers replace their files themselves.
class FileSink {
public:
    virtual ~FileSink() = default;
    // Replaces `path` with `content` atomically, now or soon. Contents given for one path reach
    // the disk in the order given; one not yet written may be skipped for a newer one.
    virtual void Replace(const std::string& path, std::vector<uint8_t> content) = 0;
    // Returns once everything given so far has been written (or has failed to be).
    virtual void Settle() = 0;
};

}  // namespace rubello
