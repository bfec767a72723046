// The contact sheet: one picture with every clip's frames and children, named.
#include <algorithm>

#include "assetgen/Canvas.h"
#include "assetgen/paint.h"
#include "assetgen/review.h"

namespace rubello::assetgen {

namespace {

// Builds one review picture from a list of clips. Each clip becomes a block: a title over its
// frames, reduced when large and laid over a checkerboard. Blocks are placed left to right on
// shelves of a fixed-width sheet. MakeBlock sizes a block with the same row-wrapping rule that
// ContactSheet later repeats when it blends the tiles, so the two loops must stay in step. Titles
// are drawn last, over the finished sheet.
constexpr int SheetWidth = 1800;
constexpr int Gap = 6;
constexpr int TitleHeight = 16;

Image Checkerboard(int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.At(x, y) = ((x / 8 + y / 8) % 2) ? FromRgb(0xE4E4E4) : FromRgb(0xFFFFFF);
    return out;
}

// A frame as shown on the sheet: reduced when large, over a checkerboard.
Image Tile(const Image& picture) {
    // The factor grows until the picture fits 420 by 320; for example, 1000 by 600 gives factor 3
    // and a 333 by 200 tile.
    int factor = 1;
    while (picture.Width() / factor > 420 || picture.Height() / factor > 320) ++factor;
    Image small = factor > 1 ? picture.Downscaled(factor) : picture;
    Image tile = Checkerboard(small.Width(), small.Height());
    // Transparent parts of the frame show the checks through.
    tile.Blend(small, 0, 0);
    return tile;
}

struct Block {
    std::string title;
    std::vector<Image> tiles;
    int width = 0, height = 0;
};

Block MakeBlock(const ClipPlan& clip) {
    Block block;
    int frames = 0;
    for (const auto& s : clip.sequences) frames += int(s.size());
    block.title = clip.path + "  (" + std::to_string(clip.sequences.size()) + " seq, " + std::to_string(frames) +
                  " frames)";
    int x = 0, rowHeight = 0, maxWidth = 0, y = TitleHeight;
    for (const auto& sequence : clip.sequences)
        for (size_t i = 0; i < sequence.size(); ++i) {
            // A picture held for several frames is shown once.
            if (i > 0 && sequence[i].image == sequence[i - 1].image) continue;
            Image tile = Tile(clip.images[sequence[i].image].picture);
            // The first tile of a row is always placed, even when it is wider than the sheet.
            if (x > 0 && x + tile.Width() > SheetWidth - 2 * Gap) {
                y += rowHeight + 2;
                x = 0;
                rowHeight = 0;
            }
            x += tile.Width() + 2;
            rowHeight = std::max(rowHeight, tile.Height());
            maxWidth = std::max(maxWidth, x);
            block.tiles.push_back(std::move(tile));
        }
    // The width leaves room for the title, estimated at 4 pixels a character plus 200; a
    // 30-character title gives 320.
    block.width = std::max(maxWidth, 8 * int(block.title.size()) / 2 + 200);
    block.height = y + rowHeight;
    return block;
}

}  // namespace

// Child and frame indices past the end fall to the last sequence and its last frame.
const Image& FramePicture(const ClipPlan& clip, int child, int frame) {
    const auto& sequence = clip.sequences[std::min<size_t>(child, clip.sequences.size() - 1)];
    return clip.images[sequence[std::min<size_t>(frame, sequence.size() - 1)].image].picture;
}

Image ContactSheet(const std::vector<ClipPlan>& clips) {
    std::vector<Block> blocks;
    for (const ClipPlan& clip : clips) blocks.push_back(MakeBlock(clip));
    // Shelf layout: blocks left to right, a new shelf when the sheet is full.
    std::vector<std::pair<int, int>> at;
    int x = Gap, y = Gap, shelf = 0;
    for (const Block& b : blocks) {
        // A new shelf starts below the tallest block of the last one, with three gaps between
        // shelves.
        if (x > Gap && x + b.width > SheetWidth - Gap) {
            x = Gap;
            y += shelf + 3 * Gap;
            shelf = 0;
        }
        at.emplace_back(x, y);
        x += b.width + 3 * Gap;
        shelf = std::max(shelf, b.height);
    }
    Canvas canvas(SheetWidth, y + shelf + Gap);
    cairo_t* cr = canvas.Cr();
    SetColour(cr, Hex(0xF4F0EC));
    cairo_paint(cr);
    Image sheet = canvas.Snapshot();
    for (size_t i = 0; i < blocks.size(); ++i) {
        int bx = at[i].first, by = at[i].second + TitleHeight;
        int cx = 0, rowHeight = 0;
        for (const Image& tile : blocks[i].tiles) {
            // This is the same wrapping rule as in MakeBlock, so the tiles land inside the block's
            // measured size.
            if (cx > 0 && cx + tile.Width() > SheetWidth - 2 * Gap) {
                by += rowHeight + 2;
                cx = 0;
                rowHeight = 0;
            }
            sheet.Blend(tile, bx + cx, by);
            cx += tile.Width() + 2;
            rowHeight = std::max(rowHeight, tile.Height());
        }
    }
    // Titles are drawn after the tiles, at baseline 12 inside each block's TitleHeight strip.
    Canvas labelled(sheet);
    for (size_t i = 0; i < blocks.size(); ++i)
        DrawText(labelled.Cr(), Face::SansBold, 12, at[i].first, at[i].second + 12, blocks[i].title, Hex(0x402030));
    return labelled.Snapshot();
}

}  // namespace rubello::assetgen
