/*
 * Turns the command line into an Options value and holds the help text for it. One pass over argv
 * compares each argument with the known flags: a plain switch sets a bool, and a flag with a value
 * fetches the next argument through a shared helper. Numbers are checked before they are stored.
 * The first problem ends the pass, so the caller gets either a complete Options or an error
 * message, never a half-filled result. Flags are not checked against each other here.
 */
#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace app {

// The pieces are adjacent literals joined into one static string, so the caller must not free it.
// The text is kept by hand: a flag added to parseOptions() or a default changed in Options shows
// up here only when its line is edited too.
const char* usageText() {
    return "Usage: moonshift [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --seed N               seed the random generator (default: from the clock)\n"
           "  --size WxH             window size in pixels (default 540x960)\n"
           "  --fullscreen           start on the whole screen\n"
           "  --screenshot FILE      save a PNG of the frame at the game time given by --at\n"
           "  --at SECONDS           game time of the screenshot (default 0)\n"
           "  --quit-after SECONDS   quit at this game time\n"
           "  --fixed-step           advance exactly 1/60 s per frame (reproducible runs)\n"
           "  --every-frame          draw every frame, also one that shows what the last showed\n"
           "                         (default: the screen is left as it is, and the game sleeps\n"
           "                         while nothing moves)\n"
           "  --record FILE          record pointer events and keys with their frame times\n"
           "  --replay FILE          play back a recording exactly\n"
           "  --data DIR             the data folder (scenes, levels, art, fonts list)\n"
           "  --level FILE           play one level file straight away\n"
           "  --gallery              show every picture and play every clip\n"
           "  --demo                 the engine's demo scene: a robot glides where you tap\n"
           "  --launch               the intro's launch countdown on its own: tap the button ten times\n"
           "  --language N           start in language N (0 English, 1 German, 2 French, 3 Spanish,\n"
           "                         4 Italian, 5 Portuguese, 6 Russian, 7 Arabic, 8 Japanese,\n"
           "                         9 Simplified Chinese) without changing the stored choice\n"
           "  --renderer NAME        draw with this SDL renderer (software, opengl, opengles2, ...);\n"
           "                         default: the GPU's, or software when OpenGL itself runs on the CPU\n"
           "\n"
           "Keys:\n"
           "  Escape, phone's Back   open the menu; close it when it is open\n"
           "  F11, Alt+Enter         full screen on and off\n"
           "  R                      restart the level (--level)\n"
           "  Left, Right            turn the pages (--gallery)\n"
           "Quit with the window's close button.\n";
}

namespace {
// Accepts a string only when strtod consumes all of it: "2.5" passes, "2.5s" leaves end at the s,
// and an empty string leaves end == s. The range test also turns away "inf" and "nan", since
// comparisons with nan are false. out is written even when the result is false.
bool parseNumber(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s && out >= 0 && out < 1e9;
}
}  // namespace

// A repeated flag overwrites its earlier value, so the last one wins. --help does not stop the
// loop, so a mistake after it is still reported as an error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Moves i onto the value, so the loop's own ++i then goes on to the next flag. The value is
    // taken whatever it looks like: "--record --demo" records to a file named --demo and does not
    // start the demo.
    auto value = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        double d = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fixed-step") o.fixedStep = true;
        else if (a == "--every-frame") o.everyFrame = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--gallery") o.gallery = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--launch") o.launch = true;
        else if (a == "--seed") {
            if (!(v = value(i, "--seed"))) return std::nullopt;
            char* end = nullptr;
            const unsigned long long s = std::strtoull(v, &end, 10);
            // strtoull accepts a leading minus and wraps the number round, so without the test of
            // v[0] "-1" would become the largest seed.
            if (!end || *end || end == v || v[0] == '-') {
                error = "--seed needs a whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--size") {
            if (!(v = value(i, "--size"))) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The last %c catches leftover text: "540x960" fills three fields and passes,
            // "540x960p" fills four and "540" only one, so both are refused.
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT (64 to 16384 pixels), not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            if (!(v = value(i, "--screenshot"))) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--at" || a == "--quit-after") {
            if (!(v = value(i, a.c_str()))) return std::nullopt;
            if (!parseNumber(v, d)) {
                error = a + " needs a number of seconds, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            if (a == "--at") o.screenshotAt = d;
            else o.quitAfter = d;
        } else if (a == "--record") {
            if (!(v = value(i, "--record"))) return std::nullopt;
            o.record = v;
        } else if (a == "--replay") {
            if (!(v = value(i, "--replay"))) return std::nullopt;
            o.replay = v;
        } else if (a == "--data") {
            if (!(v = value(i, "--data"))) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--renderer") {
            if (!(v = value(i, "--renderer"))) return std::nullopt;
            // An empty name in Options stands for the automatic choice, so it is refused here
            // rather than quietly treated as if the flag were missing.
            if (!*v) {
                error = "--renderer needs a renderer's name";
                return std::nullopt;
            }
            o.renderer = v;
        } else if (a == "--language") {
            if (!(v = value(i, "--language"))) return std::nullopt;
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            // 0 to 99 is wider than the ten languages in the usage text, so a number that passes
            // here need not name one.
            if (!end || *end || end == v || n < 0 || n > 99) {
                error = "--language needs a language number (0 English ... 9 Simplified Chinese), not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
            o.language = static_cast<int>(n);
        } else if (a == "--level") {
            if (!(v = value(i, "--level"))) return std::nullopt;
            o.level = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
