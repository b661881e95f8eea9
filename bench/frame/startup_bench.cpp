// Exec to first presented frame: the game (the star map, its pictures cached from an earlier start,
// and with an empty cache) against a bare SDL program opening a window and presenting once. The
// display is whatever SDL finds (run under xvfb-run for a window system; SDL_VIDEODRIVER=dummy
// otherwise).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "child_process.h"

#include <cstdlib>

namespace {

// MOONSHIFT_BENCH_GAME measures another build of the game (an older one, say) against the same yardstick.
std::string gameProgram() {
    const char* other = std::getenv("MOONSHIFT_BENCH_GAME");
    return other && *other ? other : MOONSHIFT_GAME;
}

std::string scratch(const std::string& name) {
    const auto path =
        std::filesystem::temp_directory_path() / ("moonshift-startup-bench-" + std::to_string(getpid())) / name;
    std::filesystem::create_directories(path);
    return path.string();
}

double untilFirstFrame(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    const bench::ChildRun run = bench::runChild(argv, env);
    const double at = bench::secondsUntil(run, "video: first frame presented");
    if (run.exitCode != 0 || at < 0) throw std::runtime_error("no first frame from " + argv[0]);
    return at;
}

double game(const std::string& cache) {
    return untilFirstFrame({gameProgram(), "--seed", "1", "--quit-after", "0"},
                           {"SDL_AUDIODRIVER=dummy", "MOONSHIFT_DATA_HOME=" + scratch("data"),
                            "MOONSHIFT_CACHE_HOME=" + cache});
}

double bare() { return untilFirstFrame({MOONSHIFT_BARE_LOOP, "0", "0", MOONSHIFT_FONT}, {}); }

void startup(benchmark::State& state, bool warm) {
    const std::string cache = scratch("cache");
    if (warm) game(cache);
    double gameTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        if (!warm) {
            std::filesystem::remove_all(cache);
            std::filesystem::create_directories(cache);
        }
        const double g = game(cache), b = bare();
        gameTotal += g;
        bareTotal += b;
        state.SetIterationTime(g);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
}

void BM_StartCached(benchmark::State& state) { startup(state, true); }
void BM_StartEmptyCache(benchmark::State& state) { startup(state, false); }

}  // namespace

BENCHMARK(BM_StartCached)->UseManualTime()->Iterations(3)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartEmptyCache)->UseManualTime()->Iterations(3)->Repetitions(7)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
