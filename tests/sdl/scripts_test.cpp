// Japanese, Chinese and Arabic texts are painted with real letters in their fonts, never with the
// font's box for a missing letter, and the Japanese and Chinese faces of one collection differ.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/backend/sdl/font_list.h"
#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/text_painter.h"
#include "engine/platform/text_shaper.h"
#include "engine/platform/utf8.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::Face;
using engine::sdl::PaintedText;

constexpr int kLine = 64;
// A private-use code point that none of the game's fonts carries: painting it shows the missing box.
constexpr char32_t kNoSuchLetter = 0x10FFFD;

class Fonts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        set_ = std::make_unique<engine::sdl::FontSet>(engine::sdl::readFontList(sdl_test::gameData("fonts.json")));
    }
    void TearDown() override {
        set_.reset();
        TTF_Quit();
    }
    Face& face(const std::string& name) {
        Face* f = set_->find(name);
        if (!f) throw std::runtime_error("no font " + name);
        return *f;
    }
    static PaintedText paint(Face& f, char32_t c) {
        std::string s;
        engine::appendUtf8(c, s);
        return engine::sdl::paintText(f, s, kLine, 1, engine::TextAlignment::Left, engine::TextAnchor::UpperLeft);
    }

private:
    std::unique_ptr<engine::sdl::FontSet> set_;
};

// The alpha of every pixel, row by row, with the surface's size.
struct Coverage {
    int w = 0, h = 0;
    std::vector<Uint8> alpha;
    explicit Coverage(const PaintedText& p) {
        if (!p.surface) return;
        const SDL_Surface& s = *p.surface;
        w = s.w;
        h = s.h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha.push_back(static_cast<Uint8>(
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x] >> 24));
    }
    int inked() const {
        int n = 0;
        for (Uint8 a : alpha) n += a >= 128 ? 1 : 0;
        return n;
    }
    // Pixels whose ink differs clearly; a different size counts as wholly different.
    int differences(const Coverage& o) const {
        if (w != o.w || h != o.h) return w * h + o.w * o.h;
        int n = 0;
        for (std::size_t i = 0; i < alpha.size(); ++i) n += std::abs(alpha[i] - o.alpha[i]) > 96 ? 1 : 0;
        return n;
    }
    // How many rows and columns hold ink: a letter spreads over its box, unlike a dot or a bar.
    int inkedRows() const {
        int n = 0;
        for (int y = 0; y < h; ++y) {
            bool any = false;
            for (int x = 0; x < w; ++x) any = any || alpha[static_cast<std::size_t>(y * w + x)] >= 128;
            n += any ? 1 : 0;
        }
        return n;
    }
};

struct ScriptCase {
    const char* name;
    const char* font;
    std::string text;  // as handed to the renderer (Arabic already shaped)
    friend void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }
};

class ScriptLetters : public Fonts, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptLetters, EveryLetterIsTheFontsOwnAndNotTheMissingBox) {
    Face& f = face(GetParam().font);
    ASSERT_FALSE(f.hasGlyph(kNoSuchLetter));
    for (Face* borrowed : f.fallback) ASSERT_FALSE(borrowed->hasGlyph(kNoSuchLetter));
    const Coverage box(paint(f, kNoSuchLetter));

    std::vector<Coverage> letters;
    for (char32_t c : engine::decodeUtf8(GetParam().text).codePoints) {
        if (c == U' ') continue;
        EXPECT_TRUE(f.hasGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);
        letters.emplace_back(paint(f, c));
        const Coverage& letter = letters.back();
        const auto area = static_cast<float>(kLine * kLine);
        EXPECT_GT(static_cast<float>(letter.inked()), area * 0.03f) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(letter.inkedRows(), kLine / 8) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(letter.differences(box), letter.inked() / 4) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    ASSERT_GE(letters.size(), 3u);
    // Different letters look different (a font drawing one shape for all would pass the rest).
    for (std::size_t i = 1; i < letters.size(); ++i) EXPECT_GT(letters[i].differences(letters[0]), 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptLetters,
                         testing::Values(ScriptCase{"Japanese", "cjk-jp", "日本語"},
                                         ScriptCase{"JapaneseBold", "cjk-jp-bold", "日本語"},
                                         ScriptCase{"Chinese", "cjk-sc", "简体中文"},
                                         ScriptCase{"ChineseBold", "cjk-sc-bold", "简体中文"},
                                         ScriptCase{"Arabic", "arabic", engine::shapeArabic("العربية")},
                                         ScriptCase{"ArabicBold", "arabic-bold", engine::shapeArabic("العربية")}),
                         [](const testing::TestParamInfo<ScriptCase>& p) { return std::string(p.param.name); });

// "Bone" is written differently in Japan and in China: the two faces of the collection must be
// the ones asked for, not the collection's first face twice.
TEST_F(Fonts, JapaneseAndChineseFacesOfTheCollectionDiffer) {
    const Coverage japanese(paint(face("cjk-jp"), U'骨')), chinese(paint(face("cjk-sc"), U'骨'));
    ASSERT_GT(japanese.inked(), 0);
    EXPECT_GT(japanese.differences(chinese), 20);
}

}  // namespace
