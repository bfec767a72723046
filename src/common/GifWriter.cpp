// Animated GIF through giflib: changed rectangles, median-cut palettes, held-back delays.
#include "common/GifWriter.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace rubello {

namespace {

// Palette entries run 0..255 and fit in 8 bits; each frame's image descriptor carries a local
// palette of this size.
constexpr int PaletteSize = 256;
// The last entry marks the pixels that did not change.
constexpr int Transparent = PaletteSize - 1;
// Median cut may use the 255 entries below Transparent for real colours, so a changed pixel never
// gets the see-through index.
constexpr int Colours = PaletteSize - 1;
constexpr int BinBits = 5;
// Each channel keeps its top 5 bits, giving 32 × 32 × 32 = 32768 colour bins.
constexpr int Bins = 1 << (3 * BinBits);

// Packs red, green and blue as r<<10 | g<<5 | b from their top 5 bits; for example, (255, 0, 128)
// gives 31<<10 | 0 | 16 = 31760.
int BinOf(const uint8_t* p) {
    return ((p[0] >> (8 - BinBits)) << (2 * BinBits)) | ((p[1] >> (8 - BinBits)) << BinBits) | (p[2] >> (8 - BinBits));
}

// Channel 0 is red, 1 green and 2 blue; the result is that channel's 5-bit value, 0..31.
int Channel(int bin, int channel) { return (bin >> (BinBits * (2 - channel))) & ((1 << BinBits) - 1); }

// A box of colour bins for the median cut.
struct Box {
    std::vector<int> bins;
    // count is the number of pixels in all the box's bins; widest is the channel (0..2) with the
    // largest range of bin values, and spread is that range.
    int64_t count = 0;
    int widest = 0;
    int spread = 0;
};

void Measure(Box& box) {
    // Starting below zero lets a box whose bins all share a value (spread 0) still set widest, to
    // channel 0.
    box.spread = -1;
    for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (int bin : box.bins) lo = std::min(lo, Channel(bin, c)), hi = std::max(hi, Channel(bin, c));
        if (hi - lo > box.spread) box.spread = hi - lo, box.widest = c;
    }
}

// Palette of up to `Colours` entries for the given bin counts, and each used bin's entry.
void MedianCut(const std::vector<uint32_t>& counts, const std::vector<int>& used, ColorMapObject& map,
               std::vector<uint8_t>& entryOf) {
    std::vector<Box> boxes(1);
    boxes[0].bins = used;
    for (int bin : used) boxes[0].count += counts[static_cast<size_t>(bin)];
    Measure(boxes[0]);
    // The split repeats until there are 255 boxes or no box has two bins left to divide.
    while (static_cast<int>(boxes.size()) < Colours) {
        auto it = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // Boxes with a single bin rank as -1, so the pick is the most-populated box that can
            // still be split.
            return (a.bins.size() > 1 ? a.count : -1) < (b.bins.size() > 1 ? b.count : -1);
        });
        // When even the best pick has fewer than two bins, every box does, and splitting stops.
        if (it->bins.size() < 2) break;
        Box& box = *it;
        const int c = box.widest;
        std::sort(box.bins.begin(), box.bins.end(), [c](int a, int b) { return Channel(a, c) < Channel(b, c); });
        int64_t half = 0;
        size_t cut = 0;
        while (cut + 1 < box.bins.size() && half * 2 < box.count) half += counts[static_cast<size_t>(box.bins[cut++])];
        // Cut ends between 1 and size-1, so both halves keep at least one bin.
        cut = std::max<size_t>(cut, 1);
        Box upper;
        upper.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(cut), box.bins.end());
        box.bins.resize(cut);
        box.count = 0;
        for (int bin : box.bins) box.count += counts[static_cast<size_t>(bin)];
        for (int bin : upper.bins) upper.count += counts[static_cast<size_t>(bin)];
        Measure(box);
        Measure(upper);
        boxes.push_back(std::move(upper));
    }
    for (size_t e = 0; e < boxes.size(); ++e) {
        std::array<int64_t, 3> sum{};
        for (int bin : boxes[e].bins) {
            for (int c = 0; c < 3; ++c)
                sum[static_cast<size_t>(c)] += (static_cast<int64_t>(Channel(bin, c)) * 255 / ((1 << BinBits) - 1)) * counts[static_cast<size_t>(bin)];
            // entryOf maps every bin in the box to that box's palette index, for use when the
            // frame's pixels are indexed.
            entryOf[static_cast<size_t>(bin)] = static_cast<uint8_t>(e);
        }
        // A box with no pixels divides by 1 rather than 0 and yields black.
        const int64_t n = std::max<int64_t>(boxes[e].count, 1);
        map.Colors[e] = {static_cast<GifByteType>(sum[0] / n), static_cast<GifByteType>(sum[1] / n),
                         static_cast<GifByteType>(sum[2] / n)};
    }
}

}  // namespace

// The frame waiting for its delay: the changed rectangle's palette indices and its palette.
struct GifWriter::Pending {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<GifByteType> indices;
    std::array<GifColorType, PaletteSize> palette{};
    int delayCs = 0;
};

// The unique_ptr runs this only when the writer is destroyed without Close; the close error is
// ignored there.
void GifWriter::GifFileCloser::operator()(void* gif) const {
    int error = 0;
    EGifCloseFile(static_cast<GifFileType*>(gif), &error);
}

GifWriter::GifWriter() = default;

GifWriter::~GifWriter() = default;

bool GifWriter::Open(const std::string& path, int frameWidth, int frameHeight, std::string& error) {
    // Opened here rather than by giflib, which makes its files readable by their owner only:
    // an animation is made to be shared, so it gets an ordinary new file's permissions.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    int code = 0;
    // Until giflib takes the descriptor it must be closed here, or it would leak.
    GifFileType* gif = EGifOpenFileHandle(fd, &code);
    if (!gif) {
        (void)::close(fd);
        error = std::string("cannot write ") + path + ": " + GifErrorString(code);
        return false;
    }
    // The handle is owned from here on, so an early return below still closes the file through the
    // closer.
    file.reset(gif);
    width = frameWidth;
    height = frameHeight;
    // The looping and graphics-control extensions need the GIF89 format.
    EGifSetGifVersion(gif, true);
    // 8 bits of colour resolution, background index 0 and no global palette: every frame carries
    // its own palette.
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_ERROR) {
        error = std::string("cannot write ") + path + ": " + GifErrorString(gif->Error);
        return false;
    }
    // The looping extension: "NETSCAPE2.0", then sub-block 1 with a loop count of 0 (forever).
    const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof application, application) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR) {
        error = std::string("cannot write ") + path + ": " + GifErrorString(gif->Error);
        return false;
    }
    return true;
}

bool GifWriter::AddFrame(const std::vector<uint8_t>& rgb, int delayCs, std::string& error) {
    // Only a frame of exactly width × height × 3 bytes after a successful Open is accepted.
    if (!file || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "a frame of the wrong size";
        return false;
    }
    // The rectangle that changed; the first frame is whole.
    int left = 0, top = 0, right = width, bottom = height;
    // The scan finds the bounding box of the pixels that differ from the previous frame; for the
    // first frame, previous is empty and the whole frame counts.
    if (!previous.empty()) {
        left = width, top = height, right = 0, bottom = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
                if (rgb[at] == previous[at] && rgb[at + 1] == previous[at + 1] && rgb[at + 2] == previous[at + 2]) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        }
        // An unchanged frame only lengthens the held frame's delay; distinctFrames and previous
        // stay as they are.
        if (right <= left) {
            if (pending) pending->delayCs += delayCs;
            return true;
        }
    }
    // A changed frame fixes the held frame's delay, so the held frame is written before being
    // replaced.
    if (!WritePending(error)) return false;
    auto next = std::make_unique<Pending>();
    next->left = left, next->top = top, next->width = right - left, next->height = bottom - top;
    next->delayCs = delayCs;
    std::vector<uint32_t> counts(Bins, 0);
    std::vector<int> used;
    // Pixels inside the rectangle can still be unchanged; only changed pixels feed the palette.
    const auto changed = [&](size_t at) {
        return previous.empty() || rgb[at] != previous[at] || rgb[at + 1] != previous[at + 1] || rgb[at + 2] != previous[at + 2];
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            if (!changed(at)) continue;
            const int bin = BinOf(&rgb[at]);
            // used collects each distinct bin once, the first time one of its pixels appears.
            if (counts[static_cast<size_t>(bin)]++ == 0) used.push_back(bin);
        }
    }
    // The map points at next->palette, so MedianCut writes the colours straight into the frame's
    // own palette.
    ColorMapObject map{PaletteSize, 8, false, next->palette.data()};
    std::vector<uint8_t> entryOf(Bins, 0);
    MedianCut(counts, used, map, entryOf);
    next->indices.reserve(static_cast<size_t>(next->width) * static_cast<size_t>(next->height));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            // Unchanged pixels get Transparent, so with DISPOSE_DO_NOT the earlier frame shows
            // through them.
            next->indices.push_back(changed(at) ? entryOf[static_cast<size_t>(BinOf(&rgb[at]))] : Transparent);
        }
    }
    pending = std::move(next);
    // The full picture is kept, so the next frame is compared against what is now on screen.
    previous = rgb;
    ++distinctFrames;
    return true;
}

bool GifWriter::WritePending(std::string& error) {
    if (!pending) return true;
    auto* gif = static_cast<GifFileType*>(file.get());
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The graphics-control delay is a 16-bit field, so longer delays are capped at 65535
    // hundredths.
    control.DelayTime = std::min(pending->delayCs, 65535);
    control.TransparentColor = Transparent;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    ColorMapObject map{PaletteSize, 8, false, pending->palette.data()};
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_ERROR &&
              EGifPutImageDesc(gif, pending->left, pending->top, pending->width, pending->height, false, &map) != GIF_ERROR;
    // Rows are written one at a time from the packed index buffer, stopping at the first failure.
    for (int y = 0; ok && y < pending->height; ++y)
        ok = EGifPutLine(gif, pending->indices.data() + static_cast<size_t>(y) * static_cast<size_t>(pending->width),
                         pending->width) != GIF_ERROR;
    // The held frame is dropped even when writing fails, so Close never tries to write it a second
    // time.
    pending.reset();
    if (!ok) error = std::string("cannot write the animation: ") + GifErrorString(gif->Error);
    return ok;
}

bool GifWriter::Close(std::string& error) {
    if (!file) return true;
    const bool written = WritePending(error);
    int code = 0;
    // Releasing the handle first keeps the closer from closing it again on destruction.
    const int closed = EGifCloseFile(static_cast<GifFileType*>(file.release()), &code);
    // A write error from WritePending is kept; a close error is reported only when the writes
    // succeeded.
    if (written && closed == GIF_ERROR) error = std::string("cannot finish the animation: ") + GifErrorString(code);
    return written && closed != GIF_ERROR;
}

}  // namespace rubello
