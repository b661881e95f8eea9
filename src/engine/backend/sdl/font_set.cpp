/*
 * Locates and checks the listed fonts up front, then opens each one when it is first needed.
 * FontSet builds all the faces before linking fallbacks, since a fallback may come later in the
 * list. The links are plain pointers, valid while the set keeps its faces, because each Face has
 * its own allocation. A Face remembers the size and outline last applied, so setting them before
 * each use costs little when nothing changes.
 */
#include "engine/backend/sdl/font_set.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/backend/sdl/font_locator.h"
#include "engine/platform/log.h"

namespace engine::sdl {

namespace {

// Font headers store the highest byte first, so the bytes 00 01 00 00 give 0x00010000 on any
// machine. Widening each byte before the shift keeps a top byte of 0x80 or more from overflowing a
// signed int.
std::uint32_t bigEndian(const std::array<unsigned char, 12>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// Reads the file's header only: opening a large collection costs milliseconds at every start, so
// the start checks what it can cheaply and the fonts are opened when first drawn.
void checkFontFile(const std::string& name, const std::string& file, int faceIndex) {
    const std::string what = "font \"" + name + "\": " + file;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> head{};
    // A file shorter than twelve bytes fails here too, before any of the header is interpreted.
    if (!in || !in.read(reinterpret_cast<char*>(head.data()), head.size()))
        throw std::runtime_error(what + " cannot be read as a font file");
    const std::uint32_t tag = bigEndian(head, 0);
    if (tag == 0x74746366) {  // "ttcf": a collection, with its number of faces after the version
        const std::uint32_t faces = bigEndian(head, 8);
        // The cast turns a negative index into a huge one, so a single test refuses both ends:
        // with 4 faces, only 0 to 3 pass.
        if (static_cast<std::uint32_t>(faceIndex) >= faces)
            throw std::runtime_error(what + " holds " + std::to_string(faces) + " faces; face " +
                                     std::to_string(faceIndex) + " is not one of them");
        return;
    }
    // TrueType, OpenType with CFF outlines, Apple TrueType.
    if (tag != 0x00010000 && tag != 0x4F54544F && tag != 0x74727565)
        throw std::runtime_error(what + " is not a font file (TrueType, OpenType or a collection of them)");
    if (faceIndex != 0)
        throw std::runtime_error(what + " holds one face; face " + std::to_string(faceIndex) + " is not in it");
}

}  // namespace

Face::Face(std::string name, std::string file, int faceIndex)
    : name_(std::move(name)), file_(std::move(file)), faceIndex_(faceIndex) {}

TTF_Font* Face::font() {
    if (!tried_) {
        // Set before the outcome is known, so a file that fails is not tried again for every text.
        tried_ = true;
        font_.reset(TTF_OpenFontIndex(file_.c_str(), pointSize_, faceIndex_));
        if (!font_)
            log("font \"" + name_ + "\": cannot open " + file_ + " (face " + std::to_string(faceIndex_) +
                "): " + TTF_GetError() + " (its texts are drawn as nothing)");
    }
    return font_.get();
}

void Face::setPointSize(int points) {
    // The size is compared first, so asking for the current one does not open the file. If opening
    // fails, the recorded size stays unchanged.
    if (points == pointSize_ || !font()) return;
    TTF_SetFontSize(font_.get(), points);
    pointSize_ = points;
}

void Face::setOutline(int pixels) {
    if (pixels == outline_ || !font()) return;
    TTF_SetFontOutline(font_.get(), pixels);
    outline_ = pixels;
}

bool Face::hasGlyph(char32_t c) { return font() && TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(c)) != 0; }

FontSet::FontSet(const std::vector<FontEntry>& list) {
    FontLocator locator;
    for (const FontEntry& entry : list) {
        const FontLocation where = locator.locate(entry);
        checkFontFile(entry.name, where.file, where.faceIndex);
        faces_.push_back(std::make_unique<Face>(entry.name, where.file, where.faceIndex));
    }
    // Position i means the same font in both lists, because the loop above adds one face per entry
    // or throws.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const std::string& name : list[i].fallback)
            if (Face* other = find(name)) faces_[i]->fallback.push_back(other);
}

Face* FontSet::find(const std::string& name) {
    for (auto& f : faces_)
        if (f->name() == name) return f.get();
    return nullptr;
}

}  // namespace engine::sdl
