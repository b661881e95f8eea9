// moonshift-soak [--hours H | --minutes M] [--seed N] [--data DIR]: plays the game headless at
// fixed steps for that much game time, as fast as the CPU allows, and fails on any broken check.
// Under AddressSanitizer run it with a small quarantine (ASAN_OPTIONS=quarantine_size_mb=8, as
// ./dev.sh soak does), or the sanitizer's own keeping of freed memory shows as growth.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "soak_run.h"

int main(int argc, char** argv) {
    soak::SoakOptions options;
    options.dataDir = MOONSHIFT_DATA_DIR;
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        char* end = nullptr;
        if ((a == "--hours" || a == "--minutes") && v) {
            const double n = std::strtod(v, &end);
            if (*end || !(n > 0 && n <= 1000)) {
                std::fprintf(stderr, "moonshift-soak: %s needs a positive number, not \"%s\"\n", a.c_str(), v);
                return 2;
            }
            options.gameSeconds = n * (a == "--hours" ? 3600 : 60);
        } else if (a == "--seed" && v) {
            options.seed = std::strtoull(v, &end, 10);
            if (*end || !*v) {
                std::fprintf(stderr, "moonshift-soak: --seed needs a whole number, not \"%s\"\n", v);
                return 2;
            }
        } else if (a == "--data" && v) {
            options.dataDir = v;
        } else {
            std::fprintf(stderr, "usage: moonshift-soak [--hours H | --minutes M] [--seed N] [--data DIR]\n");
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    options.progress = [&](double now) {
        if (static_cast<long>(now) % 600 < 60)
            std::fprintf(stderr, "soak: %.0f s of game time after %.0f s\n", now, wall());
    };
    const soak::SoakReport r = soak::runSoak(options);
    std::printf(
        "soak: %.1f s of game time (%.2f h) in %.0f s, %lld frames, %d levels started, %d solved, "
        "RSS %ld KiB after the first level, %ld KiB at the end\n",
        r.gameSeconds, r.gameSeconds / 3600, wall(), r.frames, r.levelsStarted, r.levelsSolved, r.rssStartKiB,
        r.rssEndKiB);
    for (const std::string& fault : r.faults) std::printf("soak: FAULT %s\n", fault.c_str());
    return r.faults.empty() ? 0 : 1;
}
