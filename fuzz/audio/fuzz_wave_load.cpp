// Fuzz target of the wave-file reader: loads the input as an effect and plays it on both output
// paths of the headless audio devices.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "audio/OSound.h"
#include "platform/headless/HeadlessAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/rubello-fuzz-wave-" + std::to_string(getpid()) + ".wav";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    uint32_t now = 0;
    rubello::HeadlessAudio audio([&now] { return now; });
    rubello::OSound sound;
    sound.Init(&audio, true);
    sound.LoadWav(0, path);
    sound.Play(0, true);
    now += 5;
    sound.Play(0, false);
    sound.Init(&audio, false);
    sound.Play(0, true);
    sound.Play(0, false);
    return 0;
}
