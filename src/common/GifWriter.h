// Animated GIF files, written frame by frame through giflib.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rubello {

// An animation that loops forever. Each frame is a full picture; the writer stores only the
// rectangle that changed since the previous one (the pixels that stayed inside it see-through),
// with a palette of its own made by median cut, and a frame equal to the previous one only
// lengthens that one. One frame is held back until its length is known. Not copyable.
class GifWriter {
public:
    GifWriter();
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Starts `path` (replacing it) for width × height frames; false with a reason in `error`.
    bool Open(const std::string& path, int width, int height, std::string& error);
    // One frame of width × height pixels, 3 bytes each (red, green, blue), rows top-down and
    // packed, shown for `delayCs` hundredths of a second.
    bool AddFrame(const std::vector<uint8_t>& rgb, int delayCs, std::string& error);
    // Writes the held-back frame and the end of the file.
    bool Close(std::string& error);
    // Frames that differ from the one before, so far (the first counts).
    int DistinctFrames() const { return distinctFrames; }

private:
    struct Pending;
    bool WritePending(std::string& error);

    struct GifFileCloser {
        void operator()(void* file) const;
    };
    std::unique_ptr<void, GifFileCloser> file;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> previous;
    std::unique_ptr<Pending> pending;
    int distinctFrames = 0;
};

}  // namespace rubello
