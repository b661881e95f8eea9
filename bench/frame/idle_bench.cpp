// CPU per second of real time on screens where little or nothing moves: the game as it runs,
// leaving still frames on the screen and sleeping while nothing is due, against the same build with
// --every-frame, which draws and presents every frame at the display's rate as the game did before
// (or against another build, run as it is, named by MOONSHIFT_BENCH_BEFORE). Runs on real time, so
// it needs a display that paces frames (run it under xvfb-run).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

std::string gameProgram() {
    const char* other = std::getenv("MOONSHIFT_BENCH_GAME");
    return other && *other ? other : MOONSHIFT_GAME;
}

constexpr double kShort = 1, kLong = 4;  // seconds of real time

const std::vector<std::string>& environment() {
    static const std::vector<std::string> env = [] {
        const auto base = std::filesystem::temp_directory_path() / ("moonshift-idle-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(base / "data");
        std::filesystem::create_directories(base / "cache");
        return std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "MOONSHIFT_DATA_HOME=" + (base / "data").string(),
                                        "MOONSHIFT_CACHE_HOME=" + (base / "cache").string()};
    }();
    return env;
}

// The yardstick: the same build drawing every frame, or the build named by MOONSHIFT_BENCH_BEFORE.
double cpu(const std::vector<std::string>& screen, bool yardstick, double seconds) {
    const char* before = std::getenv("MOONSHIFT_BENCH_BEFORE");
    const bool other = yardstick && before && *before;
    std::vector<std::string> argv = {other ? before : gameProgram(), "--seed", "1", "--quit-after",
                                     std::to_string(seconds)};
    argv.insert(argv.end(), screen.begin(), screen.end());
    if (yardstick && !other) argv.push_back("--every-frame");
    const bench::ChildRun run = bench::runChild(argv, environment());
    if (run.exitCode != 0) throw std::runtime_error("the game failed");
    return run.cpuSeconds;
}

// CPU seconds per second, without start and end: the difference of a long and a short run.
double perSecond(const std::vector<std::string>& screen, bool yardstick) {
    return (cpu(screen, yardstick, kLong) - cpu(screen, yardstick, kShort)) / (kLong - kShort);
}

void idleCost(benchmark::State& state, const std::vector<std::string>& screen) {
    cpu(screen, false, kShort);  // fills the picture cache, so every measured run starts alike
    double nowTotal = 0, yardstickTotal = 0;
    for (auto _ : state) {
        const double now = perSecond(screen, false), yardstick = perSecond(screen, true);
        nowTotal += now;
        yardstickTotal += yardstick;
        state.SetIterationTime(now);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_s"] = nowTotal / n * 1e3;
    state.counters["before_ms_per_s"] = yardstickTotal / n * 1e3;
    state.counters["ratio"] = yardstickTotal > 0 ? nowTotal / yardstickTotal : 0;
}

// Nothing moves once the page is drawn.
void BM_StillScreen(benchmark::State& state) { idleCost(state, {"--gallery"}); }
// Only the arrow at the last planet played moves.
void BM_StarMapIdle(benchmark::State& state) { idleCost(state, {}); }
// Small stars twinkle, happy robots bob.
void BM_LevelIdle(benchmark::State& state) {
    idleCost(state, {"--level", std::string(MOONSHIFT_DATA) + "/levels/02-twins.json"});
}

}  // namespace

BENCHMARK(BM_StillScreen)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarMapIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
