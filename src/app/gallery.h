// The gallery: every picture with its name, every robot with its happy look, every clip on a tap.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

struct GalleryContent {
    std::vector<std::string> pictures;  // file names below the art folder
    std::vector<std::string> clips;     // file names of sound clips
};

// Builds the gallery's pages into the scene (camera included). Left/right keys or the arrows at the
// bottom turn the pages; a tap on a clip's name plays it.
void buildGallery(engine::Scene& scene, const GalleryContent& content);
// Turns to the page before (-1) or after (+1).
void turnGalleryPage(engine::Scene& scene, int direction);

}  // namespace app
