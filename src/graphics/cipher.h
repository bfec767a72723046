// The 64-bit block cipher in chaining mode that protects clip frames and the options file.
#pragma once

#include <cstdint>

namespace rubello {

// Both functions take a key of 8 characters (a shorter string is padded with zero bytes; the
// lowest bit of every key byte is ignored) and chain blocks from a zero starting value.
// They are deterministic apart from the filler bytes of EncryptCbc, drawn from rubello::Random.

// Enciphers n plain bytes into n - (n mod 8) + 8 bytes and returns that length. The last
// block carries the count of plain bytes it holds in its last byte (0 for a block of filler
// when n is a multiple of 8). When `capacity` is smaller than the length, nothing is written
// and the required length is returned. Invalid arguments (n < 0, n too large for the result, a
// null pointer) give 0.
int EncryptCbc(const uint8_t* plain, int n, uint8_t* out, int capacity, const char* key);

// Deciphers the whole blocks of m cipher bytes (r = m rounded down to a multiple of 8) into
// `out` and returns the plain length r - 8 + v, v being the last deciphered byte read as a
// signed number. Returns 0 when m < 8; when `capacity` is below r (or not positive) nothing is
// written and r is returned. A length that would exceed the r deciphered bytes is reported as
// -1; a negative result always means malformed data. The last block's filler is not checked:
// callers compare the length with one they know, or with a checksum.
int DecryptCbc(const uint8_t* cipher, int m, uint8_t* out, int capacity, const char* key);

}  // namespace rubello
