// A scene: a rectangle of the window with its own back buffer, the clips it moves, animates
// and draws, and the controls it routes input to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/Rect.h"
#include "engine/ClipGrid.h"
#include "engine/OClipControl.h"
#include "graphics/ClipWorkList.h"
#include "graphics/OBitmap.h"
#include "graphics/OClip.h"

namespace rubello {

class OWindow;

// The scene owns the clips added to it and destroys them when they are removed with `destroy`
// set, when they expire, and with the scene. `controls` points into `clips`. Screens stack:
// `Open` makes a scene current above the one registered in the current-scene variable, and
// `Close` returns to it. Window thread only.
class OEngine {
public:
    static constexpr int DrawFull = 1;
    static constexpr int DrawDirty = 3;

    OEngine(OWindow* window, int x, int y, int width, int height);
    virtual ~OEngine();
    OEngine(const OEngine&) = delete;
    OEngine& operator=(const OEngine&) = delete;

    // Removing: with `destroy` the clips are deleted, otherwise they are handed back.
    virtual std::vector<std::unique_ptr<OClip>> RemoveAllClips(bool destroy);
    virtual std::unique_ptr<OClip> RemoveClip(OClip* clip, bool destroy);
    virtual std::unique_ptr<OClip> RemoveControl(OClipControl* control, bool destroy);
    virtual std::vector<std::unique_ptr<OClip>> RemoveDeadClips(bool destroy);
    // Adding takes ownership; a null clip or one with neither frames nor children is refused
    // (and destroyed). Returns the clip as added, or null.
    virtual OClip* AddClip(std::unique_ptr<OClip> clip);
    virtual OClipControl* AddControl(std::unique_ptr<OClipControl> control);
    template <class T>
    requires(std::is_base_of_v<OClip, T> && !std::is_same_v<T, OClip>) T* AddClip(std::unique_ptr<T> clip) {
        return static_cast<T*>(AddClip(std::unique_ptr<OClip>(std::move(clip))));
    }
    template <class T>
    requires(std::is_base_of_v<OClipControl, T> &&
             !std::is_same_v<T, OClipControl>) T* AddControl(std::unique_ptr<T> control) {
        return static_cast<T*>(AddControl(std::unique_ptr<OClipControl>(std::move(control))));
    }

    // Moves, animates, removes expired clips and draws by `drawMode`. Only the clips with work
    // to do are visited: a motion, a frame command that acts (also on a stopped clip), a
    // lifetime, bounds or a timer of their own; writing a clip's field that gives it work puts
    // it back on the list.
    virtual void Tick(int elapsed);
    // Milliseconds of ticks until `Tick` next changes something: 0 while a clip moves or shows
    // a change not drawn yet, NeverDue when only input can change the scene. Screens add
    // their own timers.
    virtual int NextDueMs() const;
    // Pointer coordinates are window client coordinates.
    virtual OClipControl* OnMouseMove(int x, int y);
    virtual OClipControl* OnRButtonDown(int /*x*/, int /*y*/) { return nullptr; }
    virtual int OnRButtonUp(int /*x*/, int /*y*/) { return 0; }
    virtual OClipControl* OnLButtonDown(int x, int y);
    virtual OClipControl* OnLButtonUp(int x, int y);
    virtual int OnKeyDown(int virtualKey, int modifiers);
    virtual int OnKeyUp(int /*virtualKey*/, int /*modifiers*/) { return 0; }
    virtual void OnControlClicked(OClipControl* /*control*/) {}
    virtual void OnChar(int character, int modifiers);
    virtual void OnChildClosed(OEngine* /*child*/, int /*result*/) {}
    // Raised before an expired clip is removed.
    virtual void OnClipRemoved(OClip* /*clip*/) {}
    virtual void OnClipWaypoint(OClip* /*clip*/, const PointSpeed& /*reached*/) {}
    virtual void OnClipPathDone(OClip* /*clip*/, const PointSpeed& /*reached*/) {}
    // Makes this scene current through `slot` (null: only create the back buffer).
    virtual void Open(OEngine** slot);
    virtual void Close(int result);

    void SetRect(int x, int y, int width, int height);
    void Redraw();
    void RedrawDirty();
    void RedrawStack();
    void SortByDepth();
    void AddDirtyRects(OClip* clip);
    void AddRemovalRect(OClip* clip);
    // How many clips the next tick visits.
    size_t ClipsWithWork() const { return work.Size(); }

    OWindow* window;
    std::vector<Rect> dirtyRects;
    std::vector<std::unique_ptr<OClip>> clips;  // drawing order: earlier entries behind
    std::vector<OClipControl*> controls;
    int drawMode = DrawFull;
    int backgroundColour = 0x000000;
    int width = 0, height = 0, x = 0, y = 0;
    bool buttonHeld = false;
    std::unique_ptr<OBitmap> backBuffer;
    OEngine* previous = nullptr;
    bool skipDraw = false;
    OEngine** currentSlot = nullptr;

private:
    static bool InMotion(const OClip& clip);
    static bool HasWork(const OClip& clip);
    void Enlist(OClip* clip);
    void Delist(OClip* clip);
    // Both answer whether the clip reached the end of its path.
    bool MoveClip(OClip& clip, double factor);
    bool MoveAlongPath(OClip& clip, double factor);
    // The clip looks different from what the last dirty-rectangle pass drew of it.
    static bool ShowsUndrawnChange(const OClip& clip);
    void RemoveExpired(OClip* clip);
    void AddMerged(Rect area);
    // Marks what the clip covered and covers now as dirty, and remembers what it shows now.
    // Kept out of line so that the check of an unchanged clip needs no stack frame.
    [[gnu::noinline]] void RecordChange(OClip& clip, int left, int top, int w, int h, int key);
    void Present(const Rect* area);
    void DrawWhole(OClip& clip);
    void DrawPart(OClip& clip, const Rect& area);
    void PasteClipboard();
    void CycleFocus();

    // The visible clips by area, for the dirty-rectangle pass.
    ClipGrid grid;
    ClipWorkList work;
    uint64_t nextOrder = 0;
};

}  // namespace rubello
