// Test helpers for the desktop backend: a backend on the dummy video driver with a camera,
// screenshots read back as pixels, scratch folders and environment variables.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "../support/test_files.h"
#include "engine/backend/sdl/sdl_window_backend.h"
#include "engine/input/camera.h"
#include "engine/scene/scene.h"

namespace sdl_test {

// Gives tests a real backend to draw with and a way to read back what it drew. A Stage holds the
// backend and a scene with a camera; sprite, text and line build the items of a draw list; shoot
// presents the list, saves it as a PNG and loads that as a Picture. Pixels are then looked up,
// often at a point from toScreen, and compared with near or measured with ink. A picture that
// cannot be read or a failed screenshot throws, which ends the test.
inline std::string testData(const std::string& name) { return std::string(MOONSHIFT_TEST_DATA) + "/" + name; }
inline std::string gameData(const std::string& name) { return std::string(MOONSHIFT_DATA) + "/" + name; }

using test_support::ScopedEnv;
using test_support::TempFolder;

// Ints, because the printer below would write Uint8 channels as characters. Alpha is left out, so
// comparisons ignore it.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// GoogleTest finds this operator through the namespace of Rgb and uses it to print colours in
// failure messages.
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A saved PNG, read back for checking pixels.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
        // A PNG may load in several pixel layouts. RGBA32 means the bytes R, G, B, A in that order
        // on any machine, which is what at() reads.
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the check below: the destructor does not run when a constructor throws, so
        // nothing else would release it.
        SDL_FreeSurface(loaded);
        if (!surface_) throw std::runtime_error("cannot convert " + path);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    // The surface is owned through a raw pointer, so a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        // pitch is the length of a row in bytes and can exceed width * 4, so rows must be stepped
        // by it. The caller keeps x and y inside the picture; there is no check here.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The fraction is cut off, not rounded: 270.9 reads column 270.
    Rgb at(engine::Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }

private:
    SDL_Surface* surface_ = nullptr;
};

// Each channel is judged on its own: with the default of 3, 252 still matches 255 and 251 does
// not.
inline bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A backend on the dummy video driver (the software renderer) with the test pictures and the
// game's fonts, and a scene holding the main camera (8 units half height: 60 px per unit at 540x960).
struct Stage {
    explicit Stage(engine::SdlOptions options = defaults()) {
        backend = std::make_unique<engine::sdl::SdlBackend>(options);
        engine::Object& o = scene.create("Camera");
        o.tag = "MainCamera";
        camera = &o.addComponent<engine::Camera>();
        camera->halfHeight = 8;
        // The size comes from the backend, which therefore has to exist first; toScreen is right
        // only while the two agree.
        camera->screenSize = backend->screenSize();
    }
    static engine::SdlOptions defaults() {
        engine::SdlOptions o;
        o.artDir = testData("art");
        o.fontsFile = gameData("fonts.json");
        o.vsync = false;
        return o;
    }
    // Presents the list and returns its screenshot.
    std::unique_ptr<Picture> shoot(const engine::DrawList& list, const std::string& name = "frame.png") {
        // The list has to be presented before the screenshot, which would otherwise show an
        // earlier frame or none. Reusing a name overwrites the file, but a Picture returned
        // earlier keeps its own pixels in memory.
        backend->present(list, camera);
        const std::string path = folder.file(name);
        if (!backend->saveScreenshot(path)) throw std::runtime_error("screenshot failed: " + path);
        return std::make_unique<Picture>(path);
    }
    engine::Vec2 toScreen(engine::Vec3 world) const { return camera->worldToScreen(world); }

    TempFolder folder;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    engine::Scene scene;
    // Points at the component added to scene's camera object, so it is valid only as long as that
    // object is.
    engine::Camera* camera = nullptr;
};

inline engine::DrawItem sprite(const std::string& picture, engine::Vec3 at, engine::Vec2 size,
                               engine::Color tint = {}) {
    engine::DrawItem i;
    i.kind = engine::DrawItem::Kind::Sprite;
    i.objectName = picture;
    i.picture = picture;
    i.position = at;
    i.size = size;
    i.color = tint;
    return i;
}

inline engine::DrawItem text(const std::string& string, engine::Vec3 at, float size, engine::Color color = {},
                             const std::string& font = "sans") {
    engine::DrawItem i;
    i.kind = engine::DrawItem::Kind::Text;
    i.objectName = "text";
    i.text = string;
    i.font = font;
    i.position = at;
    i.textSize = size;
    i.color = color;
    return i;
}

// A line is placed by its two ends instead of a position, and color holds the colour at from while
// endColor holds the one at to.
inline engine::DrawItem line(engine::Vec3 from, engine::Vec3 to, float width, engine::Color start, engine::Color end) {
    engine::DrawItem i;
    i.kind = engine::DrawItem::Kind::Line;
    i.objectName = "line";
    i.from = from;
    i.to = to;
    i.width = width;
    i.color = start;
    i.endColor = end;
    return i;
}

// The bounding box of pixels that differ from the background inside a region.
struct InkBox {
    // The corners start out reversed so that the first differing pixel sets all four; they mean
    // nothing while count is 0. right and bottom are inclusive: ink in columns 10 to 19 is right -
    // left + 1 = 10 wide.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
    bool empty() const { return count == 0; }
};

// x1 and y1 are exclusive, and a negative value stands for the picture's own width or height.
inline InkBox ink(const Picture& p, Rgb background, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = p.width();
    if (y1 < 0) y1 = p.height();
    InkBox box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The tolerance of 8 is wider than near's default, so the faintest edges of smoothed
            // shapes count as background.
            if (near(p.at(x, y), background, 8)) continue;
            ++box.count;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

}  // namespace sdl_test
