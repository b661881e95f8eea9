// The button that steps the game to the next language, and may show its own label in it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "language/text_look.h"
#include "ui/button.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class LanguageButton : public Button {
public:
    MOONSHIFT_COMPONENT(LanguageButton)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // starts the 2 s check of startOn0
    void start() override;
    void onTap() override;

    bool changeOwnText = false;
    std::vector<std::string> texts;  // the button's own label for each language index
    bool startOn0 = false;           // 2 s after creation, back to the first language

    // Shows the button's own label in `language`.
    void showLabel(int language);

private:
    engine::Routine adjustLanguage();
    engine::TextRenderer* label();

    engine::Ref<engine::TextRenderer> label_;
    TextLook look_;
    bool lookKept_ = false;
};

}  // namespace moonshift
