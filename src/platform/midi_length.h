// The playing time of a standard MIDI file, read from its events and tempo changes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rubello {

// Seconds from the start to the last event of any track (its end-of-track included), with every
// tempo change applied. -1 for a file that is not a well-formed standard MIDI file with
// ticks-per-quarter timing.
double MidiLengthSeconds(const uint8_t* data, size_t size);

}  // namespace rubello
