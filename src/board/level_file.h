// Turns a level file named in scene data ("levels/....json") into the level template a button plays.
#pragma once

#include <string>

#include "engine/scene/template_ref.h"

namespace engine {
class TemplateLibrary;
}

namespace moonshift {

class Palette;

// Reads and checks the file below the library's data folder and makes its template. A bad or missing
// file throws engine::SceneDataError naming the file, `usedBy` (who named it) and every fault.
engine::TemplateRef loadLevelTemplate(engine::TemplateLibrary& library, const std::string& file,
                                      const std::string& usedBy, const Palette* palette);

}  // namespace moonshift
