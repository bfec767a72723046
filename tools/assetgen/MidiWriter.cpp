// Standard MIDI File encoding: variable-length delta times, running order by tick.
#include "assetgen/MidiWriter.h"

#include <algorithm>

namespace rubello::assetgen {

namespace {

// Writes v in 7-bit groups, most significant first, with the top bit set on every byte except the
// last; e.g. 200 becomes 0x81 0x48, and five bytes hold any 32-bit value.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(buf[--n]);
}

// Big-endian, as chunk lengths are stored.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// MIDI data bytes carry 7 bits, so out-of-range values are clamped to 0..127 instead of setting
// the status bit.
uint8_t Clamp7(int v) { return uint8_t(std::clamp(v, 0, 127)); }

}  // namespace

void MidiTrack::Add(int tick, int order, std::vector<uint8_t> bytes) {
    // The current event count serves as an insertion number, the last tie-break when Encode sorts.
    events.push_back({tick, order, int(events.size()), std::move(bytes)});
}

void MidiTrack::Tempo(int tick, int beatsPerMinute) {
    // The tempo meta event holds microseconds per quarter note in three bytes: 120 bpm gives
    // 500000.
    uint32_t us = uint32_t(60000000 / beatsPerMinute);
    Add(tick, 1, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void MidiTrack::TimeSignature(int tick, int numerator, int denominatorPower) {
    // The last two bytes are fixed at 24 MIDI clocks per metronome click and 8 thirty-second notes
    // per quarter note.
    Add(tick, 1, {0xFF, 0x58, 0x04, uint8_t(numerator), uint8_t(denominatorPower), 24, 8});
}

void MidiTrack::Program(int tick, int channel, int program) {
    Add(tick, 1, {uint8_t(0xC0 | channel), Clamp7(program)});
}

void MidiTrack::Controller(int tick, int channel, int controller, int value) {
    Add(tick, 1, {uint8_t(0xB0 | channel), Clamp7(controller), Clamp7(value)});
}

void MidiTrack::Note(int tick, int channel, int key, int velocity, int duration) {
    // Velocity is kept at 1 or more because a note-on with velocity 0 is read as a note-off.
    Add(tick, 2, {uint8_t(0x90 | channel), Clamp7(key), uint8_t(std::clamp(velocity, 1, 127))});
    // The note-off comes at least one tick after the note-on, and with order 0 it sorts before
    // same-tick note-ons (order 2), so a repeated key ending where the next note starts is
    // released before it is struck again.
    Add(tick + std::max(1, duration), 0, {uint8_t(0x80 | channel), Clamp7(key), 0});
}

int MidiTrack::EndTick() const {
    int end = 0;
    for (const Event& e : events) end = std::max(end, e.tick);
    return end;
}

std::vector<uint8_t> MidiTrack::Encode() const {
    std::vector<Event> sorted = events;
    // Sorts a copy by tick, then order (0 note-offs, 1 meta, program and controller events, 2
    // note-ons), then insertion number, leaving `events` unchanged so Encode can run again.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    std::vector<uint8_t> body;
    // The track opens with a track-name meta event at delta 0, its length written as a
    // variable-length number.
    PutVarLen(body, 0);
    body.insert(body.end(), {0xFF, 0x03});
    PutVarLen(body, uint32_t(name.size()));
    body.insert(body.end(), name.begin(), name.end());
    int last = 0;
    for (const Event& e : sorted) {
        // Deltas are differences from the previous event's tick; the sort keeps them from going
        // negative.
        PutVarLen(body, uint32_t(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    // End-of-track meta event at delta 0 closes the chunk, after which the body length is known
    // for the header.
    PutVarLen(body, 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
    Put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> EncodeMidiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter) {
    // Header chunk of length 6 and format 1; the track count and ticks per quarter follow as
    // 16-bit big-endian values.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(uint8_t(tracks.size() >> 8));
    out.push_back(uint8_t(tracks.size()));
    out.push_back(uint8_t(ticksPerQuarter >> 8));
    out.push_back(uint8_t(ticksPerQuarter));
    for (const MidiTrack& t : tracks) {
        std::vector<uint8_t> chunk = t.Encode();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace rubello::assetgen
