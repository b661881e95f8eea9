/*
 * Copies a text's font and size, and tells bold by the font name's ending.
 */
#include "language/text_look.h"

#include "engine/render/text_renderer.h"

namespace moonshift {

TextLook TextLook::of(const engine::TextRenderer& text) { return {text.font, text.size}; }

bool TextLook::bold() const { return font.ends_with("-bold"); }

}  // namespace moonshift
