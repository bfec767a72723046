// The ten wave effects, synthesised: short, soft and pleasant when repeated.
#include <cmath>
#include <functional>

#include "assetgen/catalogue.h"
#include "assetgen/paint.h"
#include "assetgen/wav_writer.h"

namespace rubello::assetgen {

namespace {

constexpr int Rate = 22050;
// Fades at the two ends of every effect: short enough that an attack still sounds crisp.
constexpr double FadeInSeconds = 0.0015;
constexpr double FadeOutSeconds = 0.01;
// Just under full scale: the loudest effects, which must stand out over the music.
constexpr double LoudPeak = 0.89;

// A mono buffer with helpers for layering simple voices.
class Voice {
public:
    explicit Voice(double seconds) : samples(size_t(seconds * Rate), 0.0f) {}

    // A sine tone whose frequency glides from f0 to f1, with an attack and exponential decay.
    Voice& Tone(double start, double f0, double f1, double gain, double attack, double decay) {
        double phase = 0;
        for (size_t i = size_t(start * Rate); i < samples.size(); ++i) {
            double t = double(i) / Rate - start;
            double u = std::min(1.0, t / std::max(decay * 4, 1e-3));
            double f = f0 + (f1 - f0) * u;
            phase += 2 * M_PI * f / Rate;
            double env = (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
            samples[i] += float(gain * env * std::sin(phase));
        }
        return *this;
    }
    // A bell-like tone: a sine with a few inharmonic partials.
    Voice& Bell(double start, double f, double gain, double decay) {
        Tone(start, f, f, gain, 0.002, decay);
        Tone(start, f * 2.76, f * 2.76, gain * 0.25, 0.001, decay * 0.4);
        Tone(start, f * 5.4, f * 5.4, gain * 0.08, 0.001, decay * 0.2);
        return *this;
    }
    // Filtered noise burst (one-pole low pass at `cutoff`).
    Voice& Noise(double start, double gain, double decay, double cutoff, uint32_t seed) {
        Scatter rng(seed);
        double a = std::exp(-2 * M_PI * cutoff / Rate), y = 0;
        for (size_t i = size_t(start * Rate); i < samples.size(); ++i) {
            double t = double(i) / Rate - start;
            y = (1 - a) * rng.Range(-1, 1) + a * y;
            samples[i] += float(gain * std::exp(-t / decay) * y);
        }
        return *this;
    }
    // Fades both ends, so the first and the last sample are zero and nothing clicks where the
    // effect starts or ends, then scales to the given peak.
    std::vector<float> Finish(double peak) {
        const size_t count = samples.size();
        const size_t fadeIn = std::min(count / 2, size_t(Rate * FadeInSeconds));
        const size_t fadeOut = std::min(count / 2, size_t(Rate * FadeOutSeconds));
        for (size_t i = 0; i < fadeIn; ++i) samples[i] *= float(double(i) / double(fadeIn));
        for (size_t k = 0; k < fadeOut; ++k) samples[count - 1 - k] *= float(double(k) / double(fadeOut));
        float maxAbs = 1e-6f;
        for (float s : samples) maxAbs = std::max(maxAbs, std::fabs(s));
        for (float& s : samples) s = float(s * peak / maxAbs);
        return samples;
    }

private:
    std::vector<float> samples;
};

}  // namespace

std::vector<DataFile> MakeSounds() {
    std::vector<std::function<std::vector<float>()>> effects = {
        // 0: soft wooden tick for hearts placed and moving.
        [] { return Voice(0.05).Tone(0, 1900, 1500, 1.0, 0.001, 0.008).Noise(0, 0.3, 0.004, 4000, 1).Finish(0.22); },
        // 1: spare, a gentle two-note chime.
        [] { return Voice(0.5).Bell(0, 880, 1.0, 0.15).Bell(0.09, 1318.5, 0.9, 0.2).Finish(0.4); },
        // 2: options blip, a short rising sine.
        [] { return Voice(0.09).Tone(0, 700, 1250, 1.0, 0.004, 0.03).Finish(0.38); },
        // 3: spare, a soft whoosh.
        [] { return Voice(0.35).Noise(0, 1.0, 0.12, 1200, 3).Tone(0, 300, 500, 0.2, 0.05, 0.1).Finish(0.3); },
        // 4: spare, a bell ding.
        [] { return Voice(0.7).Bell(0, 1046.5, 1.0, 0.25).Finish(0.4); },
        // 5: button click, a round pop with a crisp edge.
        [] { return Voice(0.08).Tone(0, 520, 320, 1.0, 0.001, 0.018).Noise(0, 0.25, 0.003, 6000, 5).Finish(LoudPeak); },
        // 6: heart burst, a bubbly pop with a little sparkle on top. Bursts restart it every few
        // ticks, so its first 20 milliseconds already sound complete.
        [] {
            return Voice(0.29)
                .Tone(0, 620, 1240, 1.0, 0.002, 0.1)
                .Bell(0.002, 1760, 0.4, 0.12)
                .Noise(0, 0.15, 0.012, 3000, 6)
                .Finish(LoudPeak);
        },
        // 7: spare, a rising sparkle.
        [] {
            Voice v(0.45);
            const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
            for (int i = 0; i < 4; ++i) v.Bell(0.06 * i, notes[i], 1.0 - 0.15 * i, 0.12);
            return v.Finish(0.35);
        },
        // 8: spare, a soft low thud.
        [] { return Voice(0.2).Tone(0, 140, 70, 1.0, 0.003, 0.05).Noise(0, 0.2, 0.01, 500, 8).Finish(0.45); },
        // 9: spare, a major chord arpeggio.
        [] {
            Voice v(0.9);
            const double notes[] = {523.25, 659.25, 783.99, 1046.5};
            for (int i = 0; i < 4; ++i) v.Bell(0.08 * i, notes[i], 0.9, 0.3);
            return v.Finish(0.38);
        },
    };
    std::vector<DataFile> files;
    for (size_t n = 0; n < effects.size(); ++n)
        files.push_back({"wav/" + std::to_string(n) + ".wav", EncodeWav(effects[n](), Rate)});
    return files;
}

}  // namespace rubello::assetgen
