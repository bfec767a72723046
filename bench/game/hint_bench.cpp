// The hint's lookahead on real positions: fresh boards of every level and the positions of
// games played half-way by the demo's rule. Goal: under 50 ms a hint.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/board_geometry.h"
#include "game/deal.h"
#include "game/hint_search.h"

namespace {

using namespace rubello;

constexpr int PositionCount = 30;
const int ColoursOfLevel[] = {4, 5, 6};

// The board deal `number` gives with `colours` colours, played `moves` moves by taking each
// time the hint of one move ahead.
HintPosition Position(uint32_t number, int colours, int moves) {
    HintPosition position{DealDraws(number, colours), colours, 0};
    for (int m = 0; m < moves; ++m) {
        const int cell = FindHint(position, 2, {1, 1});
        if (cell < 0) break;
        position = PlayHintMove(position, cell);
    }
    return position;
}

void BM_Hint(benchmark::State& state) {
    const int colours = ColoursOfLevel[state.range(0)];
    const int moves = static_cast<int>(state.range(1));
    std::vector<HintPosition> positions;
    for (int i = 0; i < PositionCount; ++i) positions.push_back(Position(1000u + static_cast<uint32_t>(i), colours, moves));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindHint(positions[next], 2));
        next = (next + 1) % positions.size();
    }
    state.counters["time_per_hint"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Hint)->ArgsProduct({{0, 1, 2}, {0, 15}})->ArgNames({"level", "moves"})->Unit(benchmark::kMillisecond);

}  // namespace
