/*
 * Opens the window, turns SDL events into input and redraws only what differs from the last frame.
 * poll() raises redrawNeeded_ when the window's pixels may be lost. present() records the draw
 * list into next_, swaps it with shown_ and gives the changed rectangles to drawArea(). keeper_,
 * first chosen in the constructor, says where old pixels survive and so whether drawing a part is
 * enough. A frame without changes costs only a wait, timed by pacing_ and cut short by input.
 */
#include "engine/backend/sdl/sdl_window_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/backend/sdl/font_list.h"
#include "engine/backend/sdl/renderer_choice.h"
#include "engine/backend/sdl/window_keys.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"

namespace engine::sdl {

namespace {

// Seconds since an arbitrary start: only differences mean anything. Every time given to pacing_
// comes from here, so its readings share one clock.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool dummyVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}

// The longest side a cached texture may have. A limit of 0 means the renderer states none and is
// ignored: 2048 x 8192 gives 2048, 0 x 0 gives 4096.
int largestTexture(SDL_Renderer* renderer) {
    constexpr int kCap = 4096;  // also bounds what one picture may cost in memory
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return kCap;
    int most = kCap;
    if (info.max_texture_width > 0) most = std::min(most, info.max_texture_width);
    if (info.max_texture_height > 0) most = std::min(most, info.max_texture_height);
    return most;
}

}  // namespace

// Throws when the window or renderer cannot be made; the members built so far are then destroyed,
// but the destructor body does not run.
SdlBackend::SdlBackend(const SdlOptions& options)
    : probe_(options.pictureCacheDir, options.renderer.empty()),
      timer_(SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency()) {
    // SDL reads this hint when a texture is created, so it has to be set before the caches make
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    renderer_.reset(createRenderer(window_.get(), options.vsync, options.renderer, &probe_));
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    // The text cache is built from fonts_, so the list has to be read first.
    if (!options.fontsFile.empty()) fonts_ = FontSet(readFontList(options.fontsFile));
    const int maxTexture = largestTexture(renderer_.get());
    pictures_ = std::make_unique<PictureCache>(renderer_.get(), options.artDir, maxTexture, options.pictureCacheDir);
    texts_ = std::make_unique<TextCache>(renderer_.get(), fonts_, maxTexture);
    drawer_ = std::make_unique<FrameDrawer>(renderer_.get(), *pictures_, *texts_);
    drawWhole_ = options.drawWhole;
    audio_ = std::make_unique<SdlAudio>(options.soundDirs);
    updateScreenScale();

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // If the renderer info could not be read, info is still all zero: no name and no flags, which
    // gives None and whole frames.
    keeper_ = info.name && std::strcmp(info.name, "software") == 0 ? Keeper::Framebuffer
              : (info.flags & SDL_RENDERER_TARGETTEXTURE)          ? Keeper::Canvas
                                                                   : Keeper::None;
    // Copying the whole canvas at each present is costly where the CPU does it, so a CPU
    // rasteriser gets the back buffer copied in parts instead. If that cannot be set up, the
    // canvas stays.
    if (keeper_ == Keeper::Canvas && softwareRasteriser(glRendererOf(renderer_.get()))) {
        partPresent_ = GlxPartPresent::create(window_.get());
        if (partPresent_) {
            keeper_ = Keeper::BackBuffer;
            log("video: only the changed parts of a frame are copied to the window");
        }
    }
    const Vec2 size = screenSize();
    log(std::string("video: ") + SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?") + ", " +
        std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) + " px");

    // The dummy driver is tested first, so a vsync flag does not count where there is no display.
    const PresentPacing::Renderer kind = dummyVideo()                               ? PresentPacing::Renderer::NoDisplay
                                         : (info.flags & SDL_RENDERER_PRESENTVSYNC) ? PresentPacing::Renderer::Vsync
                                                                                    : PresentPacing::Renderer::NoVsync;
    // poll() and the present calls use pacing_ without testing it, so it must be set before the
    // constructor ends.
    pacing_.emplace(kind, frameInterval(refreshRate()));
}

int SdlBackend::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// The benchmarks read these two lines: when the first frame shows, and how much a frame draws.
SdlBackend::~SdlBackend() {
    if (framesPresented_ > 0)
        log("video: " + std::to_string(framesPresented_) + " frames presented, " + std::to_string(lastItems_) +
            " draw items in the last");
}

Vec2 SdlBackend::screenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::updateScreenScale() {
    const Vec2 drawable = screenSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    // Drawable pixels per window unit, which differ on high-density displays: 1080 pixels across a
    // window 540 wide give 2. A side of 0 gives 1 rather than a division by zero.
    translator_.setScreen(drawable, {w > 0 ? drawable.x / static_cast<float>(w) : 1.0f,
                                     h > 0 ? drawable.y / static_cast<float>(h) : 1.0f});
}

// Empties the event queue into one input frame. The scale is refreshed first and again at each
// window event, so pointer events later in the same batch are translated with the new size.
InputFrame SdlBackend::poll() {
    InputFrame frame;
    updateScreenScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) redrawNeeded_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            // Any window event counts, even one that leaves the pixels alone; the price is one
            // frame drawn whole.
            redrawNeeded_ = true;
            updateScreenScale();
            pacing_->setInterval(frameInterval(refreshRate()));  // the window may be on another display now
        }
        // The toggle is used up here, so the game does not also see it as input.
        if (togglesFullscreen(e)) {
            toggleFullscreen();
            continue;
        }
        translator_.translate(e, frame);
    }
    return frame;
}

// The desktop variant of the flag contains this bit, so both kinds of full screen test true.
bool SdlBackend::fullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

// The desktop's resolution stays as it is: the window covers the screen, no mode change.
void SdlBackend::toggleFullscreen() {
    const Uint32 to = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_.get(), to) != 0)
        log(std::string("video: cannot switch full screen: ") + SDL_GetError());
    updateScreenScale();
}

SDL_Rect SdlBackend::screenRect() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {0, 0, w, h};
}

// Records the frame, finds what changed since the last one and draws just that. It ends in one of
// three ways: hidden window, nothing changed, or a real present, each with its own wait.
void SdlBackend::present(const DrawList& list, const Camera* camera) {
    const std::optional<ViewTransform> view =
        camera ? std::optional<ViewTransform>(ViewTransform::of(*camera)) : std::nullopt;
    const SDL_Rect screen = screenRect();
    // Recorded before the evictions are counted, so that any caused by this frame also force a
    // whole redraw.
    drawer_->record(list, view ? &*view : nullptr, screen, next_);
    lastItems_ = list.items.size();
    // A picture or text pushed out of its cache may come back at the same address as another.
    const std::size_t evictions = pictures_->evictions() + texts_->evictions();
    const bool whole = drawWhole_ || redrawNeeded_ || !presented_ || evictions != evictionsSeen_ ||
                       (keeper_ == Keeper::Canvas && !targetCanvas(screen));
    evictionsSeen_ = evictions;
    // From here on shown_ is the new frame and next_ the previous one, which is why changedArea()
    // below gets next_ first.
    std::swap(shown_, next_);
    presented_ = true;
    // Nobody sees a minimised or hidden window: its frames are only kept, and drawn once it shows.
    if (windowHidden()) {
        // shown_ now holds a frame the window never received. Without this flag the next
        // comparison would trust pixels that are not there.
        redrawNeeded_ = true;
        sleepUnlessInput(pacing_->afterKeptFrame(secondsNow()));
        return;
    }
    std::vector<SDL_Rect> area = whole ? std::vector<SDL_Rect>{screen} : changedArea(next_, shown_, screen);
    redrawNeeded_ = false;
    if (!area.empty() && keeper_ == Keeper::None) area = {screen};  // the back buffer keeps nothing
    if (area.empty()) {
        // The window shows these pixels already: no drawing, no present, only the wait a present would have made.
        sleepUnlessInput(pacing_->afterKeptFrame(secondsNow()));
        return;
    }
    drawArea(area);
    // Counts real presents only; hidden and unchanged frames return before this point.
    if (framesPresented_++ == 0) log("video: first frame presented");
    // Unlike sleepUnlessInput(), this sleep runs its full length even if an event arrives.
    if (const double sleep = pacing_->afterPresent(secondsNow(), windowHidden()); sleep > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

// True only when a canvas of the screen's size exists already, so its pixels can be built upon.
// False makes present() draw the frame whole, either into the new canvas or, if none could be
// made, straight to the window with keeper_ set to None.
bool SdlBackend::targetCanvas(const SDL_Rect& screen) {
    int w = 0, h = 0;
    if (canvas_ && SDL_QueryTexture(canvas_.get(), nullptr, nullptr, &w, &h) == 0 && w == screen.w && h == screen.h)
        return true;
    canvas_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    std::max(1, screen.w), std::max(1, screen.h)));
    if (!canvas_) {
        log(std::string("video: no canvas to keep frames in (") + SDL_GetError() + "); every frame is drawn whole");
        keeper_ = Keeper::None;
    }
    return false;  // a new canvas holds nothing yet
}

// Draws the given rectangles from shown_, which must already be the new frame, and brings them to
// the window in the way keeper_ asks for.
void SdlBackend::drawArea(const std::vector<SDL_Rect>& area) {
    for (const SDL_Rect& r : area) pixelsDrawn_ += static_cast<long long>(r.w) * r.h;
    if (keeper_ == Keeper::Canvas) {
        SDL_SetRenderTarget(renderer_.get(), canvas_.get());
        for (const SDL_Rect& r : area) playCommands(renderer_.get(), shown_, r);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        // A plain copy: with blending, alpha left in the canvas would mix the frame with whatever
        // the back buffer holds. The copy is whole because a present leaves that buffer undefined.
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_.get(), canvas_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
        return;
    }
    for (const SDL_Rect& r : area) playCommands(renderer_.get(), shown_, r);
    if (keeper_ == Keeper::BackBuffer) {
        // SDL queues its drawing calls. They have to be carried out before the back buffer is
        // copied, or the window would get the old pixels.
        SDL_RenderFlush(renderer_.get());
        partPresent_->show(area, screenRect().h);
        return;
    }
    if (keeper_ == Keeper::Framebuffer) {
        // Only the changed parts go to the window system.
        SDL_RenderFlush(renderer_.get());
        // The software renderer draws into the window's surface, so sending these rectangles is
        // enough. If that fails, the ordinary present below shows the frame.
        if (SDL_UpdateWindowSurfaceRects(window_.get(), area.data(), static_cast<int>(area.size())) == 0) return;
    }
    SDL_RenderPresent(renderer_.get());
}

// For a caller whose frame is the same as the last one: the list is not compared, and is used only
// when the window needs drawing again.
void SdlBackend::presentAgain(const DrawList& list, const Camera* camera) {
    if (redrawNeeded_ || !presented_) {
        present(list, camera);
        return;
    }
    // The window still shows the frame: no drawing, no present, only the wait a present would have made.
    sleepUnlessInput(pacing_->afterKeptFrame(secondsNow()));
}

void SdlBackend::waitForInput(double seconds) {
    if (pacing_->hasDisplay()) sleepUnlessInput(seconds);
}

void SdlBackend::sleepUnlessInput(double seconds) {
    // Written this way round so that NaN returns too. Longer waits are cut to one second: 0.0042 s
    // becomes 5 ms, 3 s becomes 1000 ms.
    if (!(seconds > 0)) return;
    // Whole milliseconds, rounded up: waking a little early would only mean one more idle frame.
    const double ms = std::ceil(std::min(seconds, 1.0) * 1000);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

// A window that is merely covered by others does not count as hidden.
bool SdlBackend::windowHidden() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// The framebuffer and the canvas hold the frame last presented; elsewhere the back buffer holds
// nothing reliable after a present, so the kept calls are made again (the same pixels) and read
// back before the next present.
bool SdlBackend::saveScreenshot(const std::string& path) {
    if (!presented_) {
        log("screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    const SDL_Rect screen = screenRect();
    // With a redraw pending, the kept pixels may be lost or older than shown_, so the frame is
    // played again before it is read.
    const bool kept = keeper_ != Keeper::None && !redrawNeeded_;
    if (keeper_ == Keeper::Canvas && canvas_) SDL_SetRenderTarget(renderer_.get(), canvas_.get());
    if (!kept) playCommands(renderer_.get(), shown_, screen);
    // Returns drawing to the window on every way out, including the failures below; a null
    // renderer means the target was never switched.
    struct TargetBack {
        SDL_Renderer* renderer;
        ~TargetBack() {
            if (renderer) SDL_SetRenderTarget(renderer, nullptr);
        }
    } back{keeper_ == Keeper::Canvas ? renderer_.get() : nullptr};
    // Asked after the target is set, because SDL then reports the canvas's size, which is what
    // gets read.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        log("screenshot " + path + ": cannot read the frame: " + SDL_GetError());
        return false;
    }
    // The screen is opaque whatever alpha the back buffer kept.
    auto* bytes = static_cast<Uint8*>(shot->pixels);
    // Rows are pitch bytes apart, and alpha is the fourth byte of a pixel. With a pitch of 2160,
    // pixel x 2, y 1 has it at 2160 + 8 + 3 = 2171.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bytes[y * shot->pitch + x * 4 + 3] = 255;
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        log("screenshot " + path + ": cannot write it: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl

namespace engine {

// Exceptions from the constructor pass through, so the caller gets a finished backend or none.
std::unique_ptr<Backend> createSdlBackend(const SdlOptions& options) {
    return std::make_unique<sdl::SdlBackend>(options);
}

}  // namespace engine
