// Solver time against the string-set yardstick, side by side in one binary: within this process on
// boards of 10^3 to tens of millions of positions; in processes of their own, start to exit, on the
// two five-colour boards; and the solver alone up to 70 million positions on a board it can only
// hash. Memory per position is the peak of the solver's own tables.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_boards.h"
#include "board/rules/board_generator.h"
#include "board/rules/placement.h"
#include "board/rules/solve.h"
#include "board_kinds.h"
#include "engine/platform/log.h"
#include "game/background_solver.h"
#include "search_process.h"
#include "yardstick.h"

#include <unistd.h>

namespace {

constexpr int kMillionBoard = 6;
constexpr int kTensOfMillionsBoard = 7;

struct BoardAndStart {
    bench::BenchBoard board;
    std::vector<std::int32_t> start;
};

// Boards 0 to 5 start as far as any position from the solved one, so the search keeps nearly every
// arrangement. Boards 6 and 7 have five colours: far more arrangements than the search keeps.
BoardAndStart boardAndStart(int size) {
    BoardAndStart out;
    switch (size) {
        case 0: out.board = bench::gridBoard(2, 4, {3, 2, 2}, false); break;  // 1680 arrangements
        case 1: out.board = bench::gridBoard(2, 5, {3, 3, 3}, false); break;  // 16800
        case 2: out.board = bench::gridBoard(3, 4, {4, 4, 3}, false); break;  // 138600
        case 3: out.board = bench::gridBoard(3, 4, {4, 4, 3}, true); break;   // the same, first row blue only
        case 4: out.board = bench::gridBoard(2, 7, {5, 4, 4}, false); break;  // 1261260
        case 5: out.board = bench::gridBoard(3, 5, {5, 5, 4}, false); break;  // 3783780
        default:
            out.board = bench::fiveColourBoard();
            out.start = bench::fiveColourStart(size == kTensOfMillionsBoard);
            return out;
    }
    // On two-way boards the last position of a full search from the solved one is among the farthest.
    const bench::YardstickResult all =
        bench::yardstickSearch(out.board.board, bench::asText(bench::solvedColors(out.board.board)), false);
    for (char c : all.last) out.start.push_back(static_cast<std::int32_t>(c));
    return out;
}

struct Prepared {
    BoardAndStart setup;
    bench::YardstickResult yardstick;  // the yardstick's answer from the start
    double yardstickSeconds = 0;       // one timed run of it
};

Prepared prepare(int size) {
    Prepared p;
    p.setup = boardAndStart(size);
    const auto begin = std::chrono::steady_clock::now();
    p.yardstick = bench::yardstickSearch(p.setup.board.board, bench::asText(p.setup.start));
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_Solver(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<int>(state.range(0)));
    board::SolveResult result;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        result = board::solve(p.setup.board.board, p.setup.start, board::SolveOptions{board::kMaxStateLimit, false});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(result.minMoves);
    }
    if (result.minMoves != p.yardstick.moves || result.statesKept != p.yardstick.states) {
        state.SkipWithError("the solver and the yardstick disagree");
        return;
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.SetLabel(p.setup.board.name);
    state.counters["positions"] = static_cast<double>(result.statesKept);
    state.counters["moves"] = result.minMoves;
    state.counters["ns_per_position"] = perRun * 1e9 / static_cast<double>(result.statesKept);
    state.counters["bytes_per_position"] =
        static_cast<double>(result.peakBytes) / static_cast<double>(result.statesKept);
    state.counters["times_faster"] = p.yardstickSeconds / perRun;
}

void BM_Yardstick(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<int>(state.range(0)));
    const std::string start = bench::asText(p.setup.start);
    bench::YardstickResult result;
    for (auto _ : state) {
        result = bench::yardstickSearch(p.setup.board.board, start);
        benchmark::DoNotOptimize(result.moves);
    }
    state.SetLabel(p.setup.board.name);
    state.counters["positions"] = static_cast<double>(result.states);
    state.counters["moves"] = result.moves;
}

std::string selfPath() {
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Each iteration runs the solver's process and then the yardstick's; the figures are medians.
void BM_WholeProcess(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const BoardAndStart setup = boardAndStart(size);
    const std::size_t positions =
        board::solve(setup.board.board, setup.start, board::SolveOptions{board::kMaxStateLimit, false}).statesKept;
    const std::string self = selfPath();
    const std::string which = std::to_string(size);
    std::vector<double> solver, yardstick, ratio;
    for (auto _ : state) {
        solver.push_back(bench::timeProcess(self, {"--search", "solver", which}));
        yardstick.push_back(bench::timeProcess(self, {"--search", "yardstick", which}));
        ratio.push_back(yardstick.back() / solver.back());
    }
    state.SetLabel(setup.board.name);
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["solver_ms"] = median(solver) * 1e3;
    state.counters["yardstick_ms"] = median(yardstick) * 1e3;
    state.counters["ns_per_position"] = median(solver) * 1e9 / static_cast<double>(positions);
    state.counters["times_faster"] = median(ratio);
}

// The solver alone on a board it can only hash, stopped at a state limit of range(0) million.
void BM_SolverAtLimit(benchmark::State& state) {
    const bench::BenchBoard board = bench::sevenColourBoard();
    const std::vector<std::int32_t> start = bench::sevenColourStart();
    const board::SolveOptions options{static_cast<std::size_t>(state.range(0)) * 1'000'000, false};
    board::SolveResult result;
    double seconds = 0;
    for (auto _ : state) {
        engine::LogCapture quiet;
        const auto begin = std::chrono::steady_clock::now();
        result = board::solve(board.board, start, options);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    if (result.status != board::SolveStatus::limit) {
        state.SkipWithError("the search ended before the limit");
        return;
    }
    state.SetLabel(board.name);
    state.counters["positions"] = static_cast<double>(result.statesKept);
    state.counters["ns_per_position"] =
        seconds / static_cast<double>(state.iterations()) * 1e9 / static_cast<double>(result.statesKept);
    state.counters["bytes_per_position"] =
        static_cast<double>(result.peakBytes) / static_cast<double>(result.statesKept);
}

// The solver as often as the library likes against one run of the yardstick, side by side in this
// process, on one board and start.
void versusYardstick(benchmark::State& state, const std::string& name, const board::Board& board,
                     const std::vector<std::int32_t>& start) {
    const auto begin = std::chrono::steady_clock::now();
    const bench::YardstickResult yardstick = bench::yardstickSearch(board, bench::asText(start));
    const double yardstickSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::vector<char> settle(1 << 16);  // as in prepare()
    benchmark::DoNotOptimize(settle.data());
    board::SolveResult result;
    double seconds = 0;
    for (auto _ : state) {
        const auto at = std::chrono::steady_clock::now();
        result = board::solve(board, start, board::SolveOptions{board::kMaxStateLimit, false});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - at).count();
        benchmark::DoNotOptimize(result.minMoves);
    }
    if (result.minMoves != yardstick.moves || result.statesKept != yardstick.states) {
        state.SkipWithError("the solver and the yardstick disagree");
        return;
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.SetLabel(name);
    state.counters["positions"] = static_cast<double>(result.statesKept);
    state.counters["moves"] = result.minMoves;
    state.counters["ns_per_position"] = perRun * 1e9 / static_cast<double>(result.statesKept);
    state.counters["times_faster"] = yardstickSeconds / perRun;
}

// One row of the table of board kinds.
void BM_BoardKind(benchmark::State& state, const bench::BoardKind& kind) {
    const bench::KindBoard made = bench::makeKindBoard(kind);
    versusYardstick(state, made.name, made.board, made.start);
}

// A board of about a million positions with a 25-move solution.
void BM_MillionBoard(benchmark::State& state, const bench::MillionBoard& wanted) {
    const bench::KindBoard made = bench::makeMillionBoard(wanted);
    const board::SolveResult check = board::solve(made.board, made.start, {board::kMaxStateLimit, false});
    if (check.minMoves != 25 || check.statesKept < 900'000 || check.statesKept > 1'100'000) {
        state.SkipWithError("the board is no longer one of 25 moves and about a million positions");
        return;
    }
    versusYardstick(state, made.name, made.board, made.start);
}

// A board as the game's generator makes it for a seed and target: its layout, lines and a start
// whose shortest solution takes exactly the moves asked for.
struct GeneratedCase {
    std::uint64_t seed;
    board::BoardTarget target;
};

void BM_GeneratedBoard(benchmark::State& state, const GeneratedCase& wanted) {
    const board::GenerationResult made = board::generateBoard(wanted.seed, wanted.target);
    if (!made.ok()) {
        state.SkipWithError(("no board: " + made.failure).c_str());
        return;
    }
    const board::GeneratedBoard& b = *made.board;
    versusYardstick(state, "seed " + std::to_string(wanted.seed) + ": " + board::describeTarget(wanted.target), b.board,
                    board::colorsOnSpots(b.board, b.start));
}

// 12 spots, 5 colours and 25 moves in each kind of line, on the seeds among the first 120 whose
// search keeps the most positions; and the largest boards the generator makes.
std::vector<GeneratedCase> generatedCases() {
    return {{3, {12, 5, 25, false, false}}, {3, {12, 5, 25, true, false}},  {26, {12, 5, 25, false, true}},
            {20, {12, 5, 25, true, true}},  {1, {16, 6, 30, false, false}}, {1, {16, 6, 30, true, true}}};
}

// One search and nothing else, for BM_WholeProcess: `--search solver|yardstick BOARD`.
int searchOnce(const std::string& which, int size) {
    const BoardAndStart setup = boardAndStart(size);
    if (which == "solver") {
        const board::SolveResult result =
            board::solve(setup.board.board, setup.start, board::SolveOptions{board::kMaxStateLimit, false});
        return result.status == board::SolveStatus::solved ? 0 : 1;
    }
    const bench::YardstickResult result = bench::yardstickSearch(setup.board.board, bench::asText(setup.start));
    return result.moves >= 0 ? 0 : 1;
}

}  // namespace

// The solver first: the yardstick's freed nodes would otherwise slow the solver's first allocations.
// The game's searches in the browser's way: one frame's slice after another of a search on the
// largest board at the game's default state limit, each frame timed on its own. The slowest frame is
// what a player could notice; a frame has 16.7 ms, and the game must never stop for 50 ms.
void BM_SearchSlice(benchmark::State& state) {
    const bench::BenchBoard board = bench::largestBoard();
    const std::vector<std::int32_t> start = bench::largestStart();
    std::vector<double> frames;
    std::size_t positions = 0;
    for (auto _ : state) {
        game::BackgroundSolver solver(game::BackgroundSolver::Mode::frameSlices);
        bool answered = false;
        solver.search(board.board, start, {board::kDefaultStateLimit, false}, [&](const game::SearchAnswer& a) {
            answered = true;
            positions = a.result.statesKept;
        });
        while (!answered) {
            const auto begin = std::chrono::steady_clock::now();
            solver.frame();
            frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
    };
    state.SetLabel(board.name + ", slices of " + std::to_string(game::BackgroundSolver::kSlicePositions));
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = at(0.5) * 1e3;
    state.counters["p95_frame_ms"] = at(0.95) * 1e3;
    state.counters["slowest_frame_ms"] = sorted.back() * 1e3;
}

BENCHMARK(BM_Solver)->DenseRange(0, kTensOfMillionsBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick)->DenseRange(0, kMillionBoard)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Yardstick)->Arg(kTensOfMillionsBoard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeProcess)->Arg(kMillionBoard)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_WholeProcess)->Arg(kTensOfMillionsBoard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SearchSlice)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolverAtLimit)->Arg(1)->Arg(10)->Arg(70)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--search") == 0) return searchOnce(argv[2], std::atoi(argv[3]));
    for (const bench::BoardKind& kind : bench::boardKinds())
        benchmark::RegisterBenchmark("BM_BoardKind", BM_BoardKind, kind)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    for (const bench::MillionBoard& wanted : bench::millionBoards())
        benchmark::RegisterBenchmark("BM_MillionBoard", BM_MillionBoard, wanted)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    for (const GeneratedCase& wanted : generatedCases())
        benchmark::RegisterBenchmark("BM_GeneratedBoard", BM_GeneratedBoard, wanted)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
