// One effect's own sound buffer, filled from a canonical 44-byte-header wave file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSystem.h"

namespace rubello {

class OSoundData {
public:
    // Null when the file cannot be read, is shorter than its header says, or the device
    // refuses the buffer. A buffer that cannot be filled stays, silent.
    static std::unique_ptr<OSoundData> Create(SoundDevice& device, const std::string& path);

    SoundBuffer& Buffer() { return *buffer; }
    // Copies the samples into the buffer again (after the buffer was lost).
    bool Fill();

    uint32_t DataSize() const { return dataSize; }
    const WaveFormat& Format() const { return format; }

private:
    OSoundData() = default;

    std::vector<uint8_t> view;  // the file's bytes
    WaveFormat format;          // read from byte offset 20
    int position = 44;          // next sample byte to copy
    uint32_t dataSize = 0;      // from byte offset 40
    std::unique_ptr<SoundBuffer> buffer;
    SoundDevice* device = nullptr;
};

}  // namespace rubello
