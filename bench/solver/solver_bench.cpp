// Solver time against the string-set yardstick on boards of 10^3 to several 10^6 positions, with the
// memory the solver's own tables hold at their peak per position kept.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "bench_boards.h"
#include "board/rules/solve.h"
#include "yardstick.h"

namespace {

struct Prepared {
    bench::BenchBoard board;
    std::vector<std::int32_t> start;
    bench::YardstickResult yardstick;  // the yardstick's answer from the start
    double yardstickSeconds = 0;       // one timed run of it
};

// Boards 0 to 5 start as far as any position from the solved one, so the search keeps nearly every
// arrangement (the solver then works on a bitset of arrangement numbers). Board 6 has five colours:
// far more arrangements than the search keeps, so it stays on the hash table.
Prepared prepare(int size) {
    Prepared p;
    switch (size) {
        case 0: p.board = bench::gridBoard(2, 4, {3, 2, 2}, false); break;         // 1680 arrangements
        case 1: p.board = bench::gridBoard(2, 5, {3, 3, 3}, false); break;         // 16800
        case 2: p.board = bench::gridBoard(3, 4, {4, 4, 3}, false); break;         // 138600
        case 3: p.board = bench::gridBoard(3, 4, {4, 4, 3}, true); break;          // the same, first row blue only
        case 4: p.board = bench::gridBoard(2, 7, {5, 4, 4}, false); break;         // 1261260
        case 5: p.board = bench::gridBoard(3, 5, {5, 5, 4}, false); break;         // 3783780
        default: p.board = bench::gridBoard(2, 7, {3, 3, 3, 2, 2}, false); break;  // 100900800
    }
    if (size <= 5) {
        // On two-way boards the last position of a full search from the solved one is among the farthest.
        const bench::YardstickResult all =
            bench::yardstickSearch(p.board.board, bench::asText(bench::solvedColors(p.board.board)), false);
        for (char c : all.last) p.start.push_back(static_cast<std::int32_t>(c));
    } else {
        p.start = bench::walkedStart(p.board.board, 80, 1);
    }
    const auto begin = std::chrono::steady_clock::now();
    p.yardstick = bench::yardstickSearch(p.board.board, bench::asText(p.start));
    p.yardstickSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The yardstick frees millions of small nodes; the allocator tidies them up at its next larger
    // request. Make that request here, outside anything timed.
    std::vector<char> settle(1 << 16);
    benchmark::DoNotOptimize(settle.data());
    return p;
}

const Prepared& prepared(int size) {
    static std::map<int, Prepared> cache;
    auto found = cache.find(size);
    if (found == cache.end()) found = cache.emplace(size, prepare(size)).first;
    return found->second;
}

void BM_Solver(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<int>(state.range(0)));
    board::SolveResult result;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        result = board::solve(p.board.board, p.start);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(result.minMoves);
    }
    if (result.minMoves != p.yardstick.moves || result.statesKept != p.yardstick.states) {
        state.SkipWithError("the solver and the yardstick disagree");
        return;
    }
    state.SetLabel(p.board.name);
    state.counters["positions"] = static_cast<double>(result.statesKept);
    state.counters["moves"] = result.minMoves;
    state.counters["bytes_per_position"] =
        static_cast<double>(result.peakBytes) / static_cast<double>(result.statesKept);
    state.counters["times_faster"] = p.yardstickSeconds / (seconds / static_cast<double>(state.iterations()));
}

void BM_Yardstick(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<int>(state.range(0)));
    const std::string start = bench::asText(p.start);
    bench::YardstickResult result;
    for (auto _ : state) {
        result = bench::yardstickSearch(p.board.board, start);
        benchmark::DoNotOptimize(result.moves);
    }
    state.SetLabel(p.board.name);
    state.counters["positions"] = static_cast<double>(result.states);
    state.counters["moves"] = result.moves;
}

}  // namespace

// The solver first: the yardstick's freed nodes would otherwise slow the solver's first allocations.
BENCHMARK(BM_Solver)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
