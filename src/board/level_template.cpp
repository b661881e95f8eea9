/*
 * Turns loaded level data into a JSON description, registers that with the template library and
 * copies the result into a scene. The root object carries one Level component, and its children
 * are the bases, each the base template plus overrides. Connections and the Level's spots name
 * bases by id, so the ids must agree throughout the tree.
 */
#include "board/level_template.h"

#include <filesystem>

#include "board/level.h"
#include "board/palette.h"
#include "engine/scene/scene_data_error.h"

namespace moonshift {

namespace {

using nlohmann::json;

json colorJson(const engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Children, connections and spots all take their ids from here, which keeps them matching; a base
// with id "3" becomes "base-3".
std::string baseId(const board::LevelBase& base) { return "base-" + base.id; }

}  // namespace

json levelTemplateDescription(const board::LevelData& level, const std::string& baseTemplate, const Palette* palette) {
    json bases = json::array();
    json baseIds = json::array();
    for (const board::LevelBase& base : level.bases) {
        json connections = json::array();
        // Level data names targets by index into level.bases, the template by id. An index outside
        // the list makes at() throw std::out_of_range, and so does a negative one, since the cast
        // turns it into a huge value.
        for (int target : base.connectionsToBases)
            connections.push_back(baseId(level.bases.at(static_cast<std::size_t>(target))));
        json lineColors = json::array();
        for (ColorType c : base.basesColor) lineColors.push_back(board::colorName(c));

        json overrides = {{"Spot",
                           {{"color", board::colorName(base.color)},
                            {"connectionsToBases", connections},
                            {"basesColor", lineColors}}}};
        // The base shows its colour from the start, as a level designer would have set it.
        engine::Color paint;
        // A NONE base has no colour of its own to show, so it borrows the readable form of the
        // line colour. Without a palette, or when the lookup fails, no SpriteRenderer override is
        // written; the Spot's own color still says NONE.
        const bool emptyHome = base.color == ColorType::NONE;
        const ColorType shown = emptyHome ? level.normalLineColor : base.color;
        if (palette && (emptyHome ? palette->readableColorOf(shown, paint) : palette->colorOf(shown, paint)))
            overrides["SpriteRenderer"] = {{"color", colorJson(paint)}};

        // Ids are collected in the order of level.bases, so spots and the base children run in
        // step.
        baseIds.push_back(baseId(base));
        bases.push_back({{"template", baseTemplate},
                         {"id", baseId(base)},
                         {"position", json::array({base.x, base.y, 0.0f})},
                         {"overrides", overrides}});
    }
    json manager = {{"type", "Level"},
                    {"spots", baseIds},
                    {"ItemLayout", level.itemLayout},
                    {"dontRandomize", level.dontRandomize},
                    {"dontSolve", level.dontSolve},
                    {"stepsRequiredPreset", level.stepsRequiredPreset},
                    {"normalLineColor", board::colorName(level.normalLineColor)},
                    {"isTutorial", level.isTutorial},
                    {"isLastTutorial", level.isLastTutorial},
                    {"solverStateLimit", static_cast<long long>(level.solverStateLimit)}};
    // A tutorial level carries its texts as a template of the scene data, part of the level's tree.
    if (!level.tutorialSequence.empty()) bases.push_back({{"template", level.tutorialSequence}});
    // Folder and extension are dropped for the object's name: "levels/07.json" gives "Level 07".
    const std::string stem = std::filesystem::path(level.file).stem().string();
    return {{"name", "Level " + stem}, {"components", json::array({manager})}, {"children", bases}};
}

// The library is given the whole level.file as the name, not just the stem used for the object.
engine::TemplateRef makeLevelTemplate(engine::TemplateLibrary& library, const board::LevelData& level,
                                      const std::string& baseTemplate, const Palette* palette) {
    return library.fromJson(level.file, levelTemplateDescription(level, baseTemplate, palette));
}

// The Level is looked up on the copy's root object, where levelTemplateDescription puts it. A
// template without one ends in a SceneDataError, so the returned reference is never made from
// null.
Level& instantiateLevel(engine::Scene& scene, const engine::TemplateRef& levelTemplate, engine::Vec3 position,
                        float rotation) {
    engine::Object& copy = engine::instantiate(scene, levelTemplate, position, rotation);
    auto* level = copy.getComponent<Level>();
    if (!level) throw engine::SceneDataError(levelTemplate.name(), "components", "a level template needs a Level");
    return *level;
}

}  // namespace moonshift
