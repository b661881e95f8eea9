// moonshift-artsheet: rasterises SVG pictures exactly as the game loads them and lays them out in a labelled PNG.
//
// The game turns every picture into pixels with SDL_image's built-in SVG rasteriser, which knows far less
// than a browser. Looking at the pictures through that same rasteriser is the only honest preview, so this
// tool uses nothing else. It also warns about SVG features that rasteriser silently drops.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Without this font no sheet is made: makeSheet opens it before any picture and ends with status 1
// when that fails.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Serves as the sheet's left and top margin and as the gap after each cell. A cell's size already
// contains its gap.
constexpr int kPadding = 8;

struct Rgb {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
};

// The defaults stand for flags that are not given. An empty outPath or files list never reaches
// the drawing code, because parseArguments refuses both.
struct Options {
    std::string outPath;
    int size = 96;
    int columns = 0;  // 0: choose from the picture size
    Rgb background{14, 20, 51};
    std::optional<Rgb> tint;
    std::vector<std::string> files;
};

// SDL surfaces must go back through SDL_FreeSurface, not delete.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

void printUsage() {
    std::cerr
        << "usage: moonshift-artsheet OUT.png --size PX [--columns N] [--background RRGGBB] [--tint RRGGBB] FILES...\n"
           "  --size PX            edge of the square box each picture is fitted into (default 96)\n"
           "  --columns N          pictures per row (default: as many as fit in about 1600 px)\n"
           "  --background RRGGBB  sheet colour (default 0E1433, the night sky)\n"
           "  --tint RRGGBB        multiply every picture by this colour, as the game tints sprites\n";
}

// A leading # is optional. Checking for exactly six hex digits first means std::stoul cannot throw
// here. For example, "0E1433" becomes 0x0E1433, which splits into 14, 20 and 51, the default
// background.
std::optional<Rgb> parseHexColour(const std::string& text) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    const unsigned long value = std::stoul(hex, nullptr, 16);
    return Rgb{static_cast<Uint8>((value >> 16) & 0xFF), static_cast<Uint8>((value >> 8) & 0xFF),
               static_cast<Uint8>(value & 0xFF)};
}

// Digits only, so a sign, a space or a decimal point is refused. The limit of six characters keeps
// std::stoi within int range; it also refuses "0000096", though its value is small. The maximum
// itself is allowed.
std::optional<int> parsePositiveInt(const std::string& text, int maximum) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
        return std::nullopt;
    const int value = std::stoi(text);
    if (value <= 0 || value > maximum) return std::nullopt;
    return value;
}

// Returns an error message, or nothing when the command line is usable.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options) {
    // Options and file names may be mixed in any order, and a repeated option keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own i, so the value is consumed and not read again as a file name.
        // Whatever follows is taken as the value: "--size --tint" complains that '--tint' is not a
        // usable number.
        auto needValue = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--size" || arg == "--columns") {
            const auto value = needValue();
            if (!value) return arg + " needs a number";
            const auto number = parsePositiveInt(*value, arg == "--size" ? 4096 : 1000);
            if (!number) return arg + ": '" + *value + "' is not a usable positive number";
            (arg == "--size" ? options.size : options.columns) = *number;
        } else if (arg == "--background" || arg == "--tint") {
            const auto value = needValue();
            if (!value) return arg + " needs a colour RRGGBB";
            const auto colour = parseHexColour(*value);
            if (!colour) return arg + ": '" + *value + "' is not a colour of the form RRGGBB";
            if (arg == "--background") options.background = *colour;
            else options.tint = *colour;
        } else if (arg.rfind("--", 0) == 0) {
            // Reached only by names starting with two dashes; an argument with a single dash
            // counts as a file name.
            return "unknown option " + arg;
        } else if (options.outPath.empty()) {
            // The first plain argument is the output, and the later ones are pictures.
            options.outPath = arg;
        } else {
            options.files.push_back(arg);
        }
    }
    // Checked after the loop because the names may stand anywhere among the options.
    if (options.outPath.empty()) return "no output file given";
    if (options.files.empty()) return "no SVG files given";
    return std::nullopt;
}

// Only a file that cannot be opened gives nullopt; an empty one gives an empty string, which
// lintSvg then reports as having no <svg> element.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Features the game's rasteriser ignores or gets wrong; each one found is a picture that looks different in game.
std::vector<std::string> lintSvg(const std::string& text) {
    // Works by searching the raw text, not by parsing XML, so a match inside an SVG comment counts
    // too. The warnings do not stop the picture from being rasterised.
    std::vector<std::string> warnings;
    struct Pattern {
        const char* needle;
        const char* why;
    };
    // Needles are matched literally and with case. Each gives at most one warning however often it
    // occurs, but a picture that both defines and applies a filter gets two, for "<filter" and
    // "filter=".
    static const Pattern patterns[] = {
        {"<text", "<text> is not drawn"},
        {"<use", "<use> references are not drawn"},
        {"<filter", "filters (blur, shadows) are not drawn"},
        {"filter=", "filters (blur, shadows) are not drawn"},
        {"<clipPath", "clip paths are ignored"},
        {"clip-path=", "clip paths are ignored"},
        {"<mask", "masks are ignored"},
        {"mask=", "masks are ignored"},
        {"<style", "<style> sheets are ignored"},
        {"class=", "CSS classes are ignored"},
        {"<image", "embedded images are not drawn"},
        {"<pattern", "patterns are not drawn"},
        {"hsl(", "hsl() colours are not understood"},
    };
    for (const auto& p : patterns) {
        if (text.find(p.needle) != std::string::npos)
            warnings.push_back(std::string("uses ") + p.needle + ": " + p.why);
    }

    // [^>]* also runs across line breaks, so a tag spread over several lines is matched whole.
    // Only the first <svg> tag is examined.
    static const std::regex svgTag(R"(<svg\b[^>]*>)");
    std::smatch svgMatch;
    if (!std::regex_search(text, svgMatch, svgTag)) {
        warnings.emplace_back("no <svg> element");
    } else {
        const std::string tag = svgMatch.str();
        // The leading space keeps an attribute such as stroke-width= from passing for width=.
        for (const char* attr : {" width=", " height=", " viewBox="}) {
            if (tag.find(attr) == std::string::npos) warnings.push_back(std::string("<svg> lacks") + attr);
        }
    }

    // Unitless bounding-box gradient coordinates come out as one flat colour in this rasteriser.
    static const std::regex gradientTag(R"(<(linear|radial)Gradient\b[^>]*>)");
    // The number must reach the closing quote, so x1="0" matches while x1="50%" does not.
    static const std::regex unitlessCoord(R"(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)="-?[0-9.]+")");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gradientTag); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        // With userSpaceOnUse the coordinates are in drawing units, not fractions of the bounding
        // box, so plain numbers are fine.
        if (tag.find("userSpaceOnUse") != std::string::npos) continue;
        if (std::regex_search(tag, unitlessCoord)) {
            warnings.push_back("gradient with unitless bounding-box coordinates (give them in %): " +
                               tag.substr(0, 60));
        }
    }

    // Paint servers are looked up while the document is read: a gradient defined after its first use is missing.
    static const std::regex paintReference(R"(url\(#([A-Za-z0-9_.:-]+)\))");
    // Runs once per reference, so a gradient used three times too early gives three warnings.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), paintReference); it != std::sregex_iterator(); ++it) {
        const std::string id = (*it)[1].str();
        const auto definition = text.find("id=\"" + id + "\"");
        // Must be tested first: npos is the largest size_t and would otherwise look like a
        // definition further down.
        if (definition == std::string::npos) {
            warnings.push_back("url(#" + id + ") refers to nothing");
        } else if (definition > static_cast<size_t>(it->position())) {
            warnings.push_back("url(#" + id +
                               ") is used before the gradient is defined; move it into <defs> at the top");
        }
    }
    return warnings;
}

// "art/robot.svg" gives "robot". The size check keeps a file named just ".svg" from ending up with
// an empty label, and other endings, including ".SVG", stay visible.
std::string labelFor(const std::string& path) {
    std::string name = path;
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0) name.erase(name.size() - 4);
    return name;
}

// Loads one picture exactly as the game does: fitted into a size x size box, keeping its proportions.
SurfacePtr rasterise(const std::string& path, int size, std::string& error) {
    // The stream belongs to this function: the loader does not close it, so it is closed below
    // before the result is tested, on success and failure alike.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = "cannot open: " + std::string(SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!surface) {
        error = "cannot rasterise: " + std::string(IMG_GetError());
        return nullptr;
    }
    return SurfacePtr(surface);
}

// SDL_FillRect overwrites pixels instead of blending, and alpha is fixed at 255, so filled areas
// are opaque.
void fillRect(SDL_Surface* target, int x, int y, int w, int h, Rgb c) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(target, &rect, SDL_MapRGBA(target->format, c.r, c.g, c.b, 255));
}

// The sums are made in int and clamped before narrowing: 250 + 10 gives 255 rather than wrapping
// round to 4.
Rgb shade(Rgb c, int delta) {
    auto clampChannel = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
    return Rgb{clampChannel(c.r + delta), clampChannel(c.g + delta), clampChannel(c.b + delta)};
}

// Draws both diagonals pixel by pixel, three rows thick. Clamping each row keeps the ends inside
// the box: at size 96 the first column would reach rows -1 and 96, which become 0 and 95.
void drawFailureCross(SDL_Surface* sheet, int x, int y, int size) {
    const Uint32 red = SDL_MapRGBA(sheet->format, 230, 60, 60, 255);
    for (int i = 0; i < size; ++i) {
        for (int t = -1; t <= 1; ++t) {
            SDL_Rect a{x + i, y + std::clamp(i + t, 0, size - 1), 1, 1};
            SDL_Rect b{x + i, y + std::clamp(size - 1 - i + t, 0, size - 1), 1, 1};
            SDL_FillRect(sheet, &a, red);
            SDL_FillRect(sheet, &b, red);
        }
    }
}

// When the text cannot be rendered the label is left out and the sheet goes on.
void drawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, int width, bool failed) {
    const SDL_Color colour = failed ? SDL_Color{255, 120, 120, 255} : SDL_Color{214, 220, 245, 255};
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!label) return;
    // Centre short names; long ones keep their start visible and are cut at the cell edge.
    SDL_Rect source{0, 0, std::min(label->w, width), label->h};
    // With a width of 96, a label 60 px wide starts 18 px in. One of 120 px would start at -12, so
    // it is held at 0 and source cuts it to 96. The blit ignores the zero width and height.
    SDL_Rect dest{x + std::max(0, (width - label->w) / 2), y, 0, 0};
    SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(label, &source, sheet, &dest);
    SDL_FreeSurface(label);
}

// Returns 2 for an unusable command line, 1 when setup, a picture or the writing fails, and 0
// otherwise. Lint warnings alone leave the status at 0.
int makeSheet(int argc, char** argv) {
    Options options;
    if (const auto error = parseArguments(argc, argv, options)) {
        std::cerr << "moonshift-artsheet: " << *error << "\n";
        printUsage();
        return 2;
    }

    // No subsystem is asked for, since all drawing goes into surfaces in memory; no display is
    // needed.
    if (SDL_Init(0) != 0) {
        std::cerr << "moonshift-artsheet: SDL_Init failed: " << SDL_GetError() << "\n";
        return 1;
    }
    if (TTF_Init() != 0) {
        std::cerr << "moonshift-artsheet: TTF_Init failed: " << TTF_GetError() << "\n";
        SDL_Quit();
        return 1;
    }

    // An eighth of the box within limits: 96 gives 12, 40 gives 10 and 256 gives 16.
    const int fontSize = std::clamp(options.size / 8, 10, 16);
    FontPtr font(TTF_OpenFont(kFontPath, fontSize));
    if (!font) {
        std::cerr << "moonshift-artsheet: " << kFontPath << ": cannot open font: " << TTF_GetError() << "\n";
        TTF_Quit();
        SDL_Quit();
        return 1;
    }

    const int count = static_cast<int>(options.files.size());
    const int labelHeight = TTF_FontLineSkip(font.get()) + 2;
    // Small pictures still get room for a label of eight font sizes: a 32 px box has font size 10,
    // so its cell is 80 + 8 = 88 px wide.
    const int cellWidth = std::max(options.size, 8 * fontSize) + kPadding;
    const int cellHeight = options.size + labelHeight + kPadding;
    // At the default size a cell is 104 px wide, so 15 fit. Boxes too wide for 1600 px would give
    // 0, hence the minimum of one column.
    int columns = options.columns > 0 ? options.columns : std::max(1, 1600 / cellWidth);
    // Avoids empty columns when there are few pictures. The count is at least 1 after
    // parseArguments, so the divisions by columns below are sound.
    columns = std::min(columns, count);
    // Rounds up: 20 pictures in 15 columns need (20 + 14) / 15 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    // The extra padding is the margin on the left; the gap in the last cell makes the one on the
    // right.
    const int sheetWidth = columns * cellWidth + kPadding;
    const int sheetHeight = rows * cellHeight + kPadding;

    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, sheetHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        std::cerr << "moonshift-artsheet: cannot make a " << sheetWidth << "x" << sheetHeight
                  << " sheet: " << SDL_GetError() << "\n";
        return 1;
    }
    fillRect(sheet.get(), 0, 0, sheetWidth, sheetHeight, options.background);

    int failures = 0;
    int warned = 0;
    for (int index = 0; index < count; ++index) {
        const std::string& path = options.files[static_cast<size_t>(index)];
        // Fills row by row: with 15 columns, index 17 lands in column 2 of row 1.
        const int cellX = kPadding + (index % columns) * cellWidth;
        const int cellY = kPadding + (index / columns) * cellHeight;
        // Centres the box where the label needs more width than the picture: a 32 px box in an 88
        // px cell moves 24 px to the right.
        const int boxX = cellX + (cellWidth - kPadding - options.size) / 2;

        // A slightly lighter square shows where the picture's box ends, so transparent margins are visible.
        fillRect(sheet.get(), boxX, cellY, options.size, options.size, shade(options.background, 10));

        // The file is read here only for the lint and opened again by rasterise, which is what
        // reports a file that cannot be opened.
        if (const auto text = readWholeFile(path)) {
            for (const auto& warning : lintSvg(*text)) {
                std::cerr << path << ": warning: " << warning << "\n";
                ++warned;
            }
        }

        std::string error;
        SurfacePtr picture = rasterise(path, options.size, error);
        // A failed picture keeps its cell, marked with a cross and a reddish label, and the others
        // are still drawn.
        if (!picture) {
            std::cerr << path << ": error: " << error << "\n";
            ++failures;
            drawFailureCross(sheet.get(), boxX, cellY, options.size);
            drawLabel(sheet.get(), font.get(), labelFor(path), cellX, cellY + options.size + 2, cellWidth - kPadding,
                      true);
            continue;
        }
        // Changes only how this surface is blitted, so the box and the label keep their own
        // colours.
        if (options.tint) SDL_SetSurfaceColorMod(picture.get(), options.tint->r, options.tint->g, options.tint->b);
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        // Centres a picture that does not fill the square: one of 96x48 in a 96 px box sits 24 px
        // down.
        SDL_Rect dest{boxX + (options.size - picture->w) / 2, cellY + (options.size - picture->h) / 2, 0, 0};
        SDL_BlitSurface(picture.get(), nullptr, sheet.get(), &dest);
        drawLabel(sheet.get(), font.get(), labelFor(path), cellX, cellY + options.size + 2, cellWidth - kPadding,
                  false);
    }

    int status = 0;
    // The sheet is written even when pictures failed, so their crosses can be seen in it.
    if (IMG_SavePNG(sheet.get(), options.outPath.c_str()) != 0) {
        std::cerr << options.outPath << ": error: cannot write PNG: " << IMG_GetError() << "\n";
        status = 1;
    } else {
        std::cout << options.outPath << ": " << count << " pictures at " << options.size << " px, " << failures
                  << " failed, " << warned << " warnings\n";
    }
    // A written sheet with failed pictures still ends in status 1, so a calling script notices.
    if (failures > 0) status = 1;

    // Both must be released before the libraries shut down; left to their destructors, they would
    // be freed only after TTF_Quit and SDL_Quit.
    sheet.reset();
    font.reset();
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace

// A file the sheet cannot be made from, or no memory left, is reported like any other failure.
int main(int argc, char** argv) {
    try {
        return makeSheet(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "moonshift-artsheet: " << e.what() << "\n";
        return 1;
    }
}
