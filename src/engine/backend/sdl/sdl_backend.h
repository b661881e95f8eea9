// The desktop backend: an SDL2 window with GPU drawing, mouse and touch input, and SDL_mixer sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"

namespace engine {

struct SdlOptions {
    int width = 540, height = 960;  // window size in screen coordinates (portrait)
    bool fullscreen = false;        // the whole screen from the start (F11 and Alt+Enter toggle it)
    std::string title = "Moonshift";
    std::string artDir;                  // SVG pictures
    std::vector<std::string> soundDirs;  // searched in order for clips
    std::string fontsFile;               // JSON: { "sans": { "files": [...], "fontconfig": "DejaVu Sans" }, ... }
    bool vsync = true;
    std::string renderer;         // an SDL render driver name; empty: chosen by what the machine has
    std::string pictureCacheDir;  // rasterised pictures kept between runs; empty: none kept
    // Every frame drawn whole, also where only part of it (or nothing) changed: what a measure of
    // the drawing itself wants.
    bool drawWhole = false;
};

// Opens the window and the sound device; throws std::runtime_error with a clear message on failure
// (no video device, a font of the fonts list not installed, a broken fonts list).
std::unique_ptr<Backend> createSdlBackend(const SdlOptions& options);

}  // namespace engine
