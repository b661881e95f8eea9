// Reading a level file takes time in proportion to its size, even for files far past the spot limit.
#include <benchmark/benchmark.h>

#include <string>

#include "board/rules/level_loader.h"

namespace {

// A ring of `count` spots; past 168 the loader refuses it, after reading all of it.
std::string ringLevel(int count) {
    std::string text = R"({"normalLineColor": "Blue", "bases": [)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += R"({"id": "b)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 9 - 4) + ", " +
                std::to_string(i / 9 % 10 - 5) + R"(], "color": ")" + (i == 0 ? "NONE" : "Blue") +
                R"(", "connectionsToBases": ["b)" + std::to_string((i + 1) % count) + R"("]})";
    }
    return text + "]}";
}

void readRing(benchmark::State& state) {
    const std::string text = ringLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        board::LevelReadResult result = board::readLevel(text, "ring.json");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(readRing)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
