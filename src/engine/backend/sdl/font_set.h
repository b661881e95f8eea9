// The game's fonts, opened once from the fonts list, each with the fonts it borrows letters from.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/font_list.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

struct Face {
    std::string name;
    std::string file;
    FontPtr font;
    std::vector<Face*> fallback;
    int pointSize = 0;  // the size the font is set to now
    int outline = 0;    // the outline, in pixels, the font is set to now
    void setPointSize(int points);
    void setOutline(int pixels);
    bool hasGlyph(char32_t c) const;
};

class FontSet {
public:
    FontSet() = default;
    // Locates and opens every font of the list; throws std::runtime_error naming the font that is
    // missing or unreadable. Needs TTF_Init.
    explicit FontSet(const std::vector<FontEntry>& list);
    FontSet(FontSet&&) = default;
    FontSet& operator=(FontSet&&) = default;

    Face* find(const std::string& name);
    bool empty() const { return faces_.empty(); }

private:
    std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace engine::sdl
