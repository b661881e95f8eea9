// Scene data with templates: any bytes as a scene file (beside the shipped scenes, which its
// templates may name) give the file's objects or an error naming the file, the path and the fault.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_harness.h"
#include "engine/scene/scene_data_error.h"
#include "fuzz_files.h"
#include "scene/game_components.h"

namespace {

// The scratch folder as a data folder: the shipped scenes and art, and the input as "fuzz.json".
const std::string& dataFolder() {
    static const std::string folder = [] {
        const std::string& scratch = fuzz::scratchFolder();
        for (const char* sub : {"scenes", "art", "levels", "sound"})
            std::filesystem::create_directory_symlink(std::string(MOONSHIFT_DATA_DIR) + "/" + sub, scratch + "/" + sub);
        return scratch;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = dataFolder();
    fuzz::writeScratch("fuzz.json", data, size);
    engine::HeadlessHarness h(folder);
    registerGameComponents(h.registry);
    try {
        h.templates->check("fuzz.json");
    } catch (const engine::SceneDataError&) {
    }
    return 0;
}
