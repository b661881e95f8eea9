/*
 * Finds the player's language and gives a text the look for it, starting from the caller's font
 * and size, so that one language's look does not build on another's.
 */
#include "tutorial/typing_language.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "language/font_material.h"
#include "language/language_manager.h"
#include "language/text_look.h"

namespace moonshift {

int typingLanguage(const engine::Scene& scene) {
    const LanguageManager* languages = scene.service<LanguageManager>();
    return languages ? languages->current() : 0;
}

void applyTypingLook(engine::Scene& scene, engine::TextRenderer& text, int language, const std::string& font,
                     float size) {
    // An empty font or a size of 0 or less falls back to what the text has now: size 0 on a text
    // of size 3 gives 3.
    const TextLook base{font.empty() ? text.font : font, size > 0 ? size : text.size};
    const LanguageManager* languages = scene.service<LanguageManager>();
    if (!languages) {
        text.font = base.font;
        text.size = base.size;
        return;
    }
    // The string is the typing's own; only the language's font and material are taken here.
    const std::string typed = text.text;
    languages->show(text, "", language, base);
    text.text = typed;
}

}  // namespace moonshift
