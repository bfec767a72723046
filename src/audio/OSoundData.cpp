// One effect's own sound buffer, filled from a canonical 44-byte-header wave file.
#include "audio/OSoundData.h"

#include <cstring>

#include "common/file_io.h"
#include "common/file_limits.h"

namespace rubello {

namespace {

// A canonical header: the samples start right after these bytes.
constexpr size_t HeaderSize = 44;

template <typename T>
T ReadLittle(const std::vector<uint8_t>& bytes, size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

}  // namespace

std::unique_ptr<OSoundData> OSoundData::Create(SoundDevice& device, const std::string& path) {
    std::unique_ptr<OSoundData> data(new OSoundData());
    // The size check keeps every fixed-offset read below inside the file.
    if (!ReadWholeFile(path, data->view, MaxWaveFileSize) || data->view.size() < HeaderSize) return nullptr;
    const auto& v = data->view;
    data->format = {ReadLittle<uint16_t>(v, 20), ReadLittle<uint16_t>(v, 22), ReadLittle<uint32_t>(v, 24),
                    ReadLittle<uint32_t>(v, 28), ReadLittle<uint16_t>(v, 32), ReadLittle<uint16_t>(v, 34)};
    data->dataSize = ReadLittle<uint32_t>(v, 40);
    // The subtraction cannot wrap, since the size is at least 44. For example, a 1044-byte file
    // declaring 1000 data bytes passes, while one declaring 2000 fails.
    if (v.size() - HeaderSize < data->dataSize) return nullptr;
    data->device = &device;
    data->buffer = device.CreateBuffer(data->format, data->dataSize);
    if (!data->buffer) return nullptr;
    // The fill result is ignored: an unfilled buffer stays, silent.
    data->Fill();
    return data;
}

bool OSoundData::Fill() {
    // Every fill restarts at the first sample and copies all `dataSize` bytes in one call.
    position = HeaderSize;
    bool filled = buffer->Fill(view.data() + position, dataSize);
    position += static_cast<int>(dataSize);
    return filled;
}

}  // namespace rubello
