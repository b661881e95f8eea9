// The settings page's controls, each showing one of the player's settings (game::Settings) and
// changing it: a volume's slider with its percentage, and a button that steps through the choices of
// the typing speed or of reduced motion, one label per choice.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/listeners.h"
#include "ui/button.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class Slider;

class VolumeSlider : public engine::Component {
public:
    MOONSHIFT_COMPONENT(VolumeSlider)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // shows the stored volume, and follows every later change

    std::string volume = "music";  // "music" or "effects"
    engine::Ref<Slider> slider;
    engine::Ref<engine::TextRenderer> percent;  // "80 %"

private:
    void showSetting();
    game::Subscription changed_;
};

class SettingChoice : public Button {
public:
    MOONSHIFT_COMPONENT(SettingChoice)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // shows the stored choice, and follows every later change
    void onTap() override;  // the next choice, kept at once

    // "typingSpeed" (slow, normal, fast, instant) or "reducedMotion" (off, on).
    std::string setting = "typingSpeed";
    // One label per choice, in the order above; only the chosen one is shown.
    std::vector<engine::Ref<engine::Object>> labels;

    int chosen() const;

private:
    void showSetting();
    game::Subscription changed_;
};

}  // namespace moonshift
