// The playing time of a MIDI file: what the music player takes as the end of a piece.
#include "platform/midi_length.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rubello {
namespace {

using Bytes = std::vector<uint8_t>;

// Only the lowest byte of the four-byte length is set, so the events must stay under 256 bytes.
Bytes Track(const Bytes& events) {
    Bytes out = {'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(events.size())};
    out.insert(out.end(), events.begin(), events.end());
    return out;
}

// The header has length 6, format 1, the track count and the ticks per quarter, each in the low
// byte of its two-byte field.
Bytes File(const std::vector<Bytes>& tracks, uint8_t division = 96) {
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, uint8_t(tracks.size()), 0, division};
    for (const Bytes& t : tracks) out.insert(out.end(), t.begin(), t.end());
    return out;
}

// A delta of 0 followed by the end-of-track meta event.
const Bytes EndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(MidiLength, TheLastEventOfAnyTrackAtEveryTempo) {
    struct Case { const char* what; Bytes file; double seconds; };
    // 96 ticks a quarter; 0x60 = 96 ticks, 0x81 0x40 = 192 ticks.
    const Bytes note = {0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0};  // two quarters
    const Bytes tempo120 = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};  // 0.5 s a quarter
    const Bytes tempo60At96 = {0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};  // 1 s a quarter from tick 96
    // In the second case one track sets the tempo and another plays the note, so the tempo applies
    // across tracks: 96 ticks at 0.5 s plus 96 at 1 s gives 1.5 s. In the third case one track
    // ends 96 ticks after its note, at 288 ticks, which is 1.5 s at the default tempo, so the end
    // event itself counts.
    const Case cases[] = {
        {"default tempo", File({Track(Join({note, EndOfTrack}))}), 1.0},
        {"tempo change midway", File({Track(Join({tempo120, tempo60At96, EndOfTrack})), Track(Join({note, EndOfTrack}))}),
         0.5 + 1.0},
        {"the longer track counts", File({Track(Join({note, {0x60, 0xFF, 0x2F, 0x00}})), Track(Join({note, EndOfTrack}))}),
         1.5},
        {"running status and a sysex", File({Track(Join({{0x00, 0x90, 60, 100, 0x60, 64, 100, 0x00, 0xF0, 0x02, 0x01, 0xF7},
                                                        {0x60, 0x80, 60, 0, 0x00, 64, 0}, EndOfTrack}))}),
         1.0},
        {"a program change has one data byte", File({Track(Join({{0x00, 0xC0, 5}, note, EndOfTrack}))}), 1.0},
    };
    // Each file must come to its expected length within 1e-9 seconds.
    for (const Case& c : cases) EXPECT_NEAR(MidiLengthSeconds(c.file.data(), c.file.size()), c.seconds, 1e-9) << c.what;
}

TEST(MidiLength, MalformedFilesHaveNoLength) {
    const Bytes good = File({Track(Join({{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0}, EndOfTrack}))});
    ASSERT_GT(MidiLengthSeconds(good.data(), good.size()), 0);
    struct Case { const char* what; Bytes file; };
    Bytes cut = good;
    // Dropping the last six bytes cuts into the track.
    cut.resize(cut.size() - 6);
    Bytes smpte = good;
    // Byte 12 is the high byte of the division, and setting its top bit asks for frames-per-second
    // timing.
    smpte[12] = 0xE7;
    Bytes longTrack = good;
    longTrack[21] = 0x7F;  // the track claims more bytes than the file holds
    const Case cases[] = {
        {"empty", {}},
        {"not a MIDI file", Bytes(40, 'x')},
        {"cut short", cut},
        {"frames-per-second timing", smpte},
        {"track past the end", longTrack},
        {"data byte without a status", File({Track({0x00, 0x3C, 0x40})})},
        {"length of five bytes", File({Track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100})})},
    };
    // Every malformed file yields -1 instead of a partial length.
    for (const Case& c : cases) EXPECT_EQ(MidiLengthSeconds(c.file.data(), c.file.size()), -1) << c.what;
}

}  // namespace
}  // namespace rubello
