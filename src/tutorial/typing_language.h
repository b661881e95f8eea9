// The language a typed text is typed in, and the font it takes for that language.
#pragma once

#include <string>

#include "language/language_manager.h"

namespace engine {
class Scene;
class TextRenderer;
}  // namespace engine

namespace moonshift {

// The player's language now (0 when the scene has no language manager).
int typingLanguage(const engine::Scene& scene);
// The language's font (bold stays bold) and font material, from the font and size the text has in the
// scene.
void applyTypingLook(engine::Scene& scene, engine::TextRenderer& text, int language, const std::string& font,
                     float size);

}  // namespace moonshift
