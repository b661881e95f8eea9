// CPU per second of real time on screens where little or nothing moves, as the game runs (changed
// parts drawn again, still frames left on the screen, sleeping while nothing is due), against the
// bare loop drawing as many 64 px quads and one text at 60 Hz through the same renderer. The game
// is measured from 7 s to 10 s (the star map's glide and a level's drop-in are over by then), the
// bare loop over the same three seconds. Runs on real time, so it needs a display (xvfb-run).
// `software` is the game's own choice where the only OpenGL draws on the CPU (Mesa's llvmpipe);
// `opengl` the accelerated path, asked for by name.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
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

constexpr double kFrom = 7, kTo = 10;  // seconds of real time
constexpr int kHz = 60;

std::filesystem::path scratch() {
    static const auto base =
        std::filesystem::temp_directory_path() / ("moonshift-idle-bench-" + std::to_string(getpid()));
    return base;
}

// A returning player: the intro was seen, so the game opens on the star map.
void writeSave(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    const std::string path = (folder / "settings.sqlite").string();
    const char* sql =
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT OR REPLACE INTO settings (key, value) VALUES ('FirstTimeTutorial', 1);";
    const bool done =
        sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!done) throw std::runtime_error("cannot write the save " + path);
}

const std::vector<std::string>& environment() {
    static const std::vector<std::string> env = [] {
        writeSave(scratch() / "data");
        std::filesystem::create_directories(scratch() / "cache");
        return std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "MOONSHIFT_DATA_HOME=" + (scratch() / "data").string(),
                                        "MOONSHIFT_CACHE_HOME=" + (scratch() / "cache").string()};
    }();
    return env;
}

struct Run {
    double cpu = 0;
    int items = 0;
};

Run game(const std::vector<std::string>& screen, const std::string& renderer, double seconds) {
    std::vector<std::string> argv = {gameProgram(), "--seed", "1", "--quit-after", std::to_string(seconds)};
    argv.insert(argv.end(), screen.begin(), screen.end());
    if (renderer != "software") argv.insert(argv.end(), {"--renderer", renderer});
    const bench::ChildRun run = bench::runChild(argv, environment());
    if (run.exitCode != 0) throw std::runtime_error("the game failed");
    Run out{run.cpuSeconds, 0};
    for (const std::string& line : run.lines) {
        long long frames = 0;
        std::sscanf(line.c_str(), "video: %lld frames presented, %d draw items", &frames, &out.items);
    }
    return out;
}

double bare(int quads, const std::string& renderer, double seconds) {
    const bench::ChildRun run =
        bench::runChild({MOONSHIFT_BARE_LOOP, std::to_string(quads), std::to_string(static_cast<int>(seconds * kHz)),
                         MOONSHIFT_FONT, "540x960", std::to_string(kHz), renderer},
                        environment());
    if (run.exitCode != 0) throw std::runtime_error("the bare loop failed");
    return run.cpuSeconds;
}

void idleCost(benchmark::State& state, const std::vector<std::string>& screen, const std::string& renderer) {
    game(screen, renderer, 1);  // fills the picture cache, so every measured run starts alike
    double gameTotal = 0, bareTotal = 0;
    int items = 0;
    for (auto _ : state) {
        const Run from = game(screen, renderer, kFrom), to = game(screen, renderer, kTo);
        items = to.items;
        const double perGame = (to.cpu - from.cpu) / (kTo - kFrom);
        const double perBare = (bare(items, renderer, kTo - kFrom + 1) - bare(items, renderer, 1)) / (kTo - kFrom);
        gameTotal += perGame;
        bareTotal += perBare;
        state.SetIterationTime(perGame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_s"] = gameTotal / n * 1e3;
    state.counters["bare_ms_per_s"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
    state.counters["items"] = items;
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

}  // namespace

BENCHMARK(BM_StillScreen)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarMapIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarMapIdleOpenGL)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelIdleOpenGL)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
