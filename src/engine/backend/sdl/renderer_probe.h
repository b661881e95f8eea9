// Which OpenGL implementation the display offers, found without loading it into the game: a short-
// lived child process makes an accelerated renderer and reports its name, and the answer is kept in
// the cache folder for the next starts. A game that ends up drawing in software then never maps
// libGL, a CPU rasteriser and its compiler (tens of megabytes, and their start-up time).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace engine::sdl {

class RendererProbe {
public:
    // Looks for a kept answer for this display in `cacheFolder`; without one (or an empty folder,
    // or a display older answers are not for) starts the child at once, before SDL starts here, so
    // that it runs while the window opens. Nothing is probed on the dummy driver.
    RendererProbe(const std::string& cacheFolder, bool wanted);
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    // The accelerated renderer's OpenGL name ("" for an accelerated renderer that is not OpenGL,
    // "none" when there is no accelerated renderer), or nothing when the probe could not tell (then
    // the caller finds out in this process). Waits for the child, a few seconds at most.
    std::optional<std::string> answer();
    bool fromCache() const { return fromCache_; }

    // The file the answer is kept in; its first line names the display, the second the answer.
    static std::string verdictPath(const std::string& cacheFolder);
    // The display an answer holds for: the video driver asked for and the display's name.
    static std::string displayName();

private:
    void keep(const std::string& value) const;

    std::string path_;
    pid_t child_ = -1;
    int pipe_ = -1;
    std::optional<std::string> answer_;
    bool fromCache_ = false;
    bool waited_ = false;
};

}  // namespace engine::sdl
