// The application's own volume lines: effects, music and both together. The system's volume is
// never touched.
#pragma once

#include <functional>

namespace rubello {

// Line kinds, as `OVolumeOut` numbers them.
enum VolumeLine { EffectsLine = 0, MusicLine = 1, MasterLine = 2, VolumeLineCount = 3 };

// Process-wide; every line starts at full volume (0xFFFF), not muted. Safe from any thread.
// Listeners are called on the thread that changed a line, after the change.
class VolumeLines {
public:
    static constexpr int Maximum = 0xFFFF;

    static int Get(int line);
    // Values outside 0..Maximum and unknown lines are ignored.
    static void Set(int line, int volume);
    static bool IsMuted(int line);
    static void SetMuted(int line, bool muted);
    // What a line really sounds at, 0..1: the line times the master line, 0 when either is muted.
    static double Gain(int line);

    using Listener = std::function<void(int line)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Back to full volume, unmuted (tests).
    static void Reset();
};

}  // namespace rubello
