// Vector forms of the two hottest compositing rows (colour-keyed copy, masked draw), used when
// the processor has SSE4.1; bit-identical to the plain loops.
#pragma once

#include <cstdint>

namespace rubello {

// True when the functions below may be called on this processor.
bool HaveSimdRows();

// Copies n pixels, skipping those equal to `key` (0..0xFFFFFF). Returns how many leading
// pixels it handled (a multiple of 16); the caller finishes the rest.
int CopyKeyedRowSimd(const uint8_t* s, uint8_t* d, int n, int key);

// Composites n pixels by their mask bytes raised by `level` (0..254), q = min(m + level, 255):
// 0 copies, 255 skips, anything else gives s + ((d - s) * q >> 8). Returns how many leading
// pixels it handled (a multiple of 16).
int MaskedRowSimd(const uint8_t* s, const uint8_t* m, uint8_t* d, int n, int level);
// The same for a row of fewer than 16 pixels, worked on a scratch copy so that nothing past
// the row is read or written.
void MaskedShortRowSimd(const uint8_t* s, const uint8_t* m, uint8_t* d, int n, int level);

}  // namespace rubello
