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
    std::optional<int> language;  // a language index to start in, instead of the stored one
    bool gallery = false;
    bool demo = false;
    bool launch = false;   // the intro's launch pad on its own
    std::string renderer;  // an SDL render driver by name; empty: the automatic choice  // the engine's small demo
                           // scene instead of the game
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace app
