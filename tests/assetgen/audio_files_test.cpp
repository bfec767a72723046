// The wave effects keep the canonical 44-byte layout; the MIDI pieces are well-formed and of
// the right length.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "assetgen/MidiWriter.h"
#include "assetgen/catalogue.h"
#include "assetgen/wav_writer.h"

namespace rubello::assetgen {
namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

struct WaveInfo {
    double seconds;
    double peak;  // 0..1
    int first, last;  // the first and the last sample
};

// Checks the layout the effect player reads without searching for chunks.
WaveInfo CheckCanonicalWave(const DataFile& file) {
    const auto& b = file.bytes;
    EXPECT_GE(b.size(), 46u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le16(b, 20), 1);  // PCM
    const int channels = Le16(b, 22), rate = int(Le32(b, 24)), bits = Le16(b, 34);
    EXPECT_TRUE(rate == 22050 || rate == 44100) << file.path;
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(Le32(b, 28), uint32_t(rate * channels * 2));
    EXPECT_EQ(Le16(b, 32), channels * 2);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(Le32(b, 40), b.size() - 44);
    double peak = 0;
    for (size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(int16_t(Le16(b, i))) / 32768.0);
    return {double(b.size() - 44) / (2.0 * channels * rate), peak, int16_t(Le16(b, 44)), int16_t(Le16(b, b.size() - 2))};
}

TEST(Sounds, TenCanonicalEffectsShortUnclippedAndSilentAtBothEnds) {
    std::vector<DataFile> sounds = MakeSounds();
    ASSERT_EQ(sounds.size(), 10u);
    std::map<std::string, WaveInfo> info;
    for (const DataFile& s : sounds) info[s.path] = CheckCanonicalWave(s);
    for (const auto& [path, w] : info) {
        EXPECT_GT(w.seconds, 0.02) << path;
        EXPECT_LT(w.seconds, 1.0) << path;
        EXPECT_GT(w.peak, 0.1) << path;
        EXPECT_LT(w.peak, 0.95) << path;
        // A file that starts or ends on a non-zero sample clicks every time it plays.
        EXPECT_EQ(w.first, 0) << path;
        EXPECT_EQ(w.last, 0) << path;
    }
    // The tick plays often and the burst plays for every heart: both short, the tick quiet.
    EXPECT_LT(info["wav/0.wav"].seconds, 0.1);
    EXPECT_LT(info["wav/0.wav"].peak, 0.3);
    EXPECT_LT(info["wav/6.wav"].seconds, 0.3);
    // The burst and the button click must stand out over the music: peaks near -1 dBFS.
    for (const char* loud : {"wav/5.wav", "wav/6.wav"}) {
        EXPECT_GT(info[loud].peak, 0.84) << loud;
        EXPECT_LT(info[loud].peak, 0.92) << loud;
    }
}

TEST(WavWriter, ClampsSamplesToSixteenBits) {
    std::vector<uint8_t> b = EncodeWav({2.0f, -2.0f, 0.5f}, 22050);
    ASSERT_EQ(b.size(), 50u);
    EXPECT_EQ(int16_t(Le16(b, 44)), 32767);
    EXPECT_EQ(int16_t(Le16(b, 46)), -32767);
    EXPECT_EQ(int16_t(Le16(b, 48)), 16384);
}

// A strict reader of the files we write: chunks, delta times, status bytes, meta events.
struct MidiSummary {
    int tracks = 0;
    double seconds = 0;
    int notes = 0;
    bool balanced = true;
    std::set<int> programs;
    double tailSeconds = 0;          // from the last note-off to the end
    std::set<int> noteChannels;      // channels that play notes
    std::set<int> silencedAtTheEnd;  // channels sent "all sound off" on the last tick
};

uint32_t ReadVarLen(const std::vector<uint8_t>& b, size_t& at, size_t end) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) throw std::runtime_error("truncated length");
        uint8_t c = b[at++];
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return v;
    }
    throw std::runtime_error("length longer than 4 bytes");
}

MidiSummary ReadMidi(const std::vector<uint8_t>& b) {
    MidiSummary s;
    if (b.size() < 14 || Tag(b, 0) != "MThd" || Be32(b, 4) != 6) throw std::runtime_error("bad header");
    const int format = b[8] << 8 | b[9], count = b[10] << 8 | b[11], ppq = b[12] << 8 | b[13];
    if (format != 1 || ppq <= 0 || (ppq & 0x8000)) throw std::runtime_error("bad format or division");
    std::map<int, int> tempoAt;  // tick -> microseconds per quarter
    int lastTick = 0, lastNoteOff = 0;
    std::map<int, int> allSoundOffAt;  // channel -> tick
    size_t at = 14;
    for (int t = 0; t < count; ++t) {
        if (at + 8 > b.size() || Tag(b, at) != "MTrk") throw std::runtime_error("missing track");
        const size_t end = at + 8 + Be32(b, at + 4);
        if (end > b.size()) throw std::runtime_error("track runs past the file");
        at += 8;
        int tick = 0;
        bool ended = false;
        std::map<int, int> sounding;
        while (at < end) {
            if (ended) throw std::runtime_error("events after the end of track");
            tick += int(ReadVarLen(b, at, end));
            const uint8_t status = b[at++];
            if (status == 0xFF) {
                const uint8_t type = b[at++];
                const uint32_t length = ReadVarLen(b, at, end);
                if (type == 0x51) tempoAt[tick] = b[at] << 16 | b[at + 1] << 8 | b[at + 2];
                if (type == 0x2F) ended = true;
                at += length;
            } else if ((status & 0xF0) == 0xC0) {
                s.programs.insert(b[at++]);
            } else if (status >= 0x80 && status < 0xF0) {
                const uint8_t key = b[at], velocity = b[at + 1];
                if ((key | velocity) & 0x80) throw std::runtime_error("data byte with the top bit set");
                const int id = (status & 0x0F) << 8 | key;
                if ((status & 0xF0) == 0x90 && velocity > 0) ++sounding[id], ++s.notes, s.noteChannels.insert(status & 0x0F);
                if ((status & 0xF0) == 0x80) --sounding[id], lastNoteOff = std::max(lastNoteOff, tick);
                if ((status & 0xF0) == 0xB0 && key == 120) allSoundOffAt[status & 0x0F] = tick;
                at += 2;
            } else {
                throw std::runtime_error("unexpected status byte");
            }
        }
        if (!ended || at != end) throw std::runtime_error("track without its end");
        for (const auto& [id, n] : sounding) s.balanced = s.balanced && n == 0;
        lastTick = std::max(lastTick, tick);
        ++s.tracks;
    }
    auto seconds = [&](int until) {
        double total = 0;
        int tick = 0, tempo = 500000;
        for (const auto& [changeAt, value] : tempoAt) {
            if (changeAt >= until) break;
            total += double(changeAt - tick) * tempo / ppq / 1e6;
            tick = changeAt, tempo = value;
        }
        return total + double(until - tick) * tempo / ppq / 1e6;
    };
    s.seconds = seconds(lastTick);
    s.tailSeconds = s.seconds - seconds(lastNoteOff);
    for (const auto& [channel, tick] : allSoundOffAt)
        if (tick == lastTick) s.silencedAtTheEnd.insert(channel);
    return s;
}

TEST(Music, AtLeastThreeWellFormedPiecesOfOneToThreeMinutes) {
    std::vector<DataFile> pieces = MakeMusic();
    ASSERT_GE(pieces.size(), 3u);
    for (const DataFile& piece : pieces) {
        EXPECT_EQ(piece.path.rfind("music/", 0), 0u);
        EXPECT_EQ(piece.path.substr(piece.path.size() - 4), ".mid");
        MidiSummary s;
        ASSERT_NO_THROW(s = ReadMidi(piece.bytes)) << piece.path;
        EXPECT_GE(s.seconds, 60) << piece.path;
        EXPECT_LE(s.seconds, 180) << piece.path;
        EXPECT_GT(s.notes, 200) << piece.path;
        EXPECT_TRUE(s.balanced) << piece.path << ": every note is released";
        for (int p : s.programs) EXPECT_LT(p, 128);
        // The last notes ring out briefly, then every channel is silenced: the synthesizer
        // would otherwise hold the piece open until its last voice died away by itself.
        EXPECT_GT(s.tailSeconds, 0.5) << piece.path;
        EXPECT_LT(s.tailSeconds, 2.0) << piece.path;
        for (int channel : s.noteChannels) EXPECT_EQ(s.silencedAtTheEnd.count(channel), 1u) << piece.path << " " << channel;
    }
}

TEST(MidiWriter, DeltaTimesUseVariableLengthQuantities) {
    // Cases: (tick of a note, expected delta bytes before its note-on).
    const std::vector<std::pair<int, std::vector<uint8_t>>> cases = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x81, 0x00}}, {16383, {0xFF, 0x7F}}, {16384, {0x81, 0x80, 0x00}}};
    for (const auto& [tick, delta] : cases) {
        MidiTrack track("");
        track.Note(tick, 0, 60, 100, 10);
        std::vector<uint8_t> chunk = track.Encode();
        // "MTrk", length, then the name meta event (00 FF 03 00), then the note-on's delta.
        std::vector<uint8_t> got(chunk.begin() + 12, chunk.begin() + 12 + long(delta.size()));
        EXPECT_EQ(got, delta) << tick;
        EXPECT_EQ(chunk[12 + delta.size()], 0x90) << tick;
    }
}

}  // namespace
}  // namespace rubello::assetgen
