// The level controller's creation, its parameters, and the build of a level in its fixed order.
#include "board/level.h"

#include <stdexcept>

#include "board/board_pieces.h"
#include "board/decoration.h"
#include "board/follow_position.h"
#include "board/level_host.h"
#include "board/line.h"
#include "board/robot.h"
#include "board/rules/base_order.h"
#include "board/spot.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"

namespace moonshift {

Level::Level() = default;

Level::~Level() = default;

void Level::fields(engine::FieldVisitor& v) {
    v.field("spots", spots);
    v.field("ItemLayout", itemLayout);
    v.field("dontRandomize", dontRandomize);
    v.field("dontSolve", dontSolve);
    v.field("stepsRequiredPreset", stepsRequiredPreset);
    v.field("stepsRequired", stepsRequired);
    v.field("normalLineColor", normalLineColor, colorTypeNames());
    v.field("isTutorial", isTutorial);
    v.field("isLastTutorial", isLastTutorial);
    v.field("solverStateLimit", solverLimit);
}

void Level::awake() { scene().services().provide<Level>(*this); }

void Level::onDestroy() {
    // A level left midway takes its taps with it; the next one opens them when its clock starts.
    allowTaps(false);
}

void Level::update() {
    if (timeRunning && play_) play_->advanceTime(clock().delta);
}

engine::Color Level::lineColorOfLevel() const {
    engine::Color c;
    if (const Palette* palette = scene().service<Palette>()) palette->readableColorOf(normalLineColor, c);
    return c;
}

void Level::showPlanet(const engine::TemplateRef& picture, engine::Object& place) {
    engine::Object& planet = engine::instantiate(scene(), picture, place.position(), 0, &object());
    // The level owns its planet; the screen's layout moves its place when the window changes shape.
    planet.addComponent<FollowPosition>().target = &place;
}

void Level::setValues(const LevelParameters& levelSelect) {
    levelParameters_ = levelSelect;
    fromLevelParameters_ = true;
    if (host_) host_->showLevelName(levelSelect.customLevelName);
    randomize = dontRandomize ? false : levelSelect.randomize;
    timeFactor_ = levelSelect.timeFactor;
    stepsFactor_ = levelSelect.stepsFactor;
    dropItems = levelSelect.dropItems;
    showAwards = levelSelect.showAwards;
    if (host_) host_->showCounters(levelSelect.counterType, lineColorOfLevel());
    engine::Object* planetSpot = host_ ? host_->planetSpot() : nullptr;
    if (levelSelect.planetPrefab && planetSpot) showPlanet(levelSelect.planetPrefab, *planetSpot);
    // Recording the level as the last one played belongs to the progress tracker of the star map.
}

void Level::setValues(const ModeParameters& modeSelect) {
    modeParameters_ = modeSelect;
    modeLevel_ = true;
    if (host_) host_->showLevelName("");
    engine::Object* planetSpot = host_ ? host_->planetSpot() : nullptr;
    if (modeSelect.questionMark && planetSpot) showPlanet(modeSelect.questionMark, *planetSpot);
    dropItems = false;
    timeFactor_ = 2.0f;
    randomize = !dontRandomize;
    showAwards = modeSelect.randomMode;
    if (host_) host_->showCounters(modeSelect.counterType, lineColorOfLevel());
}

void Level::buildLevel() {
    // The robots wait for the clock, whatever the level before left behind.
    allowTaps(false);
    sortBaseList();
    sortItemList();
    lines_.build(scene(), object(), spots, board_, normalLineColor);
    if (const BoardPieces* pools = scene().service<BoardPieces>()) decorations_.build(scene(), spots, *pools);
    else decorations_.build(scene(), spots);
    rearrangeItems();
    if (!dontSolve) solve();
    prepareDropIn();
    setTimeAndSteps();
    checkBaseAnimations();
    if (isTutorial) {
        // The in-level tutorial starts the clock itself once it exists; without one the level waits.
        return;
    }
    scene().startRoutine(object(), startTime(2.5f));
}

void Level::sortBaseList() {
    std::vector<ColorType> colors;
    for (const auto& base : spots) colors.push_back(base ? base->color : ColorType::NONE);
    if (randomize) {
        board::exchangeBaseColors(colors, engine::random());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            Spot* base = spots[i].get();
            if (!base) continue;
            base->color = colors[i];
            base->repaint(base->color);
            base->rename();
        }
    }
    const std::vector<int> order = board::sortBasesByColor(colors);
    std::vector<engine::Ref<Spot>> sorted;
    sorted.reserve(order.size());
    for (int from : order) sorted.push_back(spots[static_cast<std::size_t>(from)]);
    spots = std::move(sorted);
    for (std::size_t k = 0; k < spots.size(); ++k) {
        if (!spots[k]) continue;
        spots[k]->index = static_cast<int>(k);
        spots[k]->joinLevel(*this);
    }
    rebuildBoardView();
}

void Level::rebuildBoardView() {
    board_ = {};
    for (const auto& base : spots) board_.bases.push_back(base ? base->ruleView() : board::BoardBase{});
}

void Level::sortItemList() {
    const BoardPieces* pools = scene().service<BoardPieces>();
    if (!pools) throw std::runtime_error("the scene has no BoardPieces: the robots of a level cannot be made");
    robots_.clear();
    for (std::size_t k = 0; k < spots.size(); ++k) {
        Spot* base = spots[k].get();
        if (!base) continue;
        const engine::TemplateRef& robot = pools->robotOf(base->color);
        if (k == 0) {
            // The free base's slot keeps the template itself: a placeholder, never on the board.
            robots_.emplace_back(robot.prototype<Robot>());
            continue;
        }
        engine::Object& copy =
            engine::instantiate(scene(), robot, base->object().position() + engine::Vec3{0, 0, -1}, 0, &object());
        Robot* item = copy.getComponent<Robot>();
        if (!item)
            throw engine::SceneDataError("BoardPieces on \"" + pools->object().name + "\"", "Robots",
                                         "the template \"" + robot.name() + "\" has no Robot");
        item->joinLevel(*this, static_cast<int>(k));
        robots_.emplace_back(item);
    }
}

void Level::solve() {
    const std::size_t limit = solverLimit > 0 ? static_cast<std::size_t>(solverLimit) : board::kDefaultStateLimit;
    board::SolveResult result;
    try {
        if (!play_) throw std::invalid_argument("the level has no start position");
        result = board::solve(board_, play_->colorsOnSpots(), board::SolveOptions{limit, false});
    } catch (const std::invalid_argument& fault) {
        // A board the level could not have built; it is played like an unsolvable one.
        engine::log(std::string("Solver: ") + fault.what());
        result = board::SolveResult{};
    }
    if (result.status == board::SolveStatus::solved) {
        stepsRequired = result.minMoves;
        return;
    }
    // Unsolvable, or too large to search within the limit: the level is played without counters.
    if (host_) host_->hideCounters();
}

}  // namespace moonshift
