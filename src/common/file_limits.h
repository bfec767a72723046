// The largest file each reader accepts. Every limit is a generous multiple of the largest real
// file of its kind, so only a damaged or hostile file meets it, and it is refused before its
// bytes are read or deciphered whole.
#pragma once

#include <cstddef>

namespace rubello {

inline constexpr size_t KiB = 1024;
inline constexpr size_t MiB = 1024 * KiB;

// The options file ("sv.dat") holds a few dozen settings and a ten-line score table: about
// 1 KB. Configuration texts given to the tool are the same text unciphered.
inline constexpr size_t MaxOptionsFileSize = 1 * MiB;

// A game file is an 8-byte header, a 2-byte draw per dealt heart and 8 bytes per click: a new
// deal takes under 600 bytes, and a long game a few tens of KB.
inline constexpr size_t MaxGameFileSize = 16 * MiB;

// Clip files: the largest (the intro animation) is under 500 KB, most are under 100 KB. The
// same bound serves the manifests and pictures the tool builds clips from.
inline constexpr size_t MaxClipFileSize = 64 * MiB;

// Sound effects are short PCM waves of under 50 KB.
inline constexpr size_t MaxWaveFileSize = 16 * MiB;

// Music tracks are MIDI files of about 10 KB.
inline constexpr size_t MaxMidiFileSize = 4 * MiB;

// Pictures shown in rich text are single JPEG frames of at most a screen's size, well under 1 MB.
inline constexpr size_t MaxPictureFileSize = 16 * MiB;

// Scripts run by the tool are a few hundred lines of text.
inline constexpr size_t MaxScriptFileSize = 4 * MiB;

}  // namespace rubello
