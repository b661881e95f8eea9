#include "board/board_pieces.h"

#include <algorithm>

#include "board/robot.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"

namespace {
int colorValueOf(const engine::TemplateRef& robot) {
    const Robot* item = robot.prototype<Robot>();
    return item ? static_cast<int>(item->color) : -1;
}
}  // namespace

void BoardPieces::fields(engine::FieldVisitor& v) {
    v.field("NONEDoodads", NONEDoodads);
    v.field("BlueDoodads", BlueDoodads);
    v.field("RedDoodads", RedDoodads);
    v.field("GreenDoodads", GreenDoodads);
    v.field("OrangeDoodads", OrangeDoodads);
    v.field("WhiteDoodads", WhiteDoodads);
    v.field("BlackDoodads", BlackDoodads);
    v.field("VioletDoodads", VioletDoodads);
    v.field("Robots", Robots);
}

void BoardPieces::awake() {
    scene().services().provide<BoardPieces>(*this);
    std::stable_sort(Robots.begin(), Robots.end(), [](const engine::TemplateRef& a, const engine::TemplateRef& b) {
        return colorValueOf(a) < colorValueOf(b);
    });
    AddDoodadsToMajorList();
}

void BoardPieces::AddDoodadsToMajorList() {
    DoodadsList.assign(static_cast<std::size_t>(numberOfColors), {});
    const std::vector<engine::TemplateRef>* pools[] = {&NONEDoodads,  &BlueDoodads,  &RedDoodads,   &GreenDoodads,
                                                        &OrangeDoodads, &WhiteDoodads, &BlackDoodads, &VioletDoodads};
    for (std::size_t c = 0; c < DoodadsList.size(); ++c) DoodadsList[c] = *pools[c];
}

const engine::TemplateRef& BoardPieces::robotOf(colorType color) const {
    const int value = static_cast<int>(color);
    if (value >= 0 && static_cast<std::size_t>(value) < Robots.size() &&
        colorValueOf(Robots[static_cast<std::size_t>(value)]) == value)
        return Robots[static_cast<std::size_t>(value)];
    throw engine::SceneDataError("BoardPieces on \"" + object().name + "\"", "Robots",
                                 std::string("no piece template of colour ") + board::colorName(color) +
                                     " at entry " + std::to_string(value) + " (one template per colour, 0 to 7)");
}
