// Time per generated board, from the seed to the checked start, on one core. Each iteration makes the
// board of the next seed (1 to 200, then round again), so the figure is a mean over many boards of one
// target; the counters say how many boards were drawn and positions searched per board made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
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

// One piece of a generation, as a frame of the game makes it (ScreenFlow's generationPerFrame): the
// time a frame gives the generator, over the generations of seeds 1 to 200 in pieces. The counter
// `largest_ms` is the slowest piece met; `pieces` the pieces a board took on average.
void piece(benchmark::State& state) {
    const board::BoardTarget target{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                    static_cast<int>(state.range(2)), (state.range(3) & 1) != 0,
                                    (state.range(3) & 2) != 0};
    const auto positions = static_cast<std::size_t>(state.range(4));
    std::uint64_t seed = 1;
    board::BoardGeneration generation(seed, target);
    double largest = 0, boards = 0;
    for (auto _ : state) {
        const auto begun = std::chrono::steady_clock::now();
        const bool done = generation.advance(positions);
        largest = std::max(largest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
        if (done) {
            state.PauseTiming();
            boards += 1;
            seed = seed % kSeeds + 1;
            generation = board::BoardGeneration(seed, target);
            state.ResumeTiming();
        }
    }
    state.counters["largest_ms"] = largest;
    state.counters["pieces"] = boards > 0 ? static_cast<double>(state.iterations()) / boards : 0;
}

// Spots, colours, moves, line kinds, positions a piece: the random mode's hardest fresh boards and
// today's, at the game's 5,000 a frame and the 40,000 of a frame behind the closed curtain.
BENCHMARK(piece)
    ->ArgNames({"spots", "colours", "moves", "kinds", "positions"})
    ->Args({16, 5, 40, 0, 5000})
    ->Args({16, 5, 35, 1, 5000})
    ->Args({16, 5, 34, 2, 5000})
    ->Args({12, 4, 22, 1, 5000})
    ->Args({16, 5, 40, 0, 40000})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
