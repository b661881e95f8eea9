// The UTF-8 codec behind the text shaper.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/utf8.h"

namespace {

// One malformed or well-formed byte string and what decoding must give. firstInvalid is a byte
// offset into bytes, not an index into the decoded text, and it is compared only when invalid is
// above 0.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
    std::size_t invalid;
    std::size_t firstInvalid;
};

// A sequence that breaks off counts once, however many of its bytes were present, and the byte
// that broke it is decoded afresh: E2 82 7A gives U+FFFD, then z, with one bad sequence at byte 0.
// FF FE counts twice, as neither byte can start a sequence.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "Moon", U"Moon", 0, 0},
    {"AllLengths", "a\xC3\xA9\xD8\xB3\xE2\x82\xAC\xF0\x9F\x8C\x99", U"a\u00E9\u0633\u20AC\U0001F319", 0, 0},
    {"LoneContinuation", "a\x80z", U"a\uFFFDz", 1, 1},
    {"OverlongSlash", "\xC0\xAF", U"\uFFFD", 1, 0},
    {"OverlongThreeBytes", "\xE0\x80\xAF", U"\uFFFD", 1, 0},
    {"Surrogate", "x\xED\xA0\x80", U"x\uFFFD", 1, 1},
    {"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD", 1, 0},
    {"CutShortAtEnd", "ok\xE2\x82", U"ok\uFFFD", 1, 2},
    {"CutShortBeforeAscii", "\xE2\x82z", U"\uFFFDz", 1, 0},
    {"BadLeadByte", "\xFF\xFE", U"\uFFFD\uFFFD", 2, 0},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, DecodesAndCountsBadSequences) {
    const DecodeCase& c = GetParam();
    const engine::DecodedText decoded = engine::decodeUtf8(c.bytes);
    EXPECT_TRUE(decoded.codePoints == c.expected);
    EXPECT_EQ(decoded.invalidSequences, c.invalid);
    if (c.invalid > 0) {
        EXPECT_EQ(decoded.firstInvalidByte, c.firstInvalid);
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeUtf8Test, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& param) {
                             return std::string(param.param.name);
                         });

// The text holds characters of one, two, three and four bytes and ends with U+10FFFF, the highest
// code point.
TEST(EncodeUtf8, RoundTripsEveryLengthAndReplacesSurrogates) {
    const std::u32string text = U"a\u00E9\u0633\u20AC\U0001F319\U0010FFFF";
    const std::string bytes = engine::encodeUtf8(text);
    EXPECT_EQ(bytes, "a\xC3\xA9\xD8\xB3\xE2\x82\xAC\xF0\x9F\x8C\x99\xF4\x8F\xBF\xBF");
    EXPECT_TRUE(engine::decodeUtf8(bytes).codePoints == text);
    // Built from a number because a string literal may not spell a surrogate with an escape. This
    // value and 0x110000, one past the last code point, both come out as EF BF BD, the encoding of
    // U+FFFD.
    EXPECT_EQ(engine::encodeUtf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(engine::encodeUtf8(std::u32string(1, char32_t(0x110000))), "\xEF\xBF\xBD");
}

}  // namespace
