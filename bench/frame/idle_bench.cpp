// CPU per second of real time on screens where little or nothing moves, as the game runs (changed
// parts drawn again, still frames left on the screen, sleeping while nothing is due), against the
// bare loop drawing as many 64 px quads and one text at 60 Hz through the same renderer. The game
// is measured from 7 s to 13 s of one run (the star map's glide and a level's drop-in are over by
// then), the bare loop over six seconds of its own run, each read from /proc while it runs, so
// neither start-up nor ending counts. Also the resident memory of the game on the star map against
// its goal. Runs on real time, so it needs a display (xvfb-run).
// `software` is the game's own choice where the only OpenGL draws on the CPU (Mesa's llvmpipe);
// `opengl` the accelerated path, asked for by name.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "returning_save.h"

namespace {

std::string gameProgram() {
    const char* other = std::getenv("MOONSHIFT_BENCH_GAME");
    return other && *other ? other : MOONSHIFT_GAME;
}

// Seconds of real time. The system counts CPU time in ticks of 10 ms: six seconds keep that to
// under 2 ms a second.
constexpr double kFrom = 7, kTo = 13;
constexpr int kHz = 60;

std::filesystem::path scratch() {
    static const auto base =
        std::filesystem::temp_directory_path() / ("moonshift-idle-bench-" + std::to_string(getpid()));
    return base;
}

const std::vector<std::string>& environment() {
    static const std::vector<std::string> env = [] {
        writeReturningSave(scratch() / "data");
        std::filesystem::create_directories(scratch() / "cache");
        return std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "MOONSHIFT_DATA_HOME=" + (scratch() / "data").string(),
                                        "MOONSHIFT_CACHE_HOME=" + (scratch() / "cache").string()};
    }();
    return env;
}

struct Run {
    double cpu = 0;          // CPU seconds a second of real time over the stretch measured
    double residentMiB = 0;  // at its end
    int items = 0;
};

// The CPU a second between the first two samples, and the memory at the last.
Run measured(const bench::ChildRun& run, double seconds) {
    if (run.samples.size() < 2 || run.samples[0].cpuSeconds < 0 || run.samples[1].cpuSeconds < 0)
        throw std::runtime_error("the program ended before its stretch was measured");
    return {(run.samples[1].cpuSeconds - run.samples[0].cpuSeconds) / seconds, run.samples.back().residentMiB, 0};
}

Run game(const std::vector<std::string>& screen, const std::string& renderer, double from, double to) {
    std::vector<std::string> argv = {gameProgram(), "--seed", "1", "--quit-after", std::to_string(to + 0.5)};
    argv.insert(argv.end(), screen.begin(), screen.end());
    if (renderer != "software") argv.insert(argv.end(), {"--renderer", renderer});
    const bench::ChildRun run = bench::runChild(argv, environment(), {from, to});
    if (run.exitCode != 0) throw std::runtime_error("the game failed");
    Run out = measured(run, to - from);
    for (const std::string& line : run.lines) {
        long long frames = 0;
        std::sscanf(line.c_str(), "video: %lld frames presented, %d draw items", &frames, &out.items);
    }
    return out;
}

// The bare loop's stretch begins a second in, once its window and textures are made.
constexpr double kBareFrom = 1;

Run bare(int quads, const std::string& renderer) {
    const double seconds = kTo - kFrom;
    const bench::ChildRun run = bench::runChild({MOONSHIFT_BARE_LOOP, std::to_string(quads),
                                                 std::to_string(static_cast<int>((kBareFrom + seconds + 0.5) * kHz)),
                                                 MOONSHIFT_FONT, "540x960", std::to_string(kHz), renderer},
                                                environment(), {kBareFrom, kBareFrom + seconds});
    if (run.exitCode != 0) throw std::runtime_error("the bare loop failed");
    return measured(run, seconds);
}

void idleCost(benchmark::State& state, const std::vector<std::string>& screen, const std::string& renderer) {
    game(screen, renderer, 0.5, 1);  // fills the picture cache, so every measured run starts alike
    double gameTotal = 0, bareTotal = 0;
    int items = 0;
    for (auto _ : state) {
        const Run g = game(screen, renderer, kFrom, kTo);
        items = g.items;
        const Run b = bare(items, renderer);
        gameTotal += g.cpu;
        bareTotal += b.cpu;
        state.SetIterationTime(g.cpu);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_s"] = gameTotal / n * 1e3;
    state.counters["bare_ms_per_s"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
    state.counters["items"] = items;
}

// The goal for the star map's resident memory at 540x960 on the software path: 45 MB.
constexpr double kResidentGoalMiB = 45e6 / (1024.0 * 1024.0);

// Resident memory 8 s in, on the idle star map, against the goal and beside the bare loop's.
void residentOnStarMap(benchmark::State& state, const std::string& renderer) {
    double gameTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        const Run g = game({}, renderer, kFrom, kFrom + 1);
        const Run b = bare(g.items, renderer);
        gameTotal += g.residentMiB;
        bareTotal += b.residentMiB;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["resident_mib"] = gameTotal / n;
    state.counters["bare_mib"] = bareTotal / n;
    state.counters["of_goal"] = gameTotal / n / kResidentGoalMiB;
}

const std::vector<std::string> kGallery = {"--gallery"};
const std::vector<std::string> kStarMap = {};
const std::vector<std::string> kLevel = {"--level", std::string(MOONSHIFT_DATA) + "/levels/02-twins.json"};

// Nothing moves once the page is drawn.
void BM_StillScreen(benchmark::State& state) { idleCost(state, kGallery, "software"); }
// Only the arrow at the last planet played moves.
void BM_StarMapIdle(benchmark::State& state) { idleCost(state, kStarMap, "software"); }
void BM_StarMapIdleOpenGL(benchmark::State& state) { idleCost(state, kStarMap, "opengl"); }
// Small stars twinkle, happy robots bob.
void BM_LevelIdle(benchmark::State& state) { idleCost(state, kLevel, "software"); }
void BM_LevelIdleOpenGL(benchmark::State& state) { idleCost(state, kLevel, "opengl"); }
void BM_StarMapResident(benchmark::State& state) { residentOnStarMap(state, "software"); }

}  // namespace

BENCHMARK(BM_StillScreen)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarMapIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarMapIdleOpenGL)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelIdleOpenGL)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
// Its time is that of the runs; the figure is in the counters.
BENCHMARK(BM_StarMapResident)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
