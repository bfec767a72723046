// Fuzz target of the text conversion between the desktop's UTF-8 and the game's Windows-1252:
// any input converts without fault, and converting the result back and forth changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string bytes = rubello::Utf8ToWindows1252(input);
    std::string utf8 = rubello::Windows1252ToUtf8(bytes);
    if (rubello::Utf8ToWindows1252(utf8) != bytes) std::abort();
    std::string again = rubello::Windows1252ToUtf8(rubello::Utf8ToWindows1252(rubello::Windows1252ToUtf8(input)));
    if (again != rubello::Windows1252ToUtf8(input)) std::abort();
    return 0;
}
