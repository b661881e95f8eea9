// A small strict UTF-8 codec (the shaper needs code points; fonts need valid text back).
#include "engine/platform/utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

DecodedText decodeUtf8(const std::string& text) {
    DecodedText result;
    // Each code point takes at least one byte, so the byte count is an upper bound and the pushes
    // below never reallocate.
    result.codePoints.reserve(text.size());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        // The least value that needs this many bytes; it catches overlong forms. C0 80 decodes to
        // 0 with length 2, which is below 0x80 and so invalid.
        char32_t smallest = 0;
        if (lead < 0x80) {
            result.codePoints.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        }
        // A stray continuation byte or a lead of 0xF8 and above leaves length at 0 and fails here.
        // The size test must come before the loop, which reads up to length - 1 bytes past the
        // lead.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = isContinuation(next);
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        valid = valid && value >= smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        if (valid) {
            result.codePoints.push_back(value);
            i += static_cast<std::size_t>(length);
        } else {
            if (result.invalidSequences == 0) result.firstInvalidByte = i;
            ++result.invalidSequences;
            // One mark stands for the whole bad sequence: E2 82 41 gives U+FFFD and then 'A',
            // since 82 is skipped and 41 is decoded afresh.
            result.codePoints.push_back(kReplacement);
            // Skip the bad lead byte and any continuation bytes that hang on it.
            ++i;
            while (i < size && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
        }
    }
    return result;
}

void appendUtf8(char32_t c, std::string& out) {
    // Replacing surrogates and values out of range first means that whatever is appended is
    // accepted by decodeUtf8 again.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The high bits go into the lead byte and the low six into the next: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(const std::u32string& codePoints) {
    std::string out;
    out.reserve(codePoints.size() * 2);
    for (char32_t c : codePoints) appendUtf8(c, out);
    return out;
}

}  // namespace engine
