// A small Standard MIDI File writer: format 1, one track per part, notes with durations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rubello::assetgen {

class MidiTrack {
public:
    explicit MidiTrack(std::string name) : name(std::move(name)) {}

    void Tempo(int tick, int beatsPerMinute);
    void TimeSignature(int tick, int numerator, int denominatorPower);
    void Program(int tick, int channel, int program);
    void Controller(int tick, int channel, int controller, int value);
    // A note from `tick` lasting `duration` ticks; velocity 1..127.
    void Note(int tick, int channel, int key, int velocity, int duration);

    // The track chunk ("MTrk", length, events in time order, end of track).
    std::vector<uint8_t> Encode() const;
    int EndTick() const;

private:
    struct Event {
        int tick;
        int order;  // note-offs sort before other events of the same tick
        int sequence;
        std::vector<uint8_t> bytes;
    };
    void Add(int tick, int order, std::vector<uint8_t> bytes);

    std::string name;
    std::vector<Event> events;
};

// A whole file: header chunk (format 1, `ticksPerQuarter`) and the tracks in order.
std::vector<uint8_t> EncodeMidiFile(const std::vector<MidiTrack>& tracks, int ticksPerQuarter);

}  // namespace rubello::assetgen
