// The playing time of a standard MIDI file, read from its events and tempo changes.
#include "platform/midi_length.h"

#include <algorithm>
#include <map>

namespace rubello {

namespace {

// Tempo in effect until the first tempo change; at 500000 a quarter note lasts half a second.
constexpr int DefaultTempo = 500000;  // microseconds per quarter note

// Reads the file's bytes without ever reading past `end`.
class Reader {
public:
    Reader(const uint8_t* at, const uint8_t* end) : at(at), end(end) {}

    bool Left(size_t n) const { return size_t(end - at) >= n; }
    bool Done() const { return at >= end; }
    // Reads `bytes` bytes big-endian with no bounds check, so every caller first proves the bytes
    // exist with Left.
    uint32_t Fixed(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | *at++;
        return value;
    }
    // A variable-length quantity of at most four bytes; false when malformed or cut short.
    bool VarLen(uint32_t& value) {
        // Seven bits per byte, high bit set on every byte but the last; for example 0x81 0x00
        // gives 128.
        value = 0;
        for (int i = 0; i < 4 && at < end; ++i) {
            const uint8_t c = *at++;
            value = value << 7 | (c & 0x7F);
            if ((c & 0x80) == 0) return true;
        }
        return false;
    }
    bool Skip(size_t n) {
        if (!Left(n)) return false;
        at += n;
        return true;
    }
    const uint8_t* Here() const { return at; }

private:
    const uint8_t* at;
    const uint8_t* end;
};

// Walks one track's events: its last tick, and its tempo changes into `tempos`. False when the
// track is malformed.
bool ReadTrack(Reader track, uint64_t& lastTick, std::map<uint64_t, uint32_t>& tempos) {
    // Ticks are absolute within the track; `lastTick` and `tempos` are shared by all tracks, so a
    // later track's tempo at the same tick replaces an earlier one.
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!track.Done()) {
        uint32_t delta = 0;
        if (!track.VarLen(delta) || !track.Left(1)) return false;
        tick += delta;
        lastTick = std::max(lastTick, tick);
        // A byte with its high bit clear is data under running status: it is not consumed and the
        // previous channel status applies.
        uint8_t status = *track.Here();
        if (status & 0x80) {
            track.Skip(1);
        } else if (running == 0) {
            return false;
        } else {
            status = running;
        }
        uint32_t length = 0;
        if (status == 0xFF) {
            if (!track.Left(1)) return false;
            const uint32_t type = track.Fixed(1);
            if (!track.VarLen(length) || !track.Left(length)) return false;
            // A three-byte tempo is consumed here, so `length` drops to 0 and the skip below moves
            // nothing.
            if (type == 0x51 && length == 3) {
                tempos[tick] = track.Fixed(3);
                length = 0;
            }
            if (!track.Skip(length)) return false;
            // End of track stops the walk even when bytes remain after it.
            if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
            if (!track.VarLen(length) || !track.Skip(length)) return false;
        } else {
            // Only channel messages set running status; 0xC0 and 0xD0 messages carry one data
            // byte, the rest two.
            running = status;
            const size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (!track.Skip(data)) return false;
        }
    }
    return true;
}

}  // namespace

double MidiLengthSeconds(const uint8_t* data, size_t size) {
    Reader file(data, data + size);
    if (!file.Left(14) || file.Fixed(4) != 0x4D546864 || file.Fixed(4) != 6) return -1;
    file.Fixed(2);  // format
    const uint32_t tracks = file.Fixed(2);
    const uint32_t division = file.Fixed(2);
    // A set top bit means timecode timing, which this does not handle; zero would divide by zero
    // below.
    if (division == 0 || (division & 0x8000) != 0) return -1;
    uint64_t lastTick = 0;
    std::map<uint64_t, uint32_t> tempos;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (!file.Left(8) || file.Fixed(4) != 0x4D54726B) return -1;
        const uint32_t length = file.Fixed(4);
        if (!file.Left(length)) return -1;
        // Each track gets a reader bounded by its own length, so a bad track cannot read into the
        // next.
        if (!ReadTrack(Reader(file.Here(), file.Here() + length), lastTick, tempos)) return -1;
        file.Skip(length);
    }
    double seconds = 0;
    uint64_t tick = 0;
    uint32_t tempo = DefaultTempo;
    // Sums each stretch at its tempo: with division 480, lastTick 960 and 250000 at tick 480, that
    // is 0.5 s plus 0.25 s.
    for (const auto& [at, value] : tempos) {
        if (at >= lastTick) break;
        seconds += double(at - tick) * tempo / division / 1e6;
        tick = at;
        tempo = value;
    }
    return seconds + double(lastTick - tick) * tempo / division / 1e6;
}

}  // namespace rubello
