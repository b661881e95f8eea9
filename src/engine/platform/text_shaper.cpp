// Arabic shaping on FriBiDi: fribidi_log2vis with a right-to-left paragraph resolves the
// bidirectional order, joins the letters into presentation forms and makes the mandatory
// lam-alef ligatures.
#include "engine/platform/text_shaper.h"

#include <fribidi.h>

#include <climits>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"

namespace engine {

namespace {

// Where a ligature swallowed its second letter FriBiDi leaves this filler in its place.
constexpr char32_t kLigatureFiller = 0xFEFF;

bool isHaraka(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool isRightToLeftLetter(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// The options are applied before shaping: a haraka between lam and alef must not keep them
// from forming their ligature.
std::u32string applyOptions(const std::u32string& line, const ArabicShapeOptions& options) {
    std::u32string out;
    out.reserve(line.size());
    for (char32_t c : line) {
        if (!options.keepDiacritics && isHaraka(c)) continue;
        if (options.easternDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
    }
    return out;
}

std::u32string toVisual(const std::u32string& logical) {
    if (logical.empty() || logical.size() > static_cast<std::size_t>(INT_MAX / 4)) return logical;
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    std::vector<FriBidiChar> in(logical.begin(), logical.end());
    std::vector<FriBidiChar> out(in.size() + 1, 0);
    std::vector<FriBidiStrIndex> visualToLogical(in.size() + 1, 0);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_log2vis(in.data(), length, &direction, out.data(), nullptr, visualToLogical.data(), nullptr) == 0) {
        log("text shaper: FriBiDi could not lay out a line of " + std::to_string(logical.size()) +
            " characters; it is shown unshaped");
        return logical;
    }
    std::u32string visual;
    visual.reserve(logical.size());
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const char32_t c = static_cast<char32_t>(out[at]);
        const bool filler =
            c == kLigatureFiller && in[static_cast<std::size_t>(visualToLogical[at])] != kLigatureFiller;
        if (!filler) visual.push_back(c);
    }
    return visual;
}

std::u32string shapeLine(const std::u32string& line, const ArabicShapeOptions& options) {
    const std::u32string prepared = applyOptions(line, options);
    bool rightToLeft = false;
    for (char32_t c : prepared) rightToLeft = rightToLeft || isRightToLeftLetter(c);
    return rightToLeft ? toVisual(prepared) : prepared;
}

}  // namespace

std::string shapeArabic(const std::string& utf8, const ArabicShapeOptions& options) {
    const DecodedText decoded = decodeUtf8(utf8);
    if (decoded.invalidSequences > 0)
        log("text shaper: malformed UTF-8 at byte " + std::to_string(decoded.firstInvalidByte) + " (" +
            std::to_string(decoded.invalidSequences) + " bad sequences), shown as U+FFFD");

    const std::u32string& text = decoded.codePoints;
    std::u32string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        const bool lastLine = end == std::u32string::npos;
        if (lastLine) end = text.size();
        std::size_t contentEnd = end;
        if (contentEnd > start && text[contentEnd - 1] == U'\r') --contentEnd;
        result += shapeLine(text.substr(start, contentEnd - start), options);
        result.append(text, contentEnd, end - contentEnd);  // the '\r', if any
        if (lastLine) break;
        result.push_back(U'\n');
        start = end + 1;
    }
    return encodeUtf8(result);
}

}  // namespace engine
