// Arabic shaping: expected code points worked out from the joining rules by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/text_shaper.h"
#include "engine/platform/utf8.h"

namespace {

using engine::ArabicShapeOptions;

std::string codes(const std::u32string& text) { return engine::encodeUtf8(text); }

// Hex code points of a UTF-8 string, so a failure shows which letter form is wrong.
std::string hex(const std::string& utf8) {
    std::string out;
    char buffer[16];
    for (char32_t c : engine::decodeUtf8(utf8).codePoints) {
        std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

struct ShapeCase {
    const char* name;
    std::u32string input;
    std::u32string expected;  // in visual order, left to right
    ArabicShapeOptions options = {};
};

const ShapeCase kCases[] = {
    // seen (initial FEB3), lam-alef (final ligature FEFC), meem (isolated FEE1: alef never joins
    // onward); read right to left, so the visual string starts with the meem.
    {"Salam", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
    {"LamAlefAlone", U"\u0644\u0627", U"\uFEFB"},
    // A haraka between lam and alef does not keep them from forming the ligature.
    {"LamFathaAlef", U"\u0644\u064E\u0627", U"\uFEFB"},
    // alef-lam is no ligature: alef isolated, lam initial, lam medial, heh final.
    {"Allah", U"\u0627\u0644\u0644\u0647", U"\uFEEA\uFEE0\uFEDF\uFE8D"},
    // meem initial, reh final, hah initial (reh does not join onward), beh medial, alef final.
    {"Marhaba", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    // sad initial, feh medial, hah medial, teh marbuta final; the number keeps its order.
    {"WordWithNumber", U"\u0635\u0641\u062D\u0629 12", U"12 \uFE94\uFEA4\uFED4\uFEBB"},
    {"NumberBetweenWords", U"\u0633\u0644\u0627\u0645 123 \u0639\u0644\u064A\u0643\u0645",
     U"\uFEE2\uFEDC\uFEF4\uFEE0\uFECB 123 \uFEE1\uFEFC\uFEB3"},
    // Latin inside a right-to-left line stays left to right, and stands at the left.
    {"ArabicThenLatin", U"\u0645\u0631\u062D\u0628\u0627 World", U"World \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"LatinThenArabic", U"Level \u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 Level"},
    // Brackets are mirrored, so they still open towards the word.
    {"Brackets", U"(\u0645\u0631\u062D\u0628\u0627)", U"(\uFE8E\uFE92\uFEA3\uFEAE\uFEE3)"},
    // beh fatha yeh sukun teh: the harakat go, beh initial, yeh medial, teh final.
    {"HarakatRemoved", U"\u0628\u064E\u064A\u0652\u062A", U"\uFE96\uFEF4\uFE91"},
    // meem damma hah fatha meem shadda fatha dal: every mark in U+064B..U+065F goes.
    {"ShaddaAndTanweenRemoved", U"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F\u064C", U"\uFEAA\uFEE4\uFEA4\uFEE3"},
    // heh, superscript alef (U+0670), thal, alef: heh initial, thal final, alef isolated.
    {"SuperscriptAlefRemoved", U"\u0647\u0670\u0630\u0627", U"\uFE8D\uFEAC\uFEEB"},
    // Kept on request: each mark follows its letter in the visual string.
    {"HarakatKept", U"\u0628\u064E\u064A\u0652\u062A", U"\uFE96\uFEF4\u0652\uFE91\u064E", {true, false}},
    {"EasternDigits", U"\u0635\u0641\u062D\u0629 12", U"\u0661\u0662 \uFE94\uFEA4\uFED4\uFEBB", {false, true}},
    {"Empty", U"", U""},
    {"LatinUnchanged", U"Hello, world! (12:30)", U"Hello, world! (12:30)"},
    {"DigitsOnlyUnchanged", U"2024", U"2024"},
    // Each line is laid out on its own and the lines keep their order.
    {"TwoLines", U"\u0633\u0644\u0627\u0645\n\u0644\u0627", U"\uFEE1\uFEFC\uFEB3\n\uFEFB"},
    {"LatinLineThenArabicLine", U"Hello!\r\n\u0644\u0627\n", U"Hello!\r\n\uFEFB\n"},
    // A zero-width no-break space written in the text is not taken for the ligature's filler.
    {"OwnZeroWidthNoBreakSpaceKept", U"\u0644\u0627\uFEFF", U"\uFEFF\uFEFB"},
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ShapeArabicTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeArabicTest, GivesJoinedFormsInVisualOrder) {
    const ShapeCase& c = GetParam();
    engine::LogCapture logs;
    const std::string shaped = engine::shapeArabic(codes(c.input), c.options);
    EXPECT_EQ(hex(shaped), hex(codes(c.expected)));
    EXPECT_TRUE(logs.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Strings, ShapeArabicTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ShapeArabic, LatinTextComesBackByteForByte) {
    const std::string text = "Moonshift 1.0 - level 12\nNext: \"Orion\" & co.\n";
    EXPECT_EQ(engine::shapeArabic(text), text);
}

TEST(ShapeArabic, MalformedUtf8BecomesReplacementCharactersWithALogLine) {
    engine::LogCapture logs;
    // A stray continuation byte, then "la", then a sequence cut short at the end.
    const std::string shaped = engine::shapeArabic("\x80\xD9\x84\xD8\xA7\xE2\x82");
    // U+FFFD is neutral: in a right-to-left line the one before the word ends up on its right.
    EXPECT_EQ(hex(shaped), "FFFD FEFB FFFD");
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines().front().find("byte 0"), std::string::npos) << logs.lines().front();
    EXPECT_NE(logs.lines().front().find("2 bad sequences"), std::string::npos) << logs.lines().front();
}

}  // namespace
