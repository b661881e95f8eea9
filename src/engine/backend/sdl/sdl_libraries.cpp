/*
 * Starts the libraries one after another and closes them in reverse. A constructor that throws
 * gets no destructor call, so each failure path shuts down by itself what was already started.
 */
#include "engine/backend/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine::sdl {

SdlLibraries::SdlLibraries() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // The text is copied before SDL_Quit, which may discard it.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: SDL video failed to start (" + why +
                                 "); is a display available? (SDL_VIDEODRIVER=dummy draws without one)");
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        const std::string why = TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error("cannot start the font library SDL_ttf: " + why);
    }
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine::sdl
