#include "tutorial/typing_language.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"

namespace moonshift {

int typingLanguage(const engine::Scene&) { return 0; }

void applyTypingLook(engine::Scene&, engine::TextRenderer& text, int, const std::string& font, float size) {
    if (!font.empty()) text.font = font;
    if (size > 0) text.size = size;
}

}  // namespace moonshift
