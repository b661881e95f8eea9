// The level controller's creation, its parameters, and the build of a level in its fixed order.
#include "board/level_manager.h"

#include <stdexcept>

#include "board/base.h"
#include "board/doodads.h"
#include "board/item.h"
#include "board/line.h"
#include "board/objects_manager.h"
#include "board/rules/base_order.h"
#include "engine/platform/random.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "flow/follow_position.h"
#include "flow/game_manager.h"

// Runs a level's set-up: it takes settings from a button or mode, builds the pieces and starts the
// clock routine unless the level is a tutorial. SetValues belongs before BuildLevel, which reads
// randomize from it. The sorted Bases list is the backbone: robots, decorations, the rule view in
// board_ and the solver's position are all made by walking it in order. The solver is bound to
// this object here, and the last methods of the class give it a position and a limit and take its
// outcome.
LevelManager::LevelManager() : Solver(*this) {}

LevelManager::~LevelManager() = default;

// Ties names in the scene data to members. The names need not match: solverStateLimit fills
// solverLimit. The line colour is given with the list of colour names.
void LevelManager::fields(engine::FieldVisitor& v) {
    v.field("Bases", Bases);
    v.field("ItemLayout", ItemLayout);
    v.field("dontRandomize", dontRandomize);
    v.field("dontSolve", dontSolve);
    v.field("stepsRequiredPreset", stepsRequiredPreset);
    v.field("stepsRequired", stepsRequired);
    v.field("normalLineColor", normalLineColor, colorTypeNames());
    v.field("isTutorial", isTutorial);
    v.field("isLastTutorial", isLastTutorial);
    v.field("solverStateLimit", solverLimit);
}

// The level that woke last is the current one.
void LevelManager::awake() { instance = this; }

void LevelManager::onDestroy() {
    // Clears the pointer only if it still means this level; a newer level may have put itself
    // there already.
    if (instance.get() == this) instance.reset();
    // A level left midway takes its taps with it; the next one opens them when its clock starts.
    allowTaps(false);
}

void LevelManager::update() {
    // The time runs down by the frame's delta, and nothing here stops it at zero.
    if (timeRunning) currentTime -= clock().delta;
}

// Without a Colors instance the result is a default engine::Color.
engine::Color LevelManager::lineColorOfLevel() const {
    engine::Color c;
    if (Colors::instance) Colors::instance->readableColorOf(normalLineColor, c);
    return c;
}

void LevelManager::showPlanet(const engine::TemplateRef& picture, engine::Object& place) {
    engine::Object& planet = engine::instantiate(scene(), picture, place.position(), 0, &object());
    // The level owns its planet; the screen's layout moves its place when the window changes shape.
    planet.addComponent<FollowPosition>().target = &place;
}

// Works without a GameManager too: the settings are stored, while name, counters and planet are
// skipped.
void LevelManager::SetValues(const LevelParameters& levelSelect) {
    levelParameters_ = levelSelect;
    fromLevelParameters_ = true;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->LevelName) gm->LevelName->text = levelSelect.customLevelName;
    // dontRandomize overrules the button: set, it makes randomize false whatever levelSelect
    // holds.
    randomize = dontRandomize ? false : levelSelect.randomize;
    timeFaktor = levelSelect.timeFaktor;
    stepsFaktor = levelSelect.stepsFaktor;
    dropItems = levelSelect.dropItems;
    showAwards = levelSelect.showAwards;
    if (gm) gm->GetCounter(levelSelect.counterType, lineColorOfLevel());
    if (levelSelect.PlanetPrefab && gm && gm->PlanetPos) showPlanet(levelSelect.PlanetPrefab, *gm->PlanetPos);
    // Recording the level as the last one played belongs to the progress tracker of the star map.
}

// Unlike a button, a mode sets no steps factor, so stepsFaktor keeps its earlier value.
void LevelManager::SetValues(const ModeParameters& modeSelect) {
    modeParameters_ = modeSelect;
    modeLevel_ = true;
    GameManager* gm = GameManager::instance.get();
    // Emptied so that the name of a level shown before does not stay on screen.
    if (gm && gm->LevelName) gm->LevelName->text.clear();
    if (modeSelect.QuestionMark && gm && gm->PlanetPos) showPlanet(modeSelect.QuestionMark, *gm->PlanetPos);
    dropItems = false;
    timeFaktor = 2.0f;
    randomize = !dontRandomize;
    showAwards = modeSelect.RandomMode;
    if (gm) gm->GetCounter(modeSelect.counterType, lineColorOfLevel());
}

// The order matters: robots and decorations are chosen by base colour, which SortBaseList may
// still exchange.
void LevelManager::BuildLevel() {
    // The robots wait for the clock, whatever the level before left behind.
    allowTaps(false);
    SortBaseList();
    SortItemList();
    GenerateLines();
    GenerateDoodads();
    RearrangeItems();
    if (!dontSolve) Solver.GoThroughTree();
    PrepareDropItems();
    SetTimeAndSteps();
    CheckBaseAnimations();
    if (isTutorial) {
        // The in-level tutorial starts the clock itself once it exists; without one the level waits.
        return;
    }
    scene().startRoutine(object(), StartTime(2.5f));
}

// The colours are copied into a list parallel to Bases, with NONE for a null base so the positions
// stay aligned. Exchanged colours are written back to the bases before the order is worked out
// from them.
void LevelManager::SortBaseList() {
    std::vector<colorType> colors;
    for (const auto& base : Bases) colors.push_back(base ? base->color : colorType::NONE);
    if (randomize) {
        board::exchangeBaseColors(colors, engine::random());
        for (std::size_t i = 0; i < Bases.size(); ++i) {
            Base* base = Bases[i].get();
            if (!base) continue;
            base->color = colors[i];
            base->repaint(base->color);
            base->rename();
        }
    }
    // The order holds old positions: with bases A, B, C, an order of {1, 2, 0} gives B, C, A.
    const std::vector<int> order = board::sortBasesByColor(colors);
    std::vector<engine::Ref<Base>> sorted;
    for (int from : order) sorted.push_back(Bases[static_cast<std::size_t>(from)]);
    Bases = std::move(sorted);
    // Null bases get no number but still take up a place, so the others' numbers match their list
    // positions.
    for (std::size_t k = 0; k < Bases.size(); ++k)
        if (Bases[k]) Bases[k]->NrInLMBaseList = static_cast<int>(k);
    // Valid only after the sort, since the free base is simply whatever stands first; an empty
    // list gives null.
    freeBase = Bases.empty() ? nullptr : Bases[0];
    rebuildBoardView();
}

// Must run again whenever the order of Bases changes, because entry k describes base k. Null bases
// get a default entry to hold their place.
void LevelManager::rebuildBoardView() {
    board_ = {};
    for (const auto& base : Bases) board_.bases.push_back(base ? base->ruleView() : board::BoardBase{});
}

// Makes one robot for each base after the first, in the base's colour. A scene without
// ObjectsManager ends the build with an exception here.
void LevelManager::SortItemList() {
    ObjectsManager* pools = ObjectsManager::instance.get();
    if (!pools) throw std::runtime_error("the scene has no ObjectsManager: the pieces of a level cannot be made");
    Items.clear();
    for (std::size_t k = 0; k < Bases.size(); ++k) {
        Base* base = Bases[k].get();
        if (!base) continue;
        const engine::TemplateRef& robot = pools->robotOf(base->color);
        if (k == 0) {
            // The free base's slot keeps the template itself: a placeholder, never on the board.
            Items.emplace_back(robot.prototype<Item>());
            continue;
        }
        // Placed one unit nearer the viewer than its base, as a child of the level.
        engine::Object& copy =
            engine::instantiate(scene(), robot, base->object().position() + engine::Vec3{0, 0, -1}, 0, &object());
        Item* item = copy.getComponent<Item>();
        if (!item)
            throw engine::SceneDataError("ObjectsManager on \"" + pools->object().name + "\"", "Robots",
                                         "the template \"" + robot.name() + "\" has no Item");
        // Robot and base point at each other, and both sides have to change together;
        // solverPosition reads the base's side.
        item->curBase = base;
        base->curItem = item;
        Items.emplace_back(item);
    }
}

// Tolerates a missing ObjectsManager, unlike SortItemList: each base then gets a null entry.
// Entries follow the order of Bases.
void LevelManager::GenerateDoodads() {
    ObjectsManager* pools = ObjectsManager::instance.get();
    Doodads.clear();
    for (const auto& ref : Bases) {
        Base* base = ref.get();
        // The colour's number is the index into DoodadsList. The 0 for a null base is never used,
        // as the test below catches that case.
        const std::size_t c = base ? static_cast<std::size_t>(base->color) : 0;
        if (!pools || !base || c >= pools->DoodadsList.size() || pools->DoodadsList[c].empty()) {
            // Scene data without a decoration for this colour: the base simply stays bare.
            Doodads.emplace_back(nullptr);
            continue;
        }
        const auto& pool = pools->DoodadsList[c];
        const int pick = engine::random().range(static_cast<int>(pool.size()));
        engine::Object& copy = engine::instantiate(scene(), pool[static_cast<std::size_t>(pick)], {0, 0, 0}, 0);
        // The leading :: is needed because the member list Doodads hides the type of the same
        // name.
        Doodads.emplace_back(copy.getComponent<::Doodads>());
        // The local position is set after the parent, so it is an offset from the base.
        copy.setParent(&base->object(), false);
        copy.localPosition = {0, 0, -0.5f};
    }
}

// Gives one number per base: the robot's colour, or 0 for a null, free or empty base. A free base,
// a robot of colour 3 and an empty base give {0, 3, 0}.
std::vector<std::int32_t> LevelManager::solverPosition() const {
    std::vector<std::int32_t> position;
    for (const auto& ref : Bases) {
        const Base* base = ref.get();
        const Item* item = base && !base->isFree ? base->curItem.get() : nullptr;
        position.push_back(item ? static_cast<std::int32_t>(item->color) : 0);
    }
    return position;
}

// Zero and negative limits mean the default; testing the sign first keeps a negative number from
// turning into a huge one in the cast.
std::size_t LevelManager::solverStateLimit() const {
    return solverLimit > 0 ? static_cast<std::size_t>(solverLimit) : board::kDefaultStateLimit;
}

// Sets the current count along with the required one, so a result of 12 leaves both at 12.
void LevelManager::setStepsRequired(int steps) {
    stepsRequired = steps;
    currentSteps = steps;
}

void LevelManager::solverFoundNoSolution(const board::SolveResult&) {
    // Unsolvable, or too large to search within the limit: the level is played without counters.
    if (GameManager::instance) GameManager::instance->DisableAllCounters();
}
