// The desktop backend's parts put together: window and renderer, drawing caches, input, sound, timing.
#pragma once

#include <memory>
#include <optional>

#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/frame_drawer.h"
#include "engine/backend/sdl/frame_timer.h"
#include "engine/backend/sdl/glx_part_present.h"
#include "engine/backend/sdl/picture_cache.h"
#include "engine/backend/sdl/pointer_translator.h"
#include "engine/backend/sdl/present_pacing.h"
#include "engine/backend/sdl/renderer_probe.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_libraries.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/backend/sdl/view_transform.h"

namespace engine::sdl {

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const SdlOptions& options);
    ~SdlBackend() override;

    InputFrame poll() override;
    Vec2 screenSize() const override;
    void present(const DrawList& list, const Camera* camera) override;
    void presentAgain(const DrawList& list, const Camera* camera) override;
    void waitForInput(double seconds) override;
    AudioDevice& audio() override { return *audio_; }
    bool saveScreenshot(const std::string& path) override;
    float frameTime() override { return timer_.next(SDL_GetPerformanceCounter()); }

    SDL_Window* window() const { return window_.get(); }
    bool fullscreen() const;
    void toggleFullscreen();
    const PictureCache& pictures() const { return *pictures_; }
    const TextCache& texts() const { return *texts_; }
    // Pixels drawn again in all presents so far (a frame drawn whole counts every pixel).
    long long pixelsDrawn() const { return pixelsDrawn_; }
    long long framesPresented() const { return framesPresented_; }

private:
    void updateScreenScale();
    int refreshRate() const;  // of the window's display; 0 when unknown
    bool windowHidden() const;
    // Sleeps up to `seconds`, less when an event comes (which stays queued for poll).
    void sleepUnlessInput(double seconds);
    SDL_Rect screenRect() const;
    // Where the frames are drawn: the window's own framebuffer keeps its pixels from one present to
    // the next (the software renderer); so does an OpenGL back buffer that is never swapped, only
    // copied to the window in parts (GLX on a CPU rasteriser); a canvas texture does for others,
    // copied whole to the window each present; without any every changed frame is drawn whole.
    enum class Keeper { Framebuffer, BackBuffer, Canvas, None };
    bool targetCanvas(const SDL_Rect& screen);
    void drawArea(const std::vector<SDL_Rect>& area);

    // Members go in reverse order: sound, caches (textures, fonts), renderer, window, then the
    // libraries they belong to. The probe's child starts before SDL does here.
    RendererProbe probe_;
    SdlLibraries libraries_;
    WindowPtr window_;
    RendererPtr renderer_;
    FontSet fonts_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    PointerTranslator translator_;
    FrameTimer timer_;
    std::optional<PresentPacing> pacing_;  // set once the renderer is known
    Keeper keeper_ = Keeper::None;
    TexturePtr canvas_;
    std::unique_ptr<GlxPartPresent> partPresent_;  // for Keeper::BackBuffer
    bool drawWhole_ = false;
    // The calls of the frame last presented (drawn, unless redrawNeeded_), and the ones being made.
    CommandList shown_, next_;
    std::size_t lastItems_ = 0;
    std::size_t evictionsSeen_ = 0;
    bool presented_ = false;
    long long pixelsDrawn_ = 0;
    // The window's pixels may be gone (exposed, resized, a lost device): the next frame is drawn.
    bool redrawNeeded_ = false;
    long long framesPresented_ = 0;
};

}  // namespace engine::sdl
