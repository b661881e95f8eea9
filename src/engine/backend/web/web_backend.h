// The browser backend: a full-page canvas, pointer and touch input, WebAudio sound, frames on the
// browser's animation frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"

namespace engine {

struct WebOptions {
    std::vector<std::string> soundDirs;  // searched in order for clips (inside the packed files)
};

std::unique_ptr<Backend> createWebBackend(const WebOptions& options);

// Hands the frame loop to the browser: `frame` runs on each animation frame until it returns false.
// Does not return to the caller (whatever the caller owns on the heap stays alive for the frames).
[[noreturn]] void runOnAnimationFrames(std::function<bool()> frame);

}  // namespace engine
