/*
 * Loads a level file from the library's data folder and makes a level template from it, turning
 * format faults into scene data errors that name the file and its user.
 */
#include "board/level_file.h"

#include "board/level_template.h"
#include "board/palette.h"
#include "board/rules/level_fault.h"
#include "board/rules/level_loader.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"

namespace moonshift {

engine::TemplateRef loadLevelTemplate(engine::TemplateLibrary& library, const std::string& file,
                                      const std::string& usedBy, const Palette* palette) {
    // Refused before any read: "/x.json" and "levels/../x.json" alike. The dots are matched
    // anywhere in the name.
    if (file.find("..") != std::string::npos || (!file.empty() && file[0] == '/'))
        throw engine::SceneDataError(file, usedBy, "level files are named relative to the data folder");
    try {
        board::LevelData level = board::loadLevelFile(library.dataDir() + "/" + file);
        // Named as the scene data names it, so that messages and template names stay short.
        level.file = file;
        return makeLevelTemplate(library, level, "scenes/board.json#base", palette);
    } catch (const board::LevelFormatError& e) {
        // Only LevelFormatError is translated; other exceptions pass through unchanged.
        throw engine::SceneDataError(file, usedBy, e.what());
    }
}

}  // namespace moonshift
