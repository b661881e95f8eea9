// What a text looked like as the scene laid it out, before any language changed it.
#pragma once

#include <string>

namespace engine {
class TextRenderer;
}

namespace moonshift {

struct TextLook {
    std::string font;  // a font name of the fonts list: a family ("sans"), bold as "<family>-bold"
    float size = 0;

    static TextLook of(const engine::TextRenderer& text);
    bool bold() const;
};

}  // namespace moonshift
