// The command line of the game.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<unsigned long long> seed;
    int width = 540, height = 960;
    std::string screenshot;
    double screenshotAt = 0;
    std::optional<double> quitAfter;
    bool fullscreen = false;  // starts on the whole screen (F11 or Alt+Enter switch back)
    bool fixedStep = false;   // 1/60 s per frame whatever the real time (reproducible screenshots)
    bool everyFrame = false;  // draws unchanged frames too and never sleeps for stillness (measures)
    std::string record, replay;
    std::string dataDir;
    std::string level;            // a level file to play straight away
    std::string board;            // a generated board's code, opened once the star map shows
    std::optional<int> language;  // a language index to start in, instead of the stored one
    bool gallery = false;
    bool demo = false;
    bool launch = false;   // the intro's launch pad on its own
    std::string renderer;  // an SDL render driver by name; empty: the automatic choice
};

// Window sizes a display can show: each side within these, and no more pixels than 8K UHD.
inline constexpr unsigned long long kMinWindowSide = 64, kMaxWindowSide = 8192;
inline constexpr unsigned long long kMaxWindowPixels = 7680ull * 4320ull;
// --language takes an index into the game's list of languages (0 English ... 9 Simplified Chinese).
inline constexpr unsigned long long kLanguageCount = 10;
// A recording of hours of play stays far below this; a larger file is no recording of ours.
inline constexpr unsigned long long kMaxReplayBytes = 64ull << 20;
// --quit-after also ends a run after this many frames per second of it, for replays whose
// frames take no time.
inline constexpr double kQuitAfterFramesPerSecond = 1000;

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
// A --replay file must be a regular file of at most kMaxReplayBytes; else false and `error`.
bool checkReplayFile(const std::string& path, std::string& error);

}  // namespace app
