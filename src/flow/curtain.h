// The curtain: two coloured halves that close over the view while the screen changes, then open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

// The halves slide across the camera's view, optionally with the name of the level about to start,
// stay while the scene under them changes, slide on out and remove themselves.
class Curtain : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Curtain)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;   // stands at startPos, as large as the view needs
    void update() override;  // a window that changes shape under the curtain stays covered

    std::vector<engine::Ref<engine::SpriteRenderer>> firstHalfSprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> secondHalfSprites;
    // Our renderers have no separate material: these are tinted like the sprites (a text or a
    // sprite renderer on the half).
    std::vector<engine::Ref<engine::Object>> firstHalfTinted;
    std::vector<engine::Ref<engine::Object>> secondHalfTinted;
    engine::Ref<engine::Object> firstHalf;
    engine::Ref<engine::Object> secondHalf;
    float slideTime = 0.6f;
    engine::Vec3 startPos;
    float xIn = 17;
    float xOut = 17;
    engine::Ref<engine::TextRenderer> label;

    // Slides the halves in, tinted `first` and `second`; `text` (the level about to start) shows on them.
    void close(engine::Color first, engine::Color second, const std::optional<std::string>& text = std::nullopt);
    // Slides them on out; the curtain removes itself when they are gone.
    void open();
    void remove();

    bool isOpening() const { return opening_; }

    // The halves are drawn for the portrait views: closed they cover this much around the middle.
    static constexpr float kCoveredHalfWidth = 8, kCoveredHalfHeight = 14;
    // How much larger than drawn the curtain must be to cover the main camera's view (1 on phones).
    float scaleForView() const;

private:
    bool opening_ = false;
    void fitView();
};

}  // namespace moonshift
