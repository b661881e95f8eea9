/*
 * Decodes UTF-8 text, hands it line by line to a caller's shaping function and encodes the joined
 * results again. Line endings never reach that function, so reordering cannot move them. The
 * option filter is separate and works on one decoded line, so a shaping function can call it
 * before its own layout.
 */
#include "engine/platform/text_shaper_lines.h"

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"

namespace engine::shaping {

bool isHaraka(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::u32string applyOptions(const std::u32string& line, const ArabicShapeOptions& options) {
    std::u32string out;
    out.reserve(line.size());
    for (char32_t c : line) {
        if (!options.keepDiacritics && isHaraka(c)) continue;
        // For example, '7' becomes 0x0660 + 7, which is U+0667.
        if (options.easternDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
    }
    return out;
}

std::string shapeEachLine(const std::string& utf8,
                          const std::function<std::u32string(const std::u32string&)>& shapeLine) {
    const DecodedText decoded = decodeUtf8(utf8);
    if (decoded.invalidSequences > 0)
        log("text shaper: malformed UTF-8 at byte " + std::to_string(decoded.firstInvalidByte) + " (" +
            std::to_string(decoded.invalidSequences) + " bad sequences), shown as U+FFFD");

    const std::u32string& text = decoded.codePoints;
    std::u32string result;
    result.reserve(text.size());
    std::size_t start = 0;
    // start may equal the size: after "a\n" a last empty line is still shaped, and the loop ends
    // through the break.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        const bool lastLine = end == std::u32string::npos;
        if (lastLine) end = text.size();
        std::size_t contentEnd = end;
        // For "ab\r\n" end is 3 and contentEnd 2, so only "ab" is shaped.
        if (contentEnd > start && text[contentEnd - 1] == U'\r') --contentEnd;
        result += shapeLine(text.substr(start, contentEnd - start));
        result.append(text, contentEnd, end - contentEnd);  // the '\r', if any
        if (lastLine) break;
        result.push_back(U'\n');
        start = end + 1;
    }
    return encodeUtf8(result);
}

}  // namespace engine::shaping
