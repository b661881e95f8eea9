// Frame cost of the game (the idle star map, a level, a level whose robots move, a drag on the star
// map) on SDL's dummy video
// driver with the software renderer, against a bare SDL loop drawing as many 64 px quads and one
// text. Both run as child processes for a short and a long stretch of fixed 1/60 s frames; the
// difference of their CPU times over the difference of frames is the cost of a frame without start
// and end. This build draws every frame here (--every-frame), so the figure is what a drawn frame
// costs; another build (MOONSHIFT_BENCH_GAME, an older one that has no such option) runs as it is.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "child_process.h"

namespace {

// MOONSHIFT_BENCH_GAME measures another build of the game (an older one, say) against the same yardstick.
const char* otherGame() {
    const char* other = std::getenv("MOONSHIFT_BENCH_GAME");
    return other && *other ? other : nullptr;
}

constexpr int kShort = 60, kLong = 360;  // frames
// The star map takes the finger once the camera has glided to the last planet played (about 6 s in).
constexpr int kDragFrom = 7 * 60;
// A level's robots have dropped in by then.
constexpr int kMovesFrom = 4 * 60;
// Frames from one tap to the next: a robot's move is over well before.
constexpr int kMoveEvery = 36;

struct Folders {
    std::string data, cache, drag, moves;
    Folders() {
        const auto base =
            std::filesystem::temp_directory_path() / ("moonshift-frame-bench-" + std::to_string(getpid()));
        data = (base / "data").string();
        cache = (base / "cache").string();
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(cache);
        drag = (base / "drag.replay").string();
        writeDrag(drag);
        moves = (base / "moves.replay").string();
        writeMoves(moves);
    }

    // A finger that goes down on an empty part of the star map once it can be dragged and drags it
    // up and down, one sweep a second, until the run ends.
    static void writeDrag(const std::string& path) {
        std::ofstream out(path);
        out << "moonshift-replay 1\n";
        const char* const step = "0.0166666675";
        for (int f = 0; f < kDragFrom + kLong; ++f) {
            if (f < kDragFrom) out << step << '\n';
            else if (f == kDragFrom) out << step << " d 400 700\n";
            else out << step << " m 400 " << 700 + 150 * std::sin((f - kDragFrom) * 2 * 3.14159265 / 60) << '\n';
        }
        if (!out) throw std::runtime_error("cannot write the drag's replay " + path);
    }

    // Level 02 at 540x960: the robot at the top spot and the free spot beside it, tapped in turn, so
    // one robot moves there and back again until the run ends (the level never ends on its budget).
    static void writeMoves(const std::string& path) {
        std::ofstream out(path);
        out << "moonshift-replay 1\n";
        const char* const step = "0.0166666675";
        const int spots[2][2] = {{269, 335}, {410, 415}};
        for (int f = 0; f < kMovesFrom + kLong; ++f) {
            out << step;
            const int since = f - kMovesFrom;
            if (since >= 0 && since % kMoveEvery < 3) {
                const int* at = spots[(since / kMoveEvery) % 2];
                if (since % kMoveEvery == 0) out << " d " << at[0] << ' ' << at[1];
                if (since % kMoveEvery == 2) out << " u " << at[0] << ' ' << at[1];
            }
            out << '\n';
        }
        if (!out) throw std::runtime_error("cannot write the moves' replay " + path);
    }
};

const Folders& folders() {
    static const Folders f;
    return f;
}

const std::vector<std::string>& environment() {
    static const std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                 "MOONSHIFT_DATA_HOME=" + folders().data,
                                                 "MOONSHIFT_CACHE_HOME=" + folders().cache};
    return env;
}

struct Screen {
    std::string level;  // empty: the star map
    enum class Play { Idle, Drag, Moves } play = Play::Idle;
};

// Runs `frames` frames of the screen (after the frames a drag waits for).
bench::ChildRun game(const Screen& screen, int frames) {
    if (screen.play == Screen::Play::Drag) frames += kDragFrom;
    if (screen.play == Screen::Play::Moves) frames += kMovesFrom;
    std::vector<std::string> argv = {otherGame() ? otherGame() : MOONSHIFT_GAME,
                                     "--fixed-step",
                                     "--seed",
                                     "1",
                                     "--quit-after",
                                     std::to_string(frames / 60.0)};
    if (!otherGame()) argv.push_back("--every-frame");
    if (!screen.level.empty())
        argv.insert(argv.end(), {"--level", std::string(MOONSHIFT_DATA) + "/levels/" + screen.level});
    if (screen.play == Screen::Play::Drag) argv.insert(argv.end(), {"--replay", folders().drag});
    if (screen.play == Screen::Play::Moves) argv.insert(argv.end(), {"--replay", folders().moves});
    bench::ChildRun run = bench::runChild(argv, environment());
    if (run.exitCode != 0) throw std::runtime_error("the game failed");
    return run;
}

int drawItems(const bench::ChildRun& run) {
    for (const std::string& line : run.lines) {
        long long frames = 0;
        int items = 0;
        if (std::sscanf(line.c_str(), "video: %lld frames presented, %d draw items", &frames, &items) == 2)
            return items;
    }
    throw std::runtime_error("the game did not say how much it draws");
}

bench::ChildRun bare(int quads, int frames) {
    bench::ChildRun run =
        bench::runChild({MOONSHIFT_BARE_LOOP, std::to_string(quads), std::to_string(frames), MOONSHIFT_FONT},
                        environment());
    if (run.exitCode != 0) throw std::runtime_error("the bare loop failed");
    return run;
}

void frameCost(benchmark::State& state, const Screen& screen) {
    game(screen, kShort);  // fills the picture cache, so every measured run starts alike
    double gameTotal = 0, bareTotal = 0;
    int items = 0;
    for (auto _ : state) {
        const bench::ChildRun gameShort = game(screen, kShort), gameLong = game(screen, kLong);
        items = drawItems(gameLong);
        const bench::ChildRun bareShort = bare(items, kShort), bareLong = bare(items, kLong);
        const double perGame = (gameLong.cpuSeconds - gameShort.cpuSeconds) / (kLong - kShort);
        const double perBare = (bareLong.cpuSeconds - bareShort.cpuSeconds) / (kLong - kShort);
        gameTotal += perGame;
        bareTotal += perBare;
        state.SetIterationTime(perGame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_us"] = gameTotal / n * 1e6;
    state.counters["bare_us"] = bareTotal / n * 1e6;
    state.counters["ratio"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
    state.counters["quads"] = items;
}

void BM_StarMapIdle(benchmark::State& state) { frameCost(state, {}); }
void BM_Level(benchmark::State& state) { frameCost(state, {"02-twins.json"}); }
void BM_LevelMoves(benchmark::State& state) { frameCost(state, {"02-twins.json", Screen::Play::Moves}); }
void BM_StarMapDrag(benchmark::State& state) { frameCost(state, {"", Screen::Play::Drag}); }

}  // namespace

BENCHMARK(BM_StarMapIdle)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelMoves)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StarMapDrag)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
