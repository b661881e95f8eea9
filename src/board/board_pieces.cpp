/*
 * Prepares the templates a level is built from. On awake the component offers itself as a service,
 * sorts the robot templates by colour and gathers the decoration lists into one table indexed by
 * colour. robotOf depends on that sort, since it uses the colour's value directly as the index.
 */
#include "board/board_pieces.h"

#include <algorithm>

#include "board/robot.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"

namespace moonshift {

namespace {
// A template without a Robot counts as -1 and so sorts ahead of the real colours, pushing them one
// entry up.
int colorValueOf(const engine::TemplateRef& pool) {
    const Robot* robot = pool.prototype<Robot>();
    return robot ? static_cast<int>(robot->color) : -1;
}
}  // namespace

void BoardPieces::fields(engine::FieldVisitor& v) {
    v.formerly("noneDecorations", "NONEDoodads");
    v.field("noneDecorations", noneDecorations);
    v.formerly("blueDecorations", "BlueDoodads");
    v.field("blueDecorations", blueDecorations);
    v.formerly("redDecorations", "RedDoodads");
    v.field("redDecorations", redDecorations);
    v.formerly("greenDecorations", "GreenDoodads");
    v.field("greenDecorations", greenDecorations);
    v.formerly("orangeDecorations", "OrangeDoodads");
    v.field("orangeDecorations", orangeDecorations);
    v.formerly("whiteDecorations", "WhiteDoodads");
    v.field("whiteDecorations", whiteDecorations);
    v.formerly("blackDecorations", "BlackDoodads");
    v.field("blackDecorations", blackDecorations);
    v.formerly("violetDecorations", "VioletDoodads");
    v.field("violetDecorations", violetDecorations);
    v.formerly("robots", "Robots");
    v.field("robots", robots);
}

void BoardPieces::awake() {
    scene().services().provide<BoardPieces>(*this);
    // Position equals colour only with exactly one template per colour. Colours 0, 1, 1, 2 leave a
    // 1 at entry 2, so robotOf throws for value 2, while value 1 gets whichever of its two came
    // first in the scene data.
    std::stable_sort(robots.begin(), robots.end(), [](const engine::TemplateRef& a, const engine::TemplateRef& b) {
        return colorValueOf(a) < colorValueOf(b);
    });
    gatherDecorationPools();
}

void BoardPieces::gatherDecorationPools() {
    doodadsList.assign(static_cast<std::size_t>(numberOfColors), {});
    // The order here decides which colour each pool belongs to, so it must follow the ColorType
    // values. The array also needs at least numberOfColors entries, as the loop below runs that
    // far.
    const std::vector<engine::TemplateRef>* pools[] = {&noneDecorations,  &blueDecorations,   &redDecorations,
                                                       &greenDecorations, &orangeDecorations, &whiteDecorations,
                                                       &blackDecorations, &violetDecorations};
    // These are copies: changing a pool such as redDecorations after awake does not reach
    // doodadsList.
    for (std::size_t c = 0; c < doodadsList.size(); ++c) doodadsList[c] = *pools[c];
}

const engine::TemplateRef& BoardPieces::robotOf(ColorType color) const {
    const int value = static_cast<int>(color);
    // The range check must come first, as it guards the indexing in the colour comparison. The
    // reference returned points into robots and holds only while that list is unchanged.
    if (value >= 0 && static_cast<std::size_t>(value) < robots.size() &&
        colorValueOf(robots[static_cast<std::size_t>(value)]) == value)
        return robots[static_cast<std::size_t>(value)];
    throw engine::SceneDataError("BoardPieces on \"" + object().name + "\"", "Robots",
                                 std::string("no piece template of colour ") + board::colorName(color) + " at entry " +
                                     std::to_string(value) + " (one template per colour, 0 to 7)");
}

}  // namespace moonshift
