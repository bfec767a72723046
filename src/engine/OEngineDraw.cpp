// The scene's drawing: full redraws, and the dirty-rectangle bookkeeping that redraws and
// presents only what changed.
#include <cmath>

#include "engine/OEngine.h"
#include "platform/OWindow.h"

namespace rubello {

namespace {

// Overlap means a common area that is not empty.
bool Overlaps(const Rect& a, const Rect& b) { return !a.Intersection(b).IsEmpty(); }

// Position, size and the frame key come from the first surface only; further surfaces are drawn
// but never measured. A clip with no surfaces counts as a zero-size area at its truncated
// position.
const OBitmap* FirstSurface(const OClip& clip) { return clip.display.empty() ? nullptr : clip.display[0]; }

// Truncates toward zero: 2.7 gives 2 and -2.7 gives -2, so a clip left of or above the origin is
// placed one pixel right of or below its floor.
int Trunc(double v) { return static_cast<int>(v); }

// The frame key tells a frame change apart from a change of child sequence.
int FrameKey(const OClip& clip) {
    // Only a clip with no frames of its own that shows a valid child gets the combined key: child
    // 2 on frame 7 gives 2007.
    if (clip.frames.empty() && !clip.children.empty() && clip.currentChild >= 0 &&
        clip.currentChild < static_cast<int>(clip.children.size()))
        return clip.currentChild * 1000 + clip.children[clip.currentChild]->currentFrame;
    return clip.currentFrame;
}

}  // namespace

// Does nothing before the back buffer exists. The scene's x, y place the buffer on the window, and
// `area` is in back-buffer coordinates. Redraw passes null, and RedrawDirty passes each dirty
// rectangle.
void OEngine::Present(const Rect* area) {
    if (!window || !backBuffer) return;
    PixelView view{backBuffer->PixelAddress(), backBuffer->Width(), backBuffer->Height(),
                   backBuffer->Stride()};
    window->PresentBitmap(&view, x, y, area);
}

// Needs a back buffer; both callers check for one. Subpixel clips keep their fractional position,
// and the others are truncated to whole pixels.
void OEngine::DrawWhole(OClip& clip) {
    for (size_t i = 0; i < clip.display.size(); ++i) {
        const OBitmap* s = clip.display[i];
        if (!s) continue;
        if (clip.subpixel)
            backBuffer->DrawSubpixel(s, clip.x + s->offsetX, clip.y + s->offsetY);
        else
            backBuffer->Draw(s, Trunc(clip.x + s->offsetX), Trunc(clip.y + s->offsetY));
    }
}

void OEngine::Redraw() {
    if (!backBuffer) return;
    backBuffer->fillColour = backgroundColour;
    backBuffer->Fill();
    for (auto& owned : clips) {
        OClip& clip = *owned;
        const OBitmap* first = FirstSurface(clip);
        DrawnState& d = clip.drawn;
        // Current and previous positions are both set to what is drawn now, so the next dirty pass
        // compares against this full redraw.
        d.curLeft = d.prevLeft = Trunc(clip.x) + (first ? first->offsetX : 0);
        d.curTop = d.prevTop = Trunc(clip.y) + (first ? first->offsetY : 0);
        d.curWidth = d.prevWidth = first ? first->Width() : 0;
        d.curHeight = d.prevHeight = first ? first->Height() : 0;
        d.prevLevel = clip.level;
        if (clip.visible) DrawWhole(clip);
    }
    Present(nullptr);
}

// The area absorbs each rectangle it shares a non-empty area with: {0,0,10,10} plus {5,5,20,20}
// leaves one {0,0,20,20}. Rectangles that only touch stay separate. An empty area neither merges
// nor is stored.
void OEngine::AddMerged(Rect area) {
    for (size_t i = 0; i < dirtyRects.size();) {
        if (Overlaps(dirtyRects[i], area)) {
            area = area.Union(dirtyRects[i]);
            dirtyRects.erase(dirtyRects.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (!area.IsEmpty()) dirtyRects.push_back(area);
}

// Checks the same fields as AddDirtyRects, but a subpixel clip or one with forceRedraw does not
// count as changed here.
bool OEngine::ShowsUndrawnChange(const OClip& clip) {
    const OBitmap* first = FirstSurface(clip);
    int left = Trunc(clip.x), top = Trunc(clip.y), w = 0, h = 0;
    if (first) {
        left += first->offsetX;
        top += first->offsetY;
        w = first->Width();
        h = first->Height();
    }
    const DrawnState& d = clip.drawn;
    return left != d.prevLeft || top != d.prevTop || w != d.prevWidth || h != d.prevHeight ||
           FrameKey(clip) != d.prevFrameKey || clip.visible != d.prevVisible || clip.level != d.prevLevel;
}

void OEngine::AddDirtyRects(OClip* clip) {
    const OBitmap* first = FirstSurface(*clip);
    int left = Trunc(clip->x), top = Trunc(clip->y), w = 0, h = 0;
    if (first) {
        left += first->offsetX;
        top += first->offsetY;
        w = first->Width();
        h = first->Height();
    }
    const int key = FrameKey(*clip);
    DrawnState& d = clip->drawn;
    // This runs for every clip on every tick, and on a resting board nearly every clip is
    // unchanged: the differences are or-ed together so that the common case takes one branch.
    const bool changed = (left != d.prevLeft) | (top != d.prevTop) | (w != d.prevWidth) | (h != d.prevHeight) |
                         (key != d.prevFrameKey) | (clip->visible != d.prevVisible) |
                         (clip->level != d.prevLevel) | clip->subpixel | clip->forceRedraw;
    // Subpixel and forceRedraw clips are recorded on every pass, even when unchanged.
    if (changed) RecordChange(*clip, left, top, w, h, key);
    // The current rectangle is refreshed for every clip. The grid and DrawPart read it, and
    // DrawPart reads nothing else for position.
    d.curLeft = left;
    d.curTop = top;
    d.curWidth = w;
    d.curHeight = h;
    d.curDepth = Trunc(clip->z);
}

void OEngine::RecordChange(OClip& clip, int left, int top, int w, int h, int key) {
    DrawnState& d = clip.drawn;
    // The old area is cleared only if the clip was visible then. The new area is always marked,
    // even for a clip that is now hidden.
    if (d.prevVisible) AddMerged({d.prevLeft, d.prevTop, d.prevLeft + d.prevWidth, d.prevTop + d.prevHeight});
    AddMerged({left, top, left + w, top + h});
    d.prevLeft = left;
    d.prevTop = top;
    d.prevWidth = w;
    d.prevHeight = h;
    d.prevVisible = clip.visible;
    d.prevLevel = clip.level;
    d.prevFrameKey = key;
}

void OEngine::AddRemovalRect(OClip* clip) {
    const DrawnState& d = clip->drawn;
    // Spans from the last drawn corner to the clip's current truncated position, widened by the
    // clip's size. A last drawn left of 40 and x of 52.9 give 40 to 52 plus width. The rectangle
    // is pushed without merging.
    const int left = std::min(d.prevLeft, Trunc(clip->x));
    const int top = std::min(d.prevTop, Trunc(clip->y));
    const int right = std::max(d.prevLeft, Trunc(clip->x)) + clip->width;
    const int bottom = std::max(d.prevTop, Trunc(clip->y)) + clip->height;
    dirtyRects.push_back({left, top, right, bottom});
}

// Draws the part of the clip inside `area` (back-buffer coordinates).
void OEngine::DrawPart(OClip& clip, const Rect& area) {
    const DrawnState& d = clip.drawn;
    // Uses the same rectangle the grid was filled with.
    const Rect covered{d.curLeft, d.curTop, d.curLeft + clip.width, d.curTop + clip.height};
    const OBitmap* first = FirstSurface(clip);
    if (!first || !Overlaps(covered, area)) return;
    const Rect inside = covered.Intersection(area);
    const int left = Trunc(clip.x + first->offsetX);
    const int top = Trunc(clip.y + first->offsetY);
    const Rect placed{left, top, left + first->Width(), top + first->Height()};
    if (!Overlaps(placed, inside)) return;
    // A clip with several surfaces is drawn whole rather than clipped to the area.
    if (clip.display.size() > 1) {
        DrawWhole(clip);
        return;
    }
    const Rect part = placed.Intersection(inside);
    // Turns `part` into surface coordinates. A surface at (100, 50) with part {110,60,130,70}
    // gives source {10,10,30,20}.
    const Rect source{part.left - left, part.top - top, part.right - left, part.bottom - top};
    if (clip.subpixel)
        backBuffer->DrawSubpixel(first, clip.x + first->offsetX, clip.y + first->offsetY, source);
    else
        backBuffer->Draw(first, left, top, source);
}

void OEngine::RedrawDirty() {
    if (!backBuffer) return;
    // Runs first so that the changes of this pass are in dirtyRects and the current rectangles are
    // fresh before the grid is built.
    for (auto& clip : clips) AddDirtyRects(clip.get());
    backBuffer->fillColour = backgroundColour;
    if (!dirtyRects.empty()) {
        // The grid is rebuilt only when something is dirty. Clips are stored by their index in
        // `clips`, and hidden clips are left out.
        grid.Reset(width, height, clips.size());
        for (size_t i = 0; i < clips.size(); ++i) {
            const OClip& clip = *clips[i];
            const DrawnState& d = clip.drawn;
            if (clip.visible)
                grid.Add(static_cast<uint32_t>(i), {d.curLeft, d.curTop, d.curLeft + clip.width, d.curTop + clip.height});
        }
    }
    for (const Rect& area : dirtyRects) {
        // Each area is cleared to the background before the clips under it are drawn again.
        backBuffer->Fill(area);
        for (uint32_t index : grid.Under(area)) DrawPart(*clips[index], area);
    }
    // Presenting waits until every area is drawn, so no area is shown half-drawn.
    for (const Rect& area : dirtyRects) Present(&area);
    dirtyRects.clear();
}

}  // namespace rubello
