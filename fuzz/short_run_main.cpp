// A short, repeatable fuzzing run of one fuzz target for the test suite, without libFuzzer:
// every seed file is run as it is, then MUTATIONS inputs made from the seeds by a seeded
// generator (bit flips, byte changes, inserts, cuts, copies and splices).
//   TARGET [--mutations N] [--seed S] [--write K FILE] SEED-FOLDER-OR-FILE...
// --write K FILE writes mutated input K to FILE instead of running anything, so that an input
// the run stopped on can be kept as a seed or opened under a debugger.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Under AddressSanitizer the sanitizer's report is followed by the input that caused it; a
// plain build has no sanitizer runtime and reports through the abort handler alone.
#if defined(__SANITIZE_ADDRESS__)
#define RUBELLO_SHORT_RUN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUBELLO_SHORT_RUN_ASAN 1
#endif
#endif
#if defined(RUBELLO_SHORT_RUN_ASAN)
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t MaxInputSize = 64 * 1024;

// What ran last, for the message of a run that dies.
char currentInput[256] = "a seed";

void ReportCurrentInput() {
    const char* parts[] = {"short fuzz run stopped on ", currentInput, "\n"};
    for (const char* part : parts) (void)!::write(2, part, std::strlen(part));
}

void OnAbort(int signal) {
    ReportCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct Options {
    long mutations = 1000;
    uint64_t seed = 1;
    long writeIndex = -1;
    std::string writePath;
    std::vector<std::string> seedPaths;
};

bool ReadFile(const std::filesystem::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

std::vector<Bytes> LoadSeeds(const std::vector<std::string>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths) {
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> seeds;
    for (const auto& file : files) {
        Bytes bytes;
        if (ReadFile(file, bytes)) seeds.push_back(std::move(bytes));
    }
    return seeds;
}

// Input `index` of the run: the same options always give the same inputs.
Bytes Mutation(const std::vector<Bytes>& seeds, uint64_t seed, long index) {
    std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(index));
    auto below = [&random](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    Bytes input = seeds[below(seeds.size())];
    const int changes = 1 + static_cast<int>(below(4));
    for (int i = 0; i < changes; ++i) {
        const size_t at = below(input.size() + 1);
        switch (below(6)) {
            case 0: if (!input.empty()) input[below(input.size())] ^= uint8_t(1u << below(8)); break;
            case 1: {
                static constexpr uint8_t Interesting[] = {0, 1, 0x7F, 0x80, 0xFF, '\n', ' ', '<', '>', '"', '9'};
                if (!input.empty()) input[below(input.size())] = Interesting[below(std::size(Interesting))];
                break;
            }
            case 2: input.insert(input.begin() + at, 1 + below(8), uint8_t(random())); break;
            case 3: input.erase(input.begin() + at, input.begin() + std::min(input.size(), at + 1 + below(32))); break;
            case 4: {
                const size_t from = below(input.size());
                const Bytes chunk(input.begin() + from, input.begin() + std::min(input.size(), from + 1 + below(64)));
                input.insert(input.begin() + below(input.size() + 1), chunk.begin(), chunk.end());
                break;
            }
            default: {
                const Bytes& other = seeds[below(seeds.size())];
                input.resize(at);
                const size_t from = below(other.size());
                input.insert(input.end(), other.begin() + from, other.end());
            }
        }
        if (input.size() > MaxInputSize) input.resize(MaxInputSize);
    }
    return input;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) options.mutations = std::atol(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc) options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--write" && i + 2 < argc) {
            options.writeIndex = std::atol(argv[++i]);
            options.writePath = argv[++i];
        } else if (arg.rfind("--", 0) == 0) return false;
        else options.seedPaths.push_back(arg);
    }
    return !options.seedPaths.empty() && options.mutations >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--mutations N] [--seed S] [--write K FILE] SEEDS...\n", argv[0]);
        return 2;
    }
    const std::vector<Bytes> seeds = LoadSeeds(options.seedPaths);
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seed files\n", argv[0]);
        return 2;
    }
    if (options.writeIndex >= 0) {
        const Bytes input = Mutation(seeds, options.seed, options.writeIndex);
        std::ofstream out(options.writePath, std::ios::binary);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        return out ? 0 : 1;
    }
#if defined(RUBELLO_SHORT_RUN_ASAN)
    __sanitizer_set_death_callback(ReportCurrentInput);
#endif
    std::signal(SIGABRT, OnAbort);
    for (const Bytes& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
    for (long k = 0; k < options.mutations; ++k) {
        std::snprintf(currentInput, sizeof currentInput, "mutation %ld (--seed %llu --write %ld FILE keeps it)", k,
                      static_cast<unsigned long long>(options.seed), k);
        const Bytes input = Mutation(seeds, options.seed, k);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seeds and %ld mutations ran\n", seeds.size(), options.mutations);
    return 0;
}
