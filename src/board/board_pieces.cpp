#include "board/board_pieces.h"

#include <algorithm>

#include "board/robot.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"

namespace moonshift {

namespace {
int colorValueOf(const engine::TemplateRef& pool) {
    const Robot* robot = pool.prototype<Robot>();
    return robot ? static_cast<int>(robot->color) : -1;
}
}  // namespace

void BoardPieces::fields(engine::FieldVisitor& v) {
    v.field("NONEDoodads", noneDoodads);
    v.field("BlueDoodads", blueDoodads);
    v.field("RedDoodads", redDoodads);
    v.field("GreenDoodads", greenDoodads);
    v.field("OrangeDoodads", orangeDoodads);
    v.field("WhiteDoodads", whiteDoodads);
    v.field("BlackDoodads", blackDoodads);
    v.field("VioletDoodads", violetDoodads);
    v.field("Robots", robots);
}

void BoardPieces::awake() {
    scene().services().provide<BoardPieces>(*this);
    std::stable_sort(robots.begin(), robots.end(), [](const engine::TemplateRef& a, const engine::TemplateRef& b) {
        return colorValueOf(a) < colorValueOf(b);
    });
    addDoodadsToMajorList();
}

void BoardPieces::addDoodadsToMajorList() {
    doodadsList.assign(static_cast<std::size_t>(numberOfColors), {});
    const std::vector<engine::TemplateRef>* pools[] = {&noneDoodads,   &blueDoodads,  &redDoodads,   &greenDoodads,
                                                       &orangeDoodads, &whiteDoodads, &blackDoodads, &violetDoodads};
    for (std::size_t c = 0; c < doodadsList.size(); ++c) doodadsList[c] = *pools[c];
}

const engine::TemplateRef& BoardPieces::robotOf(ColorType color) const {
    const int value = static_cast<int>(color);
    if (value >= 0 && static_cast<std::size_t>(value) < robots.size() &&
        colorValueOf(robots[static_cast<std::size_t>(value)]) == value)
        return robots[static_cast<std::size_t>(value)];
    throw engine::SceneDataError("BoardPieces on \"" + object().name + "\"", "Robots",
                                 std::string("no piece template of colour ") + board::colorName(color) + " at entry " +
                                     std::to_string(value) + " (one template per colour, 0 to 7)");
}

}  // namespace moonshift
