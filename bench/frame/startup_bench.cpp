// Exec to first presented frame: the game (a new player's start, its pictures cached from an earlier
// start and with an empty cache; a returning player's, cached) against a bare SDL program opening a
// window and presenting once. Also when the main scene (the intro or the star map) was loaded and
// when it was on screen, after the first frame, against the start-up's wait of half a second and
// one frame more. The display is whatever SDL finds (run under xvfb-run for a window system;
// SDL_VIDEODRIVER=dummy otherwise).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "returning_save.h"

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

// The start-up waits this long before it loads the main scene.
constexpr double kStartWait = 0.5;
constexpr double kFrame = 1.0 / 60;

struct Start {
    double firstFrame = 0;  // seconds after exec
    double loaded = 0;      // the main scene loaded, seconds after the first frame
    double onScreen = 0;    // the main scene's first frame drawn, seconds after the first frame
};

Start runGame(const std::string& data, const std::string& cache) {
    const std::vector<std::string> argv = {gameProgram(), "--seed", "1", "--quit-after", "1"};
    const bench::ChildRun run = bench::runChild(argv, {"SDL_AUDIODRIVER=dummy", "MOONSHIFT_DATA_HOME=" + data,
                                                       "MOONSHIFT_CACHE_HOME=" + cache});
    Start out;
    out.firstFrame = bench::secondsUntil(run, "video: first frame presented");
    const double loaded = bench::secondsUntil(run, "start: main scene loaded");
    const double shown = bench::secondsUntil(run, "start: main scene on screen");
    if (run.exitCode != 0 || out.firstFrame < 0 || loaded < 0 || shown < 0)
        throw std::runtime_error("no first frame or no main scene from " + argv[0]);
    out.loaded = loaded - out.firstFrame;
    out.onScreen = shown - out.firstFrame;
    return out;
}

double bare() {
    const bench::ChildRun run = bench::runChild({MOONSHIFT_BARE_LOOP, "0", "0", MOONSHIFT_FONT}, {});
    const double at = bench::secondsUntil(run, "video: first frame presented");
    if (run.exitCode != 0 || at < 0) throw std::runtime_error("no first frame from the bare loop");
    return at;
}

enum class Player { New, Returning };

void startup(benchmark::State& state, bool warm, Player player) {
    const std::string cache = scratch("cache");
    const std::string data = scratch(player == Player::New ? "data-new" : "data-returning");
    if (player == Player::Returning) writeReturningSave(data);
    if (warm) runGame(data, cache);
    double gameTotal = 0, bareTotal = 0, loadedTotal = 0, shownTotal = 0, latestShown = 0;
    for (auto _ : state) {
        if (!warm) {
            std::filesystem::remove_all(cache);
            std::filesystem::create_directories(cache);
        }
        // A new player's save stays empty: the game writes nothing before the intro's end.
        const Start g = runGame(data, cache);
        const double b = bare();
        gameTotal += g.firstFrame;
        bareTotal += b;
        loadedTotal += g.loaded;
        shownTotal += g.onScreen;
        latestShown = std::max(latestShown, g.onScreen);
        state.SetIterationTime(g.firstFrame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
    state.counters["loaded_ms"] = loadedTotal / n * 1e3;
    state.counters["shown_ms"] = shownTotal / n * 1e3;
    // The main scene on screen against the start-up's wait plus one frame (at most 1 meets it).
    state.counters["shown_of_due"] = latestShown / (kStartWait + kFrame);
}

void BM_StartCached(benchmark::State& state) { startup(state, true, Player::New); }
void BM_StartEmptyCache(benchmark::State& state) { startup(state, false, Player::New); }
void BM_StartReturningCached(benchmark::State& state) { startup(state, true, Player::Returning); }

}  // namespace

BENCHMARK(BM_StartCached)->UseManualTime()->Iterations(3)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartEmptyCache)->UseManualTime()->Iterations(3)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartReturningCached)->UseManualTime()->Iterations(3)->Repetitions(7)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
