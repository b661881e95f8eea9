// Which SDL renderer draws the game: a GPU one, unless the only OpenGL there is runs on the CPU, where
// SDL's own software renderer fills the same frames for about half the cost.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/backend/sdl/renderer_probe.h"

namespace engine::sdl {

// True for the names Mesa and others give their CPU rasterisers (llvmpipe, softpipe, swrast, ...).
bool softwareRasteriser(std::string_view glRenderer);

// The OpenGL implementation behind a GL renderer ("" for any other); its context is current once it is made.
std::string glRendererOf(SDL_Renderer* renderer);

// Creates the renderer: `wanted` is an SDL render driver name ("software", "opengl", ...) or empty
// for the automatic choice, which takes the probe's answer where it has one. Logs which renderer it
// chose and why. Null (with SDL's error) on failure; throws std::runtime_error for a name no driver has.
SDL_Renderer* createRenderer(SDL_Window* window, bool vsync, const std::string& wanted, RendererProbe* probe = nullptr);

}  // namespace engine::sdl
