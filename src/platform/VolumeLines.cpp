// The application's own volume lines: effects, music and both together.
#include "platform/VolumeLines.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace rubello {

namespace {

// Volume and mute flag are separate atomics, so Get, IsMuted and Gain read them without taking any
// lock.
struct LineState {
    std::atomic<int> volume{VolumeLines::Maximum};
    std::atomic<bool> muted{false};
};

// Indexed by VolumeLine; every public function checks the index with Valid before touching this
// array.
LineState lines[VolumeLineCount];

struct ListenerTable {
    std::mutex lock;
    std::map<int, VolumeLines::Listener> listeners;
    int nextId = 1;
};

// A function-local static is built on first use, so the table exists whenever a listener is first
// added.
ListenerTable& Table() {
    static ListenerTable table;
    return table;
}

bool Valid(int line) { return line >= 0 && line < VolumeLineCount; }

// Listeners are copied under the lock and called after it is released, so a listener may add or
// remove listeners or change a line without deadlocking on the table's mutex.
void Notify(int line) {
    std::vector<VolumeLines::Listener> copy;
    {
        std::lock_guard guard(Table().lock);
        for (auto& [id, listener] : Table().listeners) copy.push_back(listener);
    }
    for (auto& listener : copy) listener(line);
}

}  // namespace

int VolumeLines::Get(int line) { return Valid(line) ? lines[line].volume.load() : -1; }

void VolumeLines::Set(int line, int volume) {
    if (!Valid(line) || volume < 0 || volume > Maximum) return;
    lines[line].volume = volume;
    Notify(line);
}

bool VolumeLines::IsMuted(int line) { return Valid(line) && lines[line].muted.load(); }

void VolumeLines::SetMuted(int line, bool muted) {
    if (!Valid(line)) return;
    lines[line].muted = muted;
    Notify(line);
}

double VolumeLines::Gain(int line) {
    if (!Valid(line)) return 0.0;
    auto one = [](int l) { return lines[l].muted ? 0.0 : lines[l].volume / double(Maximum); };
    return line == MasterLine ? one(MasterLine) : one(line) * one(MasterLine);
}

int VolumeLines::AddListener(Listener listener) {
    std::lock_guard guard(Table().lock);
    int id = Table().nextId++;
    Table().listeners[id] = std::move(listener);
    return id;
}

void VolumeLines::RemoveListener(int id) {
    std::lock_guard guard(Table().lock);
    Table().listeners.erase(id);
}

// Each line is notified in turn, so every listener is called once per line.
void VolumeLines::Reset() {
    for (int line = 0; line < VolumeLineCount; ++line) {
        lines[line].volume = Maximum;
        lines[line].muted = false;
        Notify(line);
    }
}

}  // namespace rubello
