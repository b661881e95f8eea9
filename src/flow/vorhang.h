// The curtain: two coloured halves that slide across the camera's view, optionally with the name of
// the level about to start, stay while the scene under them changes, slide on out and remove themselves.
#pragma once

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

class Vorhang : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Vorhang)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;   // stands at startPos, as large as the view needs
    void update() override;  // a window that changes shape under the curtain stays covered

    std::vector<engine::Ref<engine::SpriteRenderer>> Vorhang1Sprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> Vorhang2Sprites;
    // Our renderers have no separate material: these are tinted like the sprites (a text or a
    // sprite renderer on the half).
    std::vector<engine::Ref<engine::Object>> Vorhang1Mats;
    std::vector<engine::Ref<engine::Object>> Vorhang2Mats;
    engine::Ref<engine::Object> Vorhang1Obj;
    engine::Ref<engine::Object> Vorhang2Obj;
    float VorhangTimeIn = 0.6f;
    engine::Vec3 startPos;
    float xIn = 17;
    float xOut = 17;
    engine::Ref<engine::TextRenderer> levelNr;

    void ChangeColors(engine::Color color1, engine::Color color2);
    void showLevelNr(const std::string& nr);
    void In();
    void Out();
    void DeleteMe();

    bool isOpening() const { return opening_; }

    // The halves are drawn for the portrait views: closed they cover this much around the middle.
    static constexpr float kCoveredHalfWidth = 8, kCoveredHalfHeight = 14;
    // How much larger than drawn the curtain must be to cover the main camera's view (1 on phones).
    float scaleForView() const;

private:
    bool opening_ = false;
    void fitView();
};
