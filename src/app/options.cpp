/*
 * Turns the command line into an Options value, or into one error message for the first thing that
 * is wrong. parseOptions walks argv once from left to right; flags set a bool, while the other
 * options fetch the next argument and hand numbers and sizes to the strict parsers above it. Those
 * parsers refuse a text as a whole rather than reading its valid beginning. Nothing here prints or
 * exits: text and errors go back to the caller. checkReplayFile is a separate step that
 * parseOptions does not call, since parsing itself never touches the disk.
 */
#include "app/options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

namespace app {

// The limits and defaults in this text are typed out by hand, as are those in some error messages
// below, so a changed constant or default in options.h has to be changed here too.
const char* usageText() {
    return "Usage: moonshift [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --seed N               seed the random generator (default: from the clock)\n"
           "  --size WxH             window size in pixels (default 540x960): 64 to 8192 a side,\n"
           "                         and no more pixels than 7680x4320\n"
           "  --fullscreen           start on the whole screen\n"
           "  --screenshot FILE      save a PNG of the frame at the game time given by --at\n"
           "  --at SECONDS           game time of the screenshot (default 0)\n"
           "  --quit-after SECONDS   quit at this game time (or after 1000 frames a second of it,\n"
           "                         whichever comes first)\n"
           "  --fixed-step           advance exactly 1/60 s per frame (reproducible runs)\n"
           "  --every-frame          draw every frame, also one that shows what the last showed\n"
           "                         (default: the screen is left as it is, and the game sleeps\n"
           "                         while nothing moves)\n"
           "  --record FILE          record pointer events and keys with their frame times\n"
           "  --replay FILE          play back a recording exactly (a file of at most 64 MiB)\n"
           "  --data DIR             the data folder (scenes, levels, art, fonts list)\n"
           "  --level FILE           play one level file straight away\n"
           "  --board CODE           open the generated board of this code (12 characters)\n"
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

// A plain comparison depends on no locale and takes negative char values, which std::isdigit does
// not allow.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal seconds ("2", "2.5"): no sign, spaces, exponent, hex, nan or infinity.
bool parseNumber(const char* s, double& out) {
    bool digits = false, point = false;
    // One point may stand anywhere, so "2.", ".5" and "2.5" pass, while "1.2.3" fails at its
    // second point and "-1" at its sign.
    for (const char* c = s; *c; ++c) {
        if (isDigit(*c)) digits = true;
        else if (*c == '.' && !point) point = true;
        else return false;
    }
    // Catches the empty text and a lone ".", which get through the loop without a digit.
    if (!digits) return false;
    out = std::strtod(s, nullptr);
    // The bound is exclusive, and a run of digits too long for a double becomes infinity and fails
    // here as well. By then `out` has been written, so callers use it only on true.
    return out < 1e9;
}

// Plain decimal digits that fit the type; strtoull alone would take " -5" as 2^64 - 5.
bool parseWhole(const char* s, unsigned long long max, unsigned long long& out) {
    // An empty text ends here, because its first character is the terminator; the loop below would
    // let it through.
    if (!isDigit(*s)) return false;
    for (const char* c = s; *c; ++c)
        if (!isDigit(*c)) return false;
    // strtoull reports overflow through errno but never clears it, so an old ERANGE would
    // otherwise reject a good number. The value alone cannot show overflow: it is clamped to the
    // largest one, which passes when `max` is that same number, as for --seed.
    errno = 0;
    out = std::strtoull(s, nullptr, 10);
    return errno != ERANGE && out <= max;
}

// WIDTHxHEIGHT within what a display can show.
bool parseSize(const std::string& v, int& w, int& h) {
    // Only the first x splits the text. In "540x960x2" the height part is "960x2", which
    // parseWhole refuses, and "x960" fails on its empty width.
    const auto x = v.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long long width = 0, height = 0;
    if (!parseWhole(v.substr(0, x).c_str(), kMaxWindowSide, width) ||
        !parseWhole(v.substr(x + 1).c_str(), kMaxWindowSide, height))
        return false;
    // Both sides are at most 8192 by now, so the product stays within 67108864 and cannot
    // overflow. The area limit is 33177600 pixels: 8192x4050 meets it exactly and passes,
    // 8192x4051 does not.
    if (width < kMinWindowSide || height < kMinWindowSide || width * height > kMaxWindowPixels) return false;
    // The results are written only after every check, so a refused size leaves the caller's values
    // alone.
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace

bool checkReplayFile(const std::string& path, std::string& error) {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file is judged by the file it points to.
    if (stat(path.c_str(), &info) != 0) {
        error = "--replay: cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "--replay: \"" + path + "\" is not a regular file";
        return false;
    }
    // A file of exactly 67108864 bytes still passes.
    if (static_cast<unsigned long long>(info.st_size) > kMaxReplayBytes) {
        error = "--replay: \"" + path + "\" is " + std::to_string(info.st_size) + " bytes; a recording is at most " +
                std::to_string(kMaxReplayBytes) + " bytes";
        return false;
    }
    return true;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Takes `i` by reference and moves it onto the value, so the main loop does not read the value
    // as an option. The next argument is taken whatever it looks like: "--record --demo" records
    // to a file named "--demo".
    auto value = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // Given twice, an option's second value would silently win over the first: neither is taken.
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        double d = 0;
        // Both spellings of help count as one option, so "-h --help" is refused as given twice.
        const std::string name = a == "-h" ? "--help" : a;
        // rfind with position 0 tests only for a prefix. The set sees option names and never their
        // values, which value() has already skipped.
        if (name.rfind("--", 0) == 0 && !given.insert(name).second) {
            error = name + " is given twice";
            return std::nullopt;
        }
        // Help and version do not end the parsing, so a bad option after them still makes the
        // whole command line fail.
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
            unsigned long long s = 0;
            // With the type's largest number as the limit, only overflow or a character that is no
            // digit is refused.
            if (!parseWhole(v, ~0ull, s)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--size") {
            if (!(v = value(i, "--size"))) return std::nullopt;
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                error =
                    "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"" +
                    std::string(v) + "\"";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            if (!(v = value(i, "--screenshot"))) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--at" || a == "--quit-after") {
            // The two options share this branch, so the flag's own text is passed on to name the
            // right one in the error.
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
            // An empty value would look the same as the option not being given, since the field
            // starts out empty.
            if (!*v) {
                error = "--data needs a folder's name";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--renderer") {
            if (!(v = value(i, "--renderer"))) return std::nullopt;
            if (!*v) {
                error = "--renderer needs a renderer's name";
                return std::nullopt;
            }
            o.renderer = v;
        } else if (a == "--language") {
            if (!(v = value(i, "--language"))) return std::nullopt;
            unsigned long long n = 0;
            // The largest index is one below the count, so "9" is accepted and "10" refused; the
            // cast to int below cannot lose anything.
            if (!parseWhole(v, kLanguageCount - 1, n)) {
                error = "--language needs a language number (0 English ... 9 Simplified Chinese), not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
            o.language = static_cast<int>(n);
        } else if (a == "--level") {
            if (!(v = value(i, "--level"))) return std::nullopt;
            o.level = v;
        } else if (a == "--board") {
            if (!(v = value(i, "--board"))) return std::nullopt;
            o.board = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
