// Throughput of the chaining-mode cipher on 64 KiB buffers, beside OpenSSL's DES-CBC as the
// reference for what a well-tuned DES achieves on this machine.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/cipher.h"

namespace {

constexpr int BufferSize = 64 * 1024;
constexpr char Key[] = "RbBench1";

std::vector<uint8_t> Input() {
    std::vector<uint8_t> bytes(BufferSize + 8);
    // Deterministic bytes that vary from one to the next: the low 8 bits of i*131+7, e.g. i=1
    // gives 138 and i=2 gives 269, stored as 13.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

void BM_EncryptCbc(benchmark::State& state) {
    std::vector<uint8_t> plain = Input();
    // The output buffer is one 8-byte block larger than the input that is processed.
    std::vector<uint8_t> out(BufferSize + 8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rubello::EncryptCbc(plain.data(), BufferSize, out.data(), static_cast<int>(out.size()), Key));
        benchmark::ClobberMemory();
    }
    // Only the BufferSize bytes handed to the cipher are counted, not the 8 extra bytes of the
    // buffers.
    state.SetBytesProcessed(state.iterations() * BufferSize);
}

void BM_DecryptCbc(benchmark::State& state) {
    std::vector<uint8_t> cipher = Input();
    std::vector<uint8_t> out(BufferSize + 8);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rubello::DecryptCbc(cipher.data(), BufferSize, out.data(), static_cast<int>(out.size()), Key));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * BufferSize);
}

// The reference sets up its key schedule inside the loop too, as every call of ours may.
void OpenSslDesCbc(benchmark::State& state, int direction) {
    std::vector<uint8_t> in = Input();
    std::vector<uint8_t> out(BufferSize);
    DES_cblock key;
    std::memcpy(key, Key, 8);
    for (auto _ : state) {
        DES_key_schedule schedule;
        DES_set_key_unchecked(&key, &schedule);
        // DES_ncbc_encrypt overwrites the IV in place, so it is reset to zeros on every pass to
        // keep each pass alike.
        DES_cblock iv = {};
        // 64 KiB is a whole number of 8-byte blocks, so no partial block is left over.
        DES_ncbc_encrypt(in.data(), out.data(), BufferSize, &schedule, &iv, direction);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * BufferSize);
}

void BM_OpenSslDesCbcEncrypt(benchmark::State& state) { OpenSslDesCbc(state, DES_ENCRYPT); }
void BM_OpenSslDesCbcDecrypt(benchmark::State& state) { OpenSslDesCbc(state, DES_DECRYPT); }

}  // namespace

BENCHMARK(BM_EncryptCbc);
BENCHMARK(BM_DecryptCbc);
BENCHMARK(BM_OpenSslDesCbcEncrypt);
BENCHMARK(BM_OpenSslDesCbcDecrypt);
