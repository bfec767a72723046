// A pixel store: 24-bit rows shared by the surfaces placed side by side in it.
#include "graphics/DibSection.h"

#include <cstdlib>

namespace rubello {

DibSection::DibSection(int width, int height) : width(width), height(height) {
    if (width <= 0 || height <= 0) return;
    const int64_t rowBytes = ((int64_t{width} * 24 + 31) & ~int64_t{31}) / 8;
    const int64_t total = rowBytes * (int64_t{height} + 1);
    if (total > MaxBytes) return;
    stride = static_cast<int>(rowBytes);
    memory.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(total), 1)));
    bits = memory.get();
}

void DibSection::FreeMemory::operator()(uint8_t* p) const { std::free(p); }

}  // namespace rubello
