// What both Arabic shapers (FriBiDi's on the desktop, the browser build's own) do alike: the options
// applied before shaping, and a text shaped one line at a time.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/text_shaper.h"

namespace engine::shaping {

// Harakat: U+064B..U+065F and U+0670.
bool isHaraka(char32_t c);

// Drops the harakat and turns the digits as the options say. Applied before shaping, so that a haraka
// between lam and alef does not keep them from forming their ligature.
std::u32string applyOptions(const std::u32string& line, const ArabicShapeOptions& options);

// Splits `utf8` at '\n' (a "\r\n" ending is kept), passes each line through `shapeLine` and joins them
// again; malformed UTF-8 becomes U+FFFD, with a log line.
std::string shapeEachLine(const std::string& utf8,
                          const std::function<std::u32string(const std::u32string&)>& shapeLine);

}  // namespace engine::shaping
