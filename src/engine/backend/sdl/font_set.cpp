#include "engine/backend/sdl/font_set.h"

#include <stdexcept>

#include "engine/backend/sdl/font_locator.h"

namespace engine::sdl {

void Face::setPointSize(int points) {
    if (points == pointSize) return;
    TTF_SetFontSize(font.get(), points);
    pointSize = points;
}

void Face::setOutline(int pixels) {
    if (pixels == outline) return;
    TTF_SetFontOutline(font.get(), pixels);
    outline = pixels;
}

bool Face::hasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(c)) != 0; }

FontSet::FontSet(const std::vector<FontEntry>& list) {
    FontLocator locator;
    for (const FontEntry& entry : list) {
        const FontLocation where = locator.locate(entry);
        auto face = std::make_unique<Face>();
        face->name = entry.name;
        face->file = where.file;
        face->pointSize = 32;
        // Opening reads only a collection's tables, not its glyphs: a few milliseconds for a large one.
        face->font.reset(TTF_OpenFontIndex(where.file.c_str(), face->pointSize, where.faceIndex));
        if (!face->font)
            throw std::runtime_error("font \"" + entry.name + "\": cannot open " + where.file +
                                     (where.faceIndex ? " (face " + std::to_string(where.faceIndex) + ")" : "") + ": " +
                                     TTF_GetError());
        faces_.push_back(std::move(face));
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const std::string& name : list[i].fallback)
            if (Face* other = find(name)) faces_[i]->fallback.push_back(other);
}

Face* FontSet::find(const std::string& name) {
    for (auto& f : faces_)
        if (f->name == name) return f.get();
    return nullptr;
}

}  // namespace engine::sdl
