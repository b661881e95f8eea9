// The fonts list (JSON): for each font name, files to try, a fontconfig family to fall back on,
// the Debian package that carries it, and fonts to borrow missing letters from.
#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

struct FontEntry {
    std::string name;                   // "sans", "arabic", ...
    std::vector<std::string> files;     // tried in order; relative paths are below the list's folder
    std::string fontconfig;             // a fontconfig pattern such as "DejaVu Sans:bold"; may be empty
    std::string package;                // the Debian package to install when the font is missing
    std::vector<std::string> fallback;  // names of other entries, for letters this font lacks
    int faceIndex = 0;                  // which face of a font collection (.ttc) the entry means
};

// Parses the list; `source` names the file in errors ("fonts.json: sans.files[1]: not a string").
// Throws std::runtime_error naming the file, the field and what is wrong.
std::vector<FontEntry> parseFontList(const std::string& json, const std::string& source);
std::vector<FontEntry> readFontList(const std::string& path);

}  // namespace engine::sdl
