/*
 * Turns loaded level data into scene data and then into a playable object. The description lists
 * each spot as a child with overrides for its rules and colour, and puts a Level component on the
 * root that refers to those children by id. That description is registered with the template
 * library, and copies of the resulting template are placed in a scene. Spot indices from the level
 * data become string ids on the way.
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

// The one source of spot ids: a child's own id, the connections to it and the Level's list must
// match exactly. A spot "3" becomes "base-3" in all three.
std::string spotId(const board::LevelSpot& spot) { return "base-" + spot.id; }

}  // namespace

json levelTemplateDescription(const board::LevelData& level, const std::string& spotTemplate, const Palette* palette) {
    json spots = json::array();
    json spotIds = json::array();
    for (const board::LevelSpot& spot : level.spots) {
        json connections = json::array();
        // A target outside the spot list throws std::out_of_range here; a negative one does too,
        // as the cast makes it huge.
        for (int target : spot.linesTo) connections.push_back(spotId(level.spots.at(static_cast<std::size_t>(target))));
        json lineColors = json::array();
        for (ColorType c : spot.lineColors) lineColors.push_back(board::colorName(c));

        json overrides = {{"Spot",
                           {{"color", board::colorName(spot.color)},
                            {"connectionsToBases", connections},
                            {"basesColor", lineColors}}}};
        // The spot shows its colour from the start, as a level designer would have set it.
        engine::Color paint;
        // Only the paint is replaced for a NONE spot; the Spot's own "color" field still says
        // NONE, so the rules see it unchanged.
        const bool emptyHome = spot.color == ColorType::NONE;
        const ColorType shown = emptyHome ? level.normalLineColor : spot.color;
        // With no palette, or when the lookup returns false, no SpriteRenderer override is
        // written.
        if (palette && (emptyHome ? palette->readableColorOf(shown, paint) : palette->colorOf(shown, paint)))
            overrides["SpriteRenderer"] = {{"color", colorJson(paint)}};

        spotIds.push_back(spotId(spot));
        spots.push_back({{"template", spotTemplate},
                         {"id", spotId(spot)},
                         {"position", json::array({spot.x, spot.y, 0.0f})},
                         {"overrides", overrides}});
    }
    // The ids in "spots" keep the order of level.spots, which the indices in linesTo also count
    // by.
    json manager = {{"type", "Level"},
                    {"spots", spotIds},
                    {"ItemLayout", level.startLayout},
                    {"dontRandomize", level.dontRandomize},
                    {"dontSolve", level.dontSolve},
                    {"stepsRequiredPreset", level.stepsRequiredPreset},
                    {"normalLineColor", board::colorName(level.normalLineColor)},
                    {"isTutorial", level.isTutorial},
                    {"isLastTutorial", level.isLastTutorial},
                    {"solverStateLimit", static_cast<long long>(level.solverStateLimit)}};
    // A tutorial level carries its texts as a template of the scene data, part of the level's tree.
    if (!level.tutorialSequence.empty()) spots.push_back({{"template", level.tutorialSequence}});
    // Folder and extension drop out: "levels/07.json" gives "Level 07".
    const std::string stem = std::filesystem::path(level.file).stem().string();
    return {{"name", "Level " + stem}, {"components", json::array({manager})}, {"children", spots}};
}

engine::TemplateRef makeLevelTemplate(engine::TemplateLibrary& library, const board::LevelData& level,
                                      const std::string& spotTemplate, const Palette* palette) {
    return library.fromJson(level.file, levelTemplateDescription(level, spotTemplate, palette));
}

Level& instantiateLevel(engine::Scene& scene, const engine::TemplateRef& levelTemplate, engine::Vec3 position,
                        float rotation) {
    engine::Object& copy = engine::instantiate(scene, levelTemplate, position, rotation);
    auto* level = copy.getComponent<Level>();
    // Callers get a reference, so a template without a Level component must end in an exception
    // that names it.
    if (!level) throw engine::SceneDataError(levelTemplate.name(), "components", "a level template needs a Level");
    return *level;
}

}  // namespace moonshift
