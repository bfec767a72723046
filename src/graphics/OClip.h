// The game's sprite: frames with a per-frame animation script, child sequences, a position,
// a velocity or path, a lifetime and hooks for the classes built on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "graphics/ClipPath.h"
#include "graphics/ClipWorkList.h"
#include "graphics/DibSection.h"
#include "graphics/OBitmap.h"
#include "graphics/SurfaceList.h"
#include "graphics/WakingField.h"
#include "graphics/clip_file.h"

namespace rubello {

// What the scene last drew of a clip, kept for its redraw bookkeeping.
struct DrawnState {
    int prevLeft = 0, prevTop = 0, prevWidth = 0, prevHeight = 0;
    bool prevVisible = false;
    int prevLevel = 0;
    int prevFrameKey = 0;
    int curLeft = 0, curTop = 0, curWidth = 0, curHeight = 0;
    int curDepth = 0;
};

// Frame commands, stored on each frame surface with two parameters.
enum FrameCommand {
    FrameAdvance = 0,
    FrameStop = 1,
    FrameDie = 2,
    FrameJump = 3,
    FrameJumpStop = 4,
    FrameEvent = 5,
};

// A clip holds either frames or child clips (sequences sharing one pool of images), never
// both. It owns its frames and children; `display` only points at surfaces. Frames of clips
// loaded from one file, and of their copies, share pixels.
class OClip {
public:
    explicit OClip(std::shared_ptr<DibSection> store = nullptr);
    // A copy of `source` sharing its pixels (CopyFrom).
    OClip(const OClip* source, int n);
    virtual ~OClip();
    OClip(const OClip&) = delete;
    OClip& operator=(const OClip&) = delete;

    // Reads a clip file with the game's clip-frame key. On failure the clip is left empty, and a
    // file that exists but does not load is reported on stderr in one line.
    virtual bool Load(const std::string& path);
    // Replaces the content with a copy of `source` that shares its pixels; nothing for a null
    // source or one holding both frames and children. `n` is handed on to copied children.
    virtual void CopyFrom(const OClip* source, int n);
    virtual void OnWaypoint(const PointSpeed& /*reached*/) {}
    virtual void OnPathDone(const PointSpeed& /*reached*/) {}
    virtual void OnFrameEvent(int /*param1*/, int /*param2*/) {}
    virtual void OnDie() {}
    // Animation step: lifetime, bounds and the current frame's command.
    virtual void Tick(int elapsed);
    virtual void OnFrameChanged() {}
    // Milliseconds of ticks until `Tick` next changes something (0: the next tick; NeverDue:
    // not before something else changes the clip): its lifetime running out, its bounds, or
    // a frame step whose command acts. Motion is the scene's to judge.
    virtual int NextDueMs() const;
    // Whether NextDueMs reports every change Tick makes, so that the scene may leave the clip
    // alone while it has no work. True of OClip; a class built on it that changes things of
    // its own in Tick is visited on every tick unless it says so too.
    virtual bool NextDueTellsAll() const { return typeid(*this) == typeid(OClip); }

    // Load with an explicit key, from a file or from the bytes of one.
    bool LoadFile(const std::string& path, const char* key, std::string* error = nullptr);
    bool LoadBytes(const uint8_t* bytes, size_t size, const char* key, std::string* error = nullptr);
    // Builds the clip from a file already read and checked (ParseClipFile); false when a
    // JPEG frame does not decode.
    bool LoadParsed(const ClipFile& file, std::string* error = nullptr);

    // Every field back to its default except id, frames, children, path and store.
    void Reset();
    // Deletes children and frames (last first) and empties `display`.
    void ClearContent();
    // Appends a frame (ignored when null); a clip with children is emptied first. Returns it.
    OBitmap* AddFrame(std::unique_ptr<OBitmap> surface);
    // Appends a child using the same store; a clip with frames is emptied first.
    OClip* AddChild();
    void SetFrame(int frame, int child);
    void SetFrameCommand(int command, int param1, int param2, int frame, int child);
    void SetFrameDelay(int ms, int child);
    void SetColourKey(int colour);
    void SetLevel(int newLevel);

    // Tells the scene holding the clip that it may have work to do again. Writing a field
    // that can give the clip work (the velocity, path, lifetime, stopped flag...) does it.
    void Wake();

    double x = 0, y = 0, z = 0;
    WakingField<double> vx{*this, 0}, vy{*this, 0}, vz{*this, 0};
    WakingField<int> lifetime{*this, -1};  // ms; -1 endless, 0 dead
    int timeAcc = 0;
    WakingField<int> frameDelay{*this, 100};  // ms per frame
    int currentFrame = 0;
    int level = -1;
    int currentChild = 0;
    std::vector<std::unique_ptr<OBitmap>> frames;
    OClip* parent = nullptr;
    WakingField<bool> moving{*this, true};
    bool visible = true;
    WakingField<bool> stopped{*this, false};
    bool subpixel = false;
    bool forceRedraw = false;
    WakingField<bool> bounded{*this, false};
    int frameCount = 0;
    SurfaceList display;  // [0] the current frame; more for text sprites
    DrawnState drawn;
    ClipPath path{*this};
    std::vector<std::unique_ptr<OClip>> children;
    int width = 0;
    int height = 0;
    int childCount = 0;
    int id = 0;
    void (*frameChanged)(OClip*) = nullptr;
    int boundsLeft = -1, boundsRight = -1, boundsTop = -1, boundsBottom = -1;
    std::shared_ptr<DibSection> store;
    // Kept by the scene on its top-level clips: the list of its clips with work, this clip's
    // place in its drawing order, whether the clip is on the list, and whether (and since
    // which of the scene's ticks) it rests off the list with its frame timer standing.
    ClipWorkList* workList = nullptr;
    uint64_t workOrder = 0;
    uint64_t restingSince = 0;
    bool workListed = false;
    bool resting = false;

private:
    void GrowToCover(int w, int h);
    // The rarer parts of a tick, kept out of line so that the common path stays short.
    void TickCurrentChild(int elapsed);
    void DieOutsideBounds();
    void RunDueFrame();
    void RunFrameCommand(int command, int param1, int param2);
    // Whether running the current frame's command would change anything.
    bool FrameStepActs() const;
};

}  // namespace rubello
