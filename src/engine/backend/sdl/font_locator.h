// Finds the file of each font: its fixed paths first, then fontconfig (accepted only when the
// matched family is the one asked for, so a look-alike never stands in silently).
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/font_list.h"

namespace engine::sdl {

struct FontLocation {
    std::string file;
    std::string how;  // "fixed path" or "fontconfig"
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
    // with `matched` set to the family fontconfig offered instead (if any).
    std::string matchFontconfig(const std::string& pattern, std::string& matched);

private:
    struct FontconfigState;
    FontconfigState* fontconfig_ = nullptr;  // loaded on first use: scanning the fonts is slow
};

}  // namespace engine::sdl
