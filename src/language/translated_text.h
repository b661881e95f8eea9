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

    // The value that stands in every language's string where it says {n} (a number, a target), shown
    // at once in the current language.
    void fill(const std::string& value);
    // The string of `language` with the value in place.
    std::string filled(int language) const;
    static constexpr const char* kPlaceholder = "{n}";

private:
    engine::Ref<engine::TextRenderer> text_;
    TextLook look_;
    std::string fill_;
};

}  // namespace moonshift
