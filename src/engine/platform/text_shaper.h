// Arabic shaping for a plain left-to-right text renderer: contextual letter forms, visual order.
#pragma once

#include <string>

namespace engine {

struct ArabicShapeOptions {
    bool keepDiacritics = false;  // harakat (U+064B..U+065F, U+0670) are dropped unless set
    bool easternDigits = false;   // 0-9 become Arabic-Indic digits (U+0660..U+0669) when set
};

// Returns utf8 with each line that holds right-to-left letters laid out right to left as seen
// on screen (paragraph direction right to left), Arabic letters replaced by their joined
// presentation forms (isolated, initial, medial, final; lam-alef as one ligature) and
// brackets mirrored. Runs of digits and of Latin text keep their reading order ("123" stays
// "123"). Lines without right-to-left letters come back unchanged, apart from the options.
// Lines are split at '\n' (a "\r\n" ending is kept) and shaped each on its own. Malformed
// UTF-8 becomes U+FFFD, with a log line.
std::string shapeArabic(const std::string& utf8, const ArabicShapeOptions& options = {});

}  // namespace engine
