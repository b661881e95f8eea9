// Arabic shaping on FriBiDi: fribidi_log2vis with a right-to-left paragraph resolves the
// bidirectional order, joins the letters into presentation forms and makes the mandatory
// lam-alef ligatures.
#include "engine/platform/text_shaper.h"

#include <fribidi.h>

#include <climits>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/text_shaper_lines.h"
#include "engine/platform/utf8.h"

namespace engine {

namespace {

// Where a ligature swallowed its second letter FriBiDi leaves this filler in its place.
constexpr char32_t kLigatureFiller = 0xFEFF;

// Digits do not count, not even Arabic-Indic ones, so a line of digits alone is never reordered.
bool isRightToLeftLetter(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// Expects one line without its line ending. FriBiDi indexes with a signed int, so an oversized
// line is returned as it came, as is an empty one.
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
        // A lam-alef pair comes out as the ligature plus a filler whose logical position holds a
        // letter, so two input characters become one. A U+FEFF that was already in the input maps
        // back to itself and is kept.
        const bool filler =
            c == kLigatureFiller && in[static_cast<std::size_t>(visualToLogical[at])] != kLigatureFiller;
        if (!filler) visual.push_back(c);
    }
    return visual;
}

// The options come first, so FriBiDi orders and joins the characters that will really be shown. A
// line without right-to-left letters must skip toVisual: its paragraph direction is fixed to right
// to left, which would turn "abc!" into "!abc".
std::u32string shapeLine(const std::u32string& line, const ArabicShapeOptions& options) {
    const std::u32string prepared = shaping::applyOptions(line, options);
    bool rightToLeft = false;
    for (char32_t c : prepared) rightToLeft = rightToLeft || isRightToLeftLetter(c);
    return rightToLeft ? toVisual(prepared) : prepared;
}

}  // namespace

std::string shapeArabic(const std::string& utf8, const ArabicShapeOptions& options) {
    return shaping::shapeEachLine(utf8, [&](const std::u32string& line) { return shapeLine(line, options); });
}

}  // namespace engine
