// The game's fonts from the fonts list, each with the fonts it borrows letters from; every file is
// found and checked at start, and opened when a text first needs it.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/font_list.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

class Face {
public:
    Face(std::string name, std::string file, int faceIndex);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    std::vector<Face*> fallback;

    // Null when the file cannot be opened after all (logged once; its texts draw as nothing).
    TTF_Font* font();
    void setPointSize(int points);
    void setOutline(int pixels);
    bool hasGlyph(char32_t c);

private:
    std::string name_, file_;
    int faceIndex_ = 0;
    FontPtr font_;
    bool tried_ = false;
    int pointSize_ = 32;  // the size the font is set to now
    int outline_ = 0;     // the outline, in pixels, the font is set to now
};

class FontSet {
public:
    FontSet() = default;
    // Locates every font of the list and checks that its file is a font holding the face asked for;
    // throws std::runtime_error naming the font that is missing or unreadable. Needs TTF_Init.
    explicit FontSet(const std::vector<FontEntry>& list);
    FontSet(FontSet&&) = default;
    FontSet& operator=(FontSet&&) = default;

    Face* find(const std::string& name);
    bool empty() const { return faces_.empty(); }

private:
    std::vector<std::unique_ptr<Face>> faces_;
};

}  // namespace engine::sdl
