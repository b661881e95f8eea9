// The frame a level is built in, on the frame thread: its spots, robots, lines and decorations made
// from the level file, the session started and the search for its fewest moves handed to the worker.
// For the largest level a file may hold (168 spots) this is the one long frame of a level's start; the
// game must never stop for 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "board/rules/level_loader.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "scene/game_components.h"

namespace {

// rows x columns spots joined to their neighbours both ways, seven colours in bands, shuffled.
std::string gridLevel(int rows, int columns) {
    const char* colours[] = {"Blue", "Red", "Green", "Orange", "White", "Black", "Violet"};
    const int n = rows * columns;
    nlohmann::json spots = nlohmann::json::array();
    for (int k = 0; k < n; ++k) {
        const int r = k / columns, c = k % columns;
        nlohmann::json links = nlohmann::json::array();
        for (const int there : {c + 1 < columns ? k + 1 : -1, c > 0 ? k - 1 : -1, r + 1 < rows ? k + columns : -1,
                                r > 0 ? k - columns : -1})
            if (there >= 0) links.push_back("s" + std::to_string(there));
        spots.push_back({{"id", "s" + std::to_string(k)},
                         {"position", {-4.55 + 0.7 * c, -4.1 + 0.75 * r}},
                         {"color", k == 0 ? "NONE" : colours[(k - 1) * 7 / (n - 1)]},
                         {"connectionsToBases", links}});
    }
    return nlohmann::json{{"normalLineColor", "White"}, {"bases", spots}}.dump();
}

void BM_BuildLevel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0)), columns = static_cast<int>(state.range(1));
    const board::LevelData data = board::loadLevel(gridLevel(rows, columns), "grid.json");
    double slowest = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::LogCapture quiet;
        engine::HeadlessHarness h(MOONSHIFT_DATA_DIR);
        registerGameComponents(h.registry);
        h.templates->loadScene("scenes/level-play.json", *h.scene);
        h.frames(1);
        const engine::TemplateRef made = moonshift::makeLevelTemplate(*h.templates, data, "scenes/board.json#base",
                                                                      h.scene->service<moonshift::Palette>());
        moonshift::ScreenFlow& flow = *h.scene->service<moonshift::ScreenFlow>();
        moonshift::LevelParameters parameters;
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        moonshift::Level& level = moonshift::instantiateLevel(*h.scene, made, {}, 0);
        level.setHost(flow);
        level.setValues(parameters);
        level.buildLevel();
        h.frames(1);  // the frame the level first shows in
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        slowest = std::max(slowest, seconds);
        total += seconds;
        state.PauseTiming();
        moonshift::gameOf(*h.scene).leaveLevel();  // the search stops; the harness goes
        state.ResumeTiming();
    }
    state.counters["spots"] = rows * columns;
    state.counters["mean_ms"] = total * 1e3 / static_cast<double>(state.iterations());
    state.counters["slowest_ms"] = slowest * 1e3;
}

}  // namespace

BENCHMARK(BM_BuildLevel)->Args({3, 4})->Args({12, 14})->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
