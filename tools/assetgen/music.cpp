// Three calm, cheerful General MIDI pieces, composed from chord progressions and seeded melodies.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "assetgen/MidiWriter.h"
#include "assetgen/catalogue.h"
#include "assetgen/paint.h"

namespace rubello::assetgen {

namespace {

constexpr int Ppq = 480;
constexpr int MajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

enum class Accompaniment { Arpeggio, Waltz, Chords };

struct PieceStyle {
    const char* file;
    int bpm;
    int beatsPerBar;
    int tonic;  // MIDI key of the tonic in the melody's octave
    Accompaniment accompaniment;
    int melodyProgram, accompanimentProgram, bassProgram, padProgram;
    bool drums;
    uint32_t seed;
    int melodyBoost;  // added to the melody's velocities, for instruments that speak softly
};

// Chords are scale degrees (0 = I); one chord per bar.
const std::vector<int> VerseChords = {0, 5, 3, 4, 0, 3, 4, 0};
const std::vector<int> BridgeChords = {3, 4, 2, 5, 1, 4, 0, 4};

// Key of scale step `step` (0 = tonic, 7 = the octave above) from `tonic`.
int KeyOfStep(int tonic, int step) {
    int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
    return tonic + 12 * octave + MajorScale[step - 7 * octave];
}

struct Note {
    int start, length, step;  // start and length in ticks from the phrase start
};

// Rhythms of one bar, in eighths; the first entry of each starts on the downbeat.
const std::vector<std::vector<int>>& Rhythms(int beatsPerBar) {
    static const std::vector<std::vector<int>> four = {
        {2, 2, 4}, {2, 1, 1, 2, 2}, {3, 1, 2, 2}, {4, 2, 2}, {2, 2, 2, 2}, {1, 1, 2, 4}};
    static const std::vector<std::vector<int>> three = {{2, 2, 2}, {4, 2}, {3, 1, 2}, {2, 1, 1, 2}};
    return beatsPerBar == 3 ? three : four;
}

// A melody over `chords` built from stepwise motion that lands on chord tones on downbeats;
// the last bar holds the chord's root.
std::vector<Note> MakeMelody(const std::vector<int>& chords, int beatsPerBar, Scatter& rng, int& step) {
    std::vector<Note> notes;
    const int barTicks = beatsPerBar * Ppq;
    const auto& rhythms = Rhythms(beatsPerBar);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        int chord = chords[bar];
        int base = int(bar) * barTicks;
        if (bar + 1 == chords.size()) {
            int target = chord + 7 * ((step - chord + 3) / 7);
            notes.push_back({base, barTicks - Ppq / 4, target});
            step = target;
            continue;
        }
        const auto& rhythm = rhythms[size_t(rng.Next() * static_cast<double>(rhythms.size()))];
        int t = base;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (i == 0) {
                // Nearest chord tone (root, third or fifth) to where the line is.
                int best = step, bestDistance = 99;
                for (int tone : {0, 2, 4})
                    for (int octave = 0; octave <= 2; ++octave) {
                        int candidate = chord + tone + 7 * octave;
                        int d = std::abs(candidate - step) + (rng.Next() < 0.3 ? 1 : 0);
                        if (d < bestDistance) bestDistance = d, best = candidate;
                    }
                step = best;
            } else {
                int move = rng.Next() < 0.7 ? 1 : 2;
                if (rng.Next() < 0.5) move = -move;
                if (step + move < 5 || step + move > 13) move = -move;
                step += move;
            }
            int length = rhythm[i] * Ppq / 2;
            notes.push_back({t, length - Ppq / 16, step});
            t += length;
        }
    }
    return notes;
}

class Composer {
public:
    explicit Composer(const PieceStyle& style)
        : style(style), melody("Melody"), accompaniment("Accompaniment"), bass("Bass"),
          pad("Pad"), drums("Drums") {
        melody.Tempo(0, style.bpm);
        melody.TimeSignature(0, style.beatsPerBar, 2);
        Setup(melody, 0, style.melodyProgram, 120, 64, 50);
        Setup(accompaniment, 1, style.accompanimentProgram, 100, 44, 45);
        Setup(bass, 2, style.bassProgram, 110, 64, 30);
        Setup(pad, 3, style.padProgram, 72, 84, 70);
        drums.Controller(0, 9, 7, Level(90));
        drums.Controller(0, 9, 91, 40);
    }

    std::vector<uint8_t> Compose() {
        int verseStep = 7, bridgeStep = 9;
        Scatter verseRng(style.seed * 3 + 1), bridgeRng(style.seed * 7 + 2);
        std::vector<Note> verse = MakeMelody(VerseChords, style.beatsPerBar, verseRng, verseStep);
        std::vector<Note> bridge = MakeMelody(BridgeChords, style.beatsPerBar, bridgeRng, bridgeStep);
        // Intro, verse, verse an octave higher and softer, bridge, verse, bridge, verse, ending.
        Backing({0, 0});
        Section(VerseChords, verse, 0, 84);
        Section(VerseChords, verse, 7, 70);
        Section(BridgeChords, bridge, 0, 80);
        Section(VerseChords, verse, 0, 86);
        Section(BridgeChords, bridge, 7, 72);
        Section(VerseChords, verse, 0, 88);
        Ending();
        return EncodeMidiFile({melody, accompaniment, bass, pad, drums}, Ppq);
    }

private:
    void Setup(MidiTrack& track, int channel, int program, int volume, int pan, int reverb) {
        track.Program(0, channel, program);
        track.Controller(0, channel, 7, Level(volume));
        track.Controller(0, channel, 10, pan);
        track.Controller(0, channel, 91, reverb);
    }

    // A channel volume scaled down by about 2 dB (the synthesizer's volume curve goes with the
    // square of the value), so that the game's effects stand well over the music.
    static int Level(int volume) { return volume * 89 / 100; }

    int BarTicks() const { return style.beatsPerBar * Ppq; }

    void Section(const std::vector<int>& chords, const std::vector<Note>& line, int octaveShift, int velocity) {
        for (const Note& n : line) {
            int accent = n.start % BarTicks() == 0 ? 8 : 0;
            melody.Note(now + n.start, 0, KeyOfStep(style.tonic, n.step + octaveShift),
                        velocity + accent + style.melodyBoost, n.length);
        }
        Backing(chords);
    }

    void Backing(const std::vector<int>& chords) {
        for (int chord : chords) {
            Bar(chord);
            now += BarTicks();
        }
    }

    void Bar(int chord) {
        const int low = style.tonic - 12;
        auto tone = [&](int degree, int octave) { return KeyOfStep(low, chord + degree + 7 * octave); };
        const int bar = BarTicks();
        bass.Note(now, 2, KeyOfStep(style.tonic - 24, chord), 72, style.beatsPerBar == 3 ? Ppq : 2 * Ppq - 40);
        if (style.beatsPerBar == 4) bass.Note(now + 2 * Ppq, 2, KeyOfStep(style.tonic - 24, chord + 4), 62, 2 * Ppq - 40);
        for (int degree : {0, 2, 4}) pad.Note(now, 3, tone(degree, 1), 34, bar - 10);
        switch (style.accompaniment) {
            case Accompaniment::Arpeggio: {
                const int pattern[8][2] = {{0, 0}, {4, 0}, {0, 1}, {2, 1}, {4, 1}, {2, 1}, {0, 1}, {4, 0}};
                for (int i = 0; i < 8; ++i)
                    accompaniment.Note(now + i * Ppq / 2, 1, tone(pattern[i][0], pattern[i][1]), i % 2 ? 46 : 56,
                                       Ppq / 2);
                break;
            }
            case Accompaniment::Waltz:
                for (int beat = 1; beat < 3; ++beat)
                    for (int degree : {0, 2, 4}) accompaniment.Note(now + beat * Ppq, 1, tone(degree, 1), 60, Ppq / 2);
                break;
            case Accompaniment::Chords:
                for (int half = 0; half < 2; ++half)
                    for (int degree : {0, 2, 4})
                        accompaniment.Note(now + half * 2 * Ppq + (half ? Ppq / 2 : 0), 1, tone(degree, 1), 50,
                                           half ? Ppq + Ppq / 2 - 20 : 2 * Ppq - 20);
                break;
        }
        if (style.drums) {
            for (int beat = 0; beat < style.beatsPerBar; ++beat) {
                if (beat % 2 == 0) drums.Note(now + beat * Ppq, 9, 36, 46, Ppq / 4);
                else drums.Note(now + beat * Ppq, 9, 37, 38, Ppq / 4);
                for (int half = 0; half < 2; ++half)
                    drums.Note(now + beat * Ppq + half * Ppq / 2, 9, 42, half ? 22 : 30, Ppq / 4);
            }
        }
    }

    void Ending() {
        const int length = 2 * BarTicks();
        melody.Note(now, 0, KeyOfStep(style.tonic, 7), 78, length);
        bass.Note(now, 2, style.tonic - 24, 70, length);
        for (int degree : {0, 2, 4}) {
            pad.Note(now, 3, KeyOfStep(style.tonic - 12, 7 + degree), 40, length);
            accompaniment.Note(now, 1, KeyOfStep(style.tonic - 12, 7 + degree), 52, length);
        }
        if (style.drums) drums.Note(now, 9, 49, 40, Ppq);
        now += length;
        FadeOut();
    }

    // The last notes ring on while every channel fades to silence, then all sound stops: the
    // synthesizer ends the piece where it has gone quiet instead of waiting for every voice (a
    // cymbal, a pad's slow release) to die away by itself, so the next piece follows at once.
    void FadeOut() {
        const int tail = static_cast<int>(TailSeconds * style.bpm * Ppq / 60);
        constexpr int Steps = 24;
        for (auto [track, channel] : {std::pair{&melody, 0}, std::pair{&accompaniment, 1}, std::pair{&bass, 2},
                                      std::pair{&pad, 3}, std::pair{&drums, 9}}) {
            for (int k = 1; k <= Steps; ++k)
                track->Controller(now + tail * k / Steps, channel, Expression, 127 * (Steps - k) / Steps);
            track->Controller(now + tail, channel, AllSoundOff, 0);
        }
        now += tail;
    }

    static constexpr double TailSeconds = 1.0;
    static constexpr int Expression = 11;
    static constexpr int AllSoundOff = 120;

    PieceStyle style;
    MidiTrack melody, accompaniment, bass, pad, drums;
    int now = 0;
};

}  // namespace

std::vector<DataFile> MakeMusic() {
    // General MIDI programs: 0 piano, 4 electric piano, 11 vibraphone, 12 marimba, 32/33 basses,
    // 45 pizzicato strings, 48/49 string ensembles, 73 flute, 89 warm pad.
    const PieceStyle pieces[] = {
        {"music/morning_hearts.mid", 92, 4, 60, Accompaniment::Arpeggio, 73, 0, 32, 49, false, 11, 0},
        {"music/garden_waltz.mid", 126, 3, 65, Accompaniment::Waltz, 12, 45, 32, 48, false, 23, 25},
        {"music/evening_stroll.mid", 84, 4, 55, Accompaniment::Chords, 11, 4, 33, 89, true, 37, 0},
    };
    std::vector<DataFile> files;
    for (const PieceStyle& style : pieces) files.push_back({style.file, Composer(style).Compose()});
    return files;
}

}  // namespace rubello::assetgen
