// The player's two volumes over every sound of a scene: the music's, and the effects' (one-shot clips
// and voices alike), each 0 to 1. A scene service; without one every sound plays at its own volume.
#pragma once

namespace engine {

class Scene;

struct AudioLevels {
    float music = 1;
    float effects = 1;

    static float musicOf(const Scene& scene);
    static float effectsOf(const Scene& scene);
};

}  // namespace engine
