// A level file as a level template: a Level object whose children are the board's spots,
// made from the loaded level data and the spot template of the scene data, ready to be copied.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "board/rules/level_data.h"
#include "engine/math/vec.h"
#include "engine/scene/template.h"

namespace moonshift {

class Palette;
class Level;

// The scene-data description of the level: spots placed at their positions (relative to the level),
// coloured (the NONE spot in the level's line colour when a palette is given), connected by id.
nlohmann::json levelTemplateDescription(const board::LevelData& level, const std::string& spotTemplate,
                                        const Palette* palette);

// The level as a template of the library, named after its file.
engine::TemplateRef makeLevelTemplate(engine::TemplateLibrary& library, const board::LevelData& level,
                                      const std::string& spotTemplate = "scenes/board.json#base",
                                      const Palette* palette = nullptr);

// A copy of a level template at a position and rotation, as the game flow makes one to play.
Level& instantiateLevel(engine::Scene& scene, const engine::TemplateRef& levelTemplate, engine::Vec3 position,
                        float rotation = 0);

}  // namespace moonshift
