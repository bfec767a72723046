// One volume line of the game's own mixer: effects, music, or both together.
#include "audio/OVolumeOut.h"

#include <atomic>

#include "platform/VolumeLines.h"

namespace rubello {

namespace {

// The control whose callback receives change notifications: the last one constructed, until
// any control is destroyed.
std::atomic<OVolumeOut*> notifiedControl{nullptr};

// Set while this thread switches a line on or off: that changes the line's mute, not its
// volume, so no volume callback follows.
thread_local bool switchingLine = false;

}  // namespace

OVolumeOut::OVolumeOut(uint8_t kind) : kind(kind) {
    if (kind >= VolumeLineCount) {
        // The mixer opens but has no such line: the control closes again and stays inert, and
        // no control receives notifications until the next one is constructed.
        notifiedControl = nullptr;
        return;
    }
    open = true;
    notifiedControl = this;
    lineFound = true;
    hasVolume = true;
    channels = 2;
    minimum = 0;
    maximum = VolumeLines::Maximum;
    steps = VolumeLines::Maximum;
    listener = VolumeLines::AddListener([this](int line) { OnLineChanged(line); });
}

OVolumeOut::~OVolumeOut() {
    if (listener != 0) VolumeLines::RemoveListener(listener);
    open = false;
    lineFound = false;
    notifiedControl = nullptr;
}

void OVolumeOut::Enable() { SwitchLine(true); }

void OVolumeOut::Disable() { SwitchLine(false); }

void OVolumeOut::SwitchLine(bool on) {
    if (!lineFound) return;
    switchingLine = true;
    VolumeLines::SetMuted(kind, !on);
    switchingLine = false;
}

int OVolumeOut::GetSteps() { return hasVolume ? steps : -1; }

int OVolumeOut::GetMinimum() { return hasVolume ? minimum : -1; }

int OVolumeOut::GetMaximum() { return hasVolume ? maximum : -1; }

int OVolumeOut::GetVolume() { return hasVolume ? VolumeLines::Get(kind) : -1; }

void OVolumeOut::SetVolume(unsigned volume) {
    if (!hasVolume || volume < static_cast<unsigned>(minimum) || volume > static_cast<unsigned>(maximum)) return;
    VolumeLines::Set(kind, static_cast<int>(volume));
}

void OVolumeOut::SetChangeCallback(ChangeCallback callback, int value) {
    changeCallback = callback;
    userValue = value;
}

void OVolumeOut::OnLineChanged(int line) {
    if (switchingLine || notifiedControl.load() != this || line != kind) return;
    int volume = GetVolume();
    if (volume != -1 && changeCallback != nullptr) changeCallback(volume, userValue);
}

}  // namespace rubello
