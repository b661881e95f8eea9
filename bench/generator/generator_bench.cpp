// Time per generated board, from the seed to the checked start, on one core. Each iteration makes the
// board of the next seed (1 to 200, then round again), so the figure is a mean over many boards of one
// target; the counters say how many boards were drawn and positions searched per board made.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/rules/board_generator.h"

namespace {

constexpr std::uint64_t kSeeds = 200;

void generate(benchmark::State& state) {
    const board::BoardTarget target{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                    static_cast<int>(state.range(2)), (state.range(3) & 1) != 0,
                                    (state.range(3) & 2) != 0};
    std::uint64_t seed = 0;
    double boards = 0, positions = 0, failed = 0;
    for (auto _ : state) {
        seed = seed % kSeeds + 1;
        const board::GenerationResult result = board::generateBoard(seed, target);
        benchmark::DoNotOptimize(result);
        boards += result.report.boardsTried;
        positions += static_cast<double>(result.report.positionsKept);
        failed += result.ok() ? 0 : 1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["boards_drawn"] = boards / n;
    state.counters["positions"] = positions / n;
    state.counters["failed"] = failed / n;
}

// Spots, colours, moves, line kinds (1 one-way, 2 coloured, 3 both). The second row is the yardstick:
// a 20-move board of 12 spots should take well under 100 ms.
BENCHMARK(generate)
    ->ArgNames({"spots", "colours", "moves", "kinds"})
    ->Args({12, 3, 20, 0})
    ->Args({12, 4, 20, 0})
    ->Args({12, 4, 20, 3})
    ->Args({6, 2, 8, 0})
    ->Args({9, 3, 14, 0})
    ->Args({12, 4, 24, 0})
    ->Args({16, 6, 30, 0})
    ->Args({16, 6, 30, 3})
    ->Args({16, 4, 40, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
