// UTF-8 to code points and back, strict about malformed input.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct DecodedText {
    std::u32string codePoints;
    std::size_t invalidSequences = 0;  // each became one U+FFFD
    std::size_t firstInvalidByte = 0;  // offset of the first one (when any)
};

// Overlong forms, surrogates, values above U+10FFFF and truncated sequences are invalid.
DecodedText decodeUtf8(const std::string& text);

void appendUtf8(char32_t codePoint, std::string& out);
std::string encodeUtf8(const std::u32string& codePoints);

}  // namespace engine
