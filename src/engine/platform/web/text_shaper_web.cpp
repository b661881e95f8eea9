// Arabic shaping in the browser build, where FriBiDi is not at hand.
#include "engine/platform/log.h"
#include "engine/platform/text_shaper.h"

namespace engine {

std::string shapeArabic(const std::string& utf8, const ArabicShapeOptions&) {
    log("text: Arabic shaping is not built into the browser build yet; text left as it is");
    return utf8;
}

}  // namespace engine
