// Starts SDL (video and events), SDL_image and SDL_ttf, and shuts them down in the right order.
#pragma once

namespace engine::sdl {

class SdlLibraries {
public:
    SdlLibraries();  // throws std::runtime_error saying what could not start
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace engine::sdl
