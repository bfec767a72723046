// Conversion of straight-alpha pictures to the stored pixel layouts, and clip encoding.
#include "assetgen/clip_encode.h"

#include "common/Random.h"
#include "graphics/ClipWriter.h"

namespace rubello::assetgen {

namespace {

constexpr int JpegQuality = 92;

// Transparent areas take the colour of the nearest visible pixels, so JPEG blocks at the
// edge of a masked picture do not bleed a foreign colour into its soft edge.
Image BleedColours(const Image& picture) {
    Image out = picture;
    std::vector<uint8_t> known(size_t(out.Width()) * out.Height());
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) known[size_t(y) * out.Width() + x] = out.At(x, y).a > 0;
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<uint8_t> next = known;
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x) {
                if (known[size_t(y) * out.Width() + x]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= out.Width() || ny >= out.Height()) continue;
                        if (!known[size_t(ny) * out.Width() + nx]) continue;
                        const Rgba& p = out.At(nx, ny);
                        r += p.r, g += p.g, b += p.b, ++n;
                    }
                if (n == 0) continue;
                out.At(x, y) = {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0};
                next[size_t(y) * out.Width() + x] = 1;
            }
        known.swap(next);
    }
    return out;
}

}  // namespace

StoredPixels StorePixels(const ClipImage& image) {
    const Image& src = image.picture;
    const bool masked = image.kind == ImageKind::RawMasked || image.kind == ImageKind::JpegMasked;
    const Rgba key = FromRgb(image.keyColour);
    Image picture;
    if (image.kind == ImageKind::Jpeg) picture = src.Flattened(image.keyColour);
    else if (image.kind == ImageKind::JpegMasked) picture = BleedColours(src);
    else picture = src;

    StoredPixels out;
    out.bgr.reserve(size_t(src.Width()) * src.Height() * 3);
    if (masked) out.mask.reserve(size_t(src.Width()) * src.Height());
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            Rgba p = picture.At(x, y);
            const int alpha = src.At(x, y).a;
            if (image.kind == ImageKind::Raw) {
                // Without a mask the picture is cut at half transparency, edges seen over white.
                p = alpha < 128 ? key : Image(1, 1, src.At(x, y)).Flattened(0xFFFFFF).At(0, 0);
            } else if (masked && alpha == 0 && image.kind == ImageKind::RawMasked) {
                p = key;
            }
            const bool visible = image.kind == ImageKind::Raw ? alpha >= 128 : alpha > 0;
            if (visible && image.kind != ImageKind::Jpeg && ToRgb(p) == image.keyColour) p.b ^= 1;
            out.bgr.insert(out.bgr.end(), {p.b, p.g, p.r});
            if (masked) out.mask.push_back(uint8_t(255 - alpha));
        }
    return out;
}

bool EncodeClip(const ClipPlan& clip, const char* key, std::vector<uint8_t>& out, std::string& error) {
    // The cipher draws its filler bytes from the program's generator: starting each file from
    // the same state makes its bytes depend on its content alone.
    Random::Seed(1);
    ClipWriter writer(key);
    for (const ClipImage& image : clip.images) {
        StoredPixels stored = StorePixels(image);
        const int w = image.picture.Width(), h = image.picture.Height();
        int index = writer.AddImage(int(image.kind), w, h, stored.bgr.data(), w * 3,
                                    stored.mask.empty() ? nullptr : stored.mask.data(), JpegQuality);
        if (index < 0) {
            error = clip.path + ": an image could not be encoded";
            return false;
        }
    }
    for (const auto& sequence : clip.sequences) {
        ClipSequence frames;
        for (const FrameRecord& f : sequence)
            frames.push_back({f.offsetX, f.offsetY, f.image, f.colourKey, f.command, f.param1, f.param2});
        writer.AddSequence(std::move(frames));
    }
    if (!writer.Encode(out, error)) {
        error = clip.path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace rubello::assetgen
