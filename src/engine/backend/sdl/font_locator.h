// Finds the file of each font: its fixed paths first, then fontconfig (accepted only when the
// matched family is the one asked for, so a look-alike never stands in silently).
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/font_list.h"

namespace engine::sdl {

struct FontLocation {
    std::string file;
    std::string how;    // "fixed path" or "fontconfig"
    int faceIndex = 0;  // the face inside a font collection
};

class FontLocator {
public:
    FontLocator();
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // Throws std::runtime_error naming the font, every path tried, what fontconfig offered and the
    // package to install.
    FontLocation locate(const FontEntry& font);

    // The file fontconfig gives for the pattern, when its family is the one asked for; else empty,
    // with `matched` set to the family fontconfig offered instead (if any). `faceIndex`, when given,
    // receives the face of a collection that holds the family.
    std::string matchFontconfig(const std::string& pattern, std::string& matched, int* faceIndex = nullptr);

private:
    struct FontconfigState;
    FontconfigState* fontconfig_ = nullptr;  // loaded on first use: scanning the fonts is slow
};

}  // namespace engine::sdl
