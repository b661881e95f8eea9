// A text of the scene shown in the current language: one string per language index.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "language/text_look.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class TranslatedText : public engine::Component {
public:
    MOONSHIFT_COMPONENT(TranslatedText)
    void fields(engine::FieldVisitor& v) override;
    // Finds the text of its own object and joins the languages' list; a text that starts after the
    // language was switched shows that language at once.
    void start() override;

    std::vector<std::string> texts;  // the string for each language index

    // Shows the string, font and font material of `language`; does nothing before start.
    void show(int language);
    bool found() const { return static_cast<bool>(text_); }

private:
    engine::Ref<engine::TextRenderer> text_;
    TextLook look_;
};

}  // namespace moonshift
