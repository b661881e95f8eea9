// The build of a level in its fixed order: settings, sorted spots, robots, lines, decorations, solve.
#include "board/level_builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/board_pieces.h"
#include "board/follow_position.h"
#include "board/level.h"
#include "board/level_host.h"
#include "board/robot.h"
#include "board/rules/level_data.h"
#include "board/rules/solve.h"
#include "board/rules/spot_order.h"
#include "board/spot.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"

namespace moonshift {

// Both callers check the template and the place first, so neither is tested here. The picture
// becomes a child of the level, starts at the place's current position and keeps that place as its
// follow target.
void LevelBuilder::showPlanet(const engine::TemplateRef& picture, engine::Object& place) {
    engine::Object& planet = engine::instantiate(level_.scene(), picture, place.position(), 0, &level_.object());
    // The level owns its planet; the screen's layout moves its place when the window changes shape.
    planet.addComponent<FollowPosition>().target = &place;
}

// Has to run before build(): sortSpots() reads `randomize` and prepareDropIn() reads `dropRobots`.
// The host must be set earlier still, since without one the name, counters and planet are skipped
// while the settings are stored all the same.
void LevelBuilder::setValues(const LevelParameters& levelSelect) {
    Level& l = level_;
    l.levelParameters_ = levelSelect;
    l.fromLevelParameters_ = true;
    if (l.host_) l.host_->showLevelName(levelSelect.customLevelName);
    // The level's own `dontRandomize` outranks the button: with it set, the colours stay as placed
    // even when the parameters ask for a shuffle.
    l.randomize = l.dontRandomize ? false : levelSelect.randomize;
    l.timeFactor_ = levelSelect.timeFactor;
    l.stepsFactor_ = levelSelect.stepsFactor;
    l.dropRobots = levelSelect.dropRobots;
    l.showAwards = levelSelect.showAwards;
    if (l.host_) l.host_->showCounters(levelSelect.counterType, l.lineColorOfLevel());
    engine::Object* planetSpot = l.host_ ? l.host_->planetSpot() : nullptr;
    if (levelSelect.planetPrefab && planetSpot) showPlanet(levelSelect.planetPrefab, *planetSpot);
    // Recording the level as the last one played belongs to the progress tracker of the star map.
}

// A mode gives no factors or drop-in of its own, so the time factor is fixed at 2 and the drop-in
// is off. `stepsFactor_` is left as it stood. The shuffle depends on `dontRandomize` alone, and
// awards show only in random mode.
void LevelBuilder::setValues(const ModeParameters& modeSelect) {
    Level& l = level_;
    l.modeParameters_ = modeSelect;
    l.modeLevel_ = true;
    if (l.host_) l.host_->showLevelName("");
    engine::Object* planetSpot = l.host_ ? l.host_->planetSpot() : nullptr;
    if (modeSelect.questionMark && planetSpot) showPlanet(modeSelect.questionMark, *planetSpot);
    l.dropRobots = false;
    l.timeFactor_ = 2.0f;
    l.randomize = !l.dontRandomize;
    l.showAwards = modeSelect.randomMode;
    if (l.host_) l.host_->showCounters(modeSelect.counterType, l.lineColorOfLevel());
}

// The order matters: sortSpots() settles the indices and fills `board_`, which the lines and the
// solve read. The solve also needs `start_`, so it follows the arranging of the robots.
void LevelBuilder::build() {
    Level& l = level_;
    sortSpots();
    sortRobots();
    // The strokes planned from `board_` carry spot indices that are looked up in `spots`, so both
    // must be in the same sorted order by now.
    l.lines_.build(l.scene(), l.object(), l.spots, l.board_, l.normalLineColor);
    if (const BoardPieces* pools = l.scene().service<BoardPieces>()) l.decorations_.build(l.scene(), l.spots, *pools);
    else l.decorations_.build(l.scene(), l.spots);
    arrangeRobots();
    if (!l.dontSolve) solve();
    prepareDropIn();
}

void LevelBuilder::sortSpots() {
    std::vector<engine::Ref<Spot>>& spots = level_.spots;
    std::vector<ColorType> colors;
    colors.reserve(spots.size());
    // A null spot still gets an entry, NONE, so that colours and spots share their indices.
    for (const auto& spot : spots) colors.push_back(spot ? spot->color : ColorType::NONE);
    if (level_.randomize) {
        // The exchange touches only the list of colours; the loop below carries each result to its
        // spot, with its paint and name.
        board::exchangeSpotColors(colors, engine::random());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            Spot* spot = spots[i].get();
            if (!spot) continue;
            spot->color = colors[i];
            spot->repaint(spot->color);
            spot->rename();
        }
    }
    // Each entry is an index into the old list: an order of {2, 0, 1} puts old spot 2 at the
    // front, then 0, then 1.
    const std::vector<int> order = board::sortSpotsByColor(colors);
    std::vector<engine::Ref<Spot>> sorted;
    sorted.reserve(order.size());
    for (int from : order) sorted.push_back(spots[static_cast<std::size_t>(from)]);
    spots = std::move(sorted);
    for (std::size_t k = 0; k < spots.size(); ++k) {
        if (!spots[k]) continue;
        // Indices are given out only after the sort, since the rules, lines and robots refer to
        // spots by sorted position.
        spots[k]->index = static_cast<int>(k);
        spots[k]->joinLevel(level_);
    }
    rebuildBoardView();
}

// A null spot becomes an empty BoardSpot instead of being left out, so every later spot keeps its
// index on the board.
void LevelBuilder::rebuildBoardView() {
    level_.board_ = {};
    for (const auto& spot : level_.spots) level_.board_.spots.push_back(spot ? spot->ruleView() : board::BoardSpot{});
}

void LevelBuilder::sortRobots() {
    Level& l = level_;
    const BoardPieces* pools = l.scene().service<BoardPieces>();
    if (!pools) throw std::runtime_error("the scene has no BoardPieces: the robots of a level cannot be made");
    l.robots_.clear();
    for (std::size_t k = 0; k < l.spots.size(); ++k) {
        Spot* spot = l.spots[k].get();
        if (!spot) continue;
        const engine::TemplateRef& made = pools->robotOf(spot->color);
        if (k == 0) {
            // The free spot's robot keeps the template itself: a placeholder, never on the board.
            l.robots_.emplace_back(made.prototype<Robot>());
            continue;
        }
        // The robot starts one unit nearer the viewer than its spot, and belongs to the level, not
        // to the spot.
        engine::Object& copy =
            engine::instantiate(l.scene(), made, spot->object().position() + engine::Vec3{0, 0, -1}, 0, &l.object());
        Robot* robot = copy.getComponent<Robot>();
        if (!robot)
            throw engine::SceneDataError("BoardPieces on \"" + pools->object().name + "\"", "Robots",
                                         "the template \"" + made.name() + "\" has no Robot");
        robot->joinLevel(l, static_cast<int>(k));
        l.robots_.emplace_back(robot);
    }
}

// A `solverLimit` of zero or less means the default limit; a positive one is cut to
// `kStateLimitCap`. Only a solved search writes `stepsRequired`; otherwise it keeps its earlier
// value and the counters go.
void LevelBuilder::solve() {
    Level& l = level_;
    // Scene data may ask for more than level files can; the cap keeps the search's memory bounded.
    const std::size_t limit = l.solverLimit > 0
                                  ? std::min(static_cast<std::size_t>(l.solverLimit), board::kStateLimitCap)
                                  : board::kDefaultStateLimit;
    board::SolveResult result;
    try {
        // The start needs one entry per spot. Throwing here sends a missing or invalid start
        // through the same catch as a board the search rejects, so it is logged and the build goes
        // on.
        if (l.start_.size() != l.board_.spots.size() || !board::isValidPlacement(l.start_))
            throw std::invalid_argument("the level has no start position");
        result = board::solve(l.board_, board::colorsOnSpots(l.board_, l.start_), board::SolveOptions{limit, false});
    } catch (const std::invalid_argument& fault) {
        // A board the level could not have built; it is played like an unsolvable one.
        engine::log(std::string("Solver: ") + fault.what());
        result = board::SolveResult{};
    }
    if (result.status == board::SolveStatus::solved) {
        l.stepsRequired = result.minMoves;
        return;
    }
    // Unsolvable, or too large to search within the limit: the level is played without counters.
    if (l.host_) l.host_->hideCounters();
}

}  // namespace moonshift
