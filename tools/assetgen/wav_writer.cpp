// Builds canonical mono 16-bit PCM wave file images.
#include "assetgen/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace rubello::assetgen {

namespace {

// Little-endian, as RIFF stores its numbers: 16 goes out as the bytes 10 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(WavHeaderSize + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size counts every byte after these first eight: 4 for "WAVE", 24 for the format
    // record and 8 for the data header, hence 36 plus the samples.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(sampleRate));
    // Bytes per second, then bytes per sample frame: two for one 16-bit channel.
    Put32(out, uint32_t(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float s : samples) {
        // Scaled to ±32767, so -0.5 becomes -16384 and is written as the two's-complement bytes 00
        // C0.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, uint16_t(int16_t(v)));
    }
    return out;
}

}  // namespace rubello::assetgen
