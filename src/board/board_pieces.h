// The pools a level builds from: the decoration templates per colour and the robot templates.
#pragma once

#include <vector>

#include "board/palette.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace moonshift {

class BoardPieces : public engine::Component {
public:
    MOONSHIFT_COMPONENT(BoardPieces)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves the scene, Robots sorted by colour, the pools by colour

    std::vector<std::vector<engine::TemplateRef>> doodadsList;  // by ColorType value
    std::vector<engine::TemplateRef> noneDecorations, blueDecorations, redDecorations, greenDecorations,
        orangeDecorations, whiteDecorations, blackDecorations, violetDecorations;

private:
    int numberOfColors = 8;

public:
    std::vector<engine::TemplateRef> robots;  // entry c is the robot template of colour c

    // The robot template of a colour; throws a SceneDataError naming the field when there is none.
    const engine::TemplateRef& robotOf(ColorType color) const;

private:
    void gatherDecorationPools();
};

}  // namespace moonshift
