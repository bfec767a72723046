// Fuzz target: marked-up text laid out and drawn on a small page. The first byte picks the
// alignment and the shadow, the second the page width; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "widgets/AScrollText.h"

using namespace rubello;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int alignment = data[0] % 6;
    const bool shadow = (data[0] & 0x40) != 0;
    const int width = data[1];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    FontStyle style;
    style.size = 9;
    style.faceName = "arial";
    AScrollText page(&style, 0, 0, width, 120, "", alignment, shadow, 0x404040);
    page.Layout(text, alignment);
    page.Draw();
    page.Layout(text, alignment);  // again: the pictures the first pass defined are known now
    page.Draw();
    return 0;
}
