/*
 * Lays out pages side by side along x and shows one at a time by moving the camera's parent
 * object. buildGallery makes the camera first, then the picture, robot and sound pages, and last
 * the arrows and the PageState with the page count. A tap on an arrow ends in turnGalleryPage,
 * which looks that state up in the scene, so pages can turn only once it exists.
 */
#include "app/gallery.h"

#include <algorithm>

#include "engine/audio/effects_player.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"

namespace app {

using namespace engine;

namespace {

// The outer column centres are 3 * 2.2 = 6.6 apart, so a stride of 40 leaves a wide gap between
// neighbouring pages.
constexpr int kColumns = 4, kRows = 5;
constexpr float kCellW = 2.2f, kCellH = 2.6f, kPageStride = 40.0f;

// A tappable clip name.
class GalleryClip : public Component {
public:
    MOONSHIFT_COMPONENT(GalleryClip)
    std::string clip;
    void onPress() override {
        if (auto* fx = scene().findComponent<EffectsPlayer>()) fx->playOneShot(clip);
        // Nothing here sets the colour back, so names already tapped stay marked.
        if (auto* t = object().getComponent<TextRenderer>()) t->color = {1, 0.85f, 0.4f, 1};
    }
};

// The page arrows and the page count.
class GalleryPager : public Component {
public:
    MOONSHIFT_COMPONENT(GalleryPager)
    int direction = 1;
    void onPress() override { turnGalleryPage(scene(), direction); }
};

// Shared by both arrows and the key handler through a scene lookup. turnGalleryPage writes through
// label, so buildGallery sets it before the first turn.
struct PageState : Component {
    MOONSHIFT_COMPONENT(GalleryPageState)
    int page = 0, pages = 1;
    TextRenderer* label = nullptr;
};

// Returns the component so that callers can go on to set its font or alignment, or reach its
// object to add a collider.
TextRenderer& text(Scene& s, Object* parent, const std::string& str, Vec3 at, float size,
                   Color c = {0.9f, 0.92f, 1, 1}) {
    Object& o = s.create("Text " + str, parent);
    o.localPosition = at;
    auto& t = o.addComponent<TextRenderer>();
    t.text = str;
    t.size = size;
    t.color = c;
    return t;
}

SpriteRenderer& sprite(Scene& s, Object* parent, const std::string& picture, Vec3 at, Vec2 size) {
    Object& o = s.create(picture, parent);
    o.localPosition = at;
    auto& r = o.addComponent<SpriteRenderer>();
    r.picture = picture;
    r.size = size;
    return r;
}

// Cells fill left to right, then downwards, with the columns centred on x = 0. Cell 0 is at (-3.3,
// 5.3); cell 5 is column 1, row 1, so (-1.1, 2.7).
Vec3 cellCentre(int i) {
    const int col = i % kColumns, row = i / kColumns;
    return {(static_cast<float>(col) - (kColumns - 1) / 2.0f) * kCellW, 5.3f - static_cast<float>(row) * kCellH, 0};
}

Object& newPage(Scene& s, int index, const std::string& title) {
    Object& page = s.create("Page " + std::to_string(index));
    // Must match the camera position set in turnGalleryPage: page 2 stands at x = 80.
    page.localPosition = {static_cast<float>(index) * kPageStride, 0, 0};
    text(s, &page, title, {0, 7.3f, -1}, 0.45f, {1, 0.85f, 0.45f, 1}).font = "sans-bold";
    return page;
}

// The eyes and shadow pictures share the prefix but are layers drawn with each body, so they are
// left out. rfind from position 0 tests the start of the name only.
bool isRobotBody(const std::string& p) {
    return p.rfind("robot-", 0) == 0 && p.find("eyes") == std::string::npos && p.find("shadow") == std::string::npos;
}

}  // namespace

void buildGallery(Scene& scene, const GalleryContent& content) {
    Object& group = scene.create("Camera Group");
    group.localPosition = {0, 0, -50};
    Object& camObj = scene.create("Main Camera", &group);
    camObj.tag = "MainCamera";
    auto& cam = camObj.addComponent<Camera>();
    cam.halfHeight = 8;
    cam.background = {0.05f, 0.06f, 0.14f, 1};
    scene.create("Effects").addComponent<EffectsPlayer>();

    int pageIndex = 0;
    // Pages of pictures, each with its file name.
    const int perPage = kColumns * kRows;
    // With 45 pictures, first takes 0, 20 and 40, and the titles read 1-20, 21-40 and 41-45. An
    // empty list makes no picture page.
    for (std::size_t first = 0; first < content.pictures.size(); first += perPage) {
        Object& page = newPage(scene, pageIndex,
                               "Pictures " + std::to_string(first + 1) + "-" +
                                   std::to_string(std::min(first + perPage, content.pictures.size())));
        for (int i = 0; i < perPage && first + i < content.pictures.size(); ++i) {
            const std::string& p = content.pictures[first + i];
            const Vec3 c = cellCentre(i);
            sprite(scene, &page, p, {c.x, c.y + 0.25f, 0}, {1.8f, 1.8f});
            // Cuts the four characters of ".svg", so names are expected to end in an extension of
            // that length.
            std::string label = p.substr(0, p.size() - 4);
            text(scene, &page, label, {c.x, c.y - 0.95f, -0.5f}, 0.2f);
        }
        ++pageIndex;
    }
    // The robots with both looks.
    {
        Object& page = newPage(scene, pageIndex++, "Robots: neutral and happy");
        int i = 0;
        for (const auto& p : content.pictures) {
            if (!isRobotBody(p)) continue;
            const float y = 5.6f - static_cast<float>(i) * 1.95f;
            for (int happy = 0; happy < 2; ++happy) {
                const float x = happy ? 1.6f : -1.6f;
                // The camera stands at z = -50, so a smaller z is nearer to it: shadow at 0.1,
                // body at 0, eyes at -0.1.
                sprite(scene, &page, "robot-shadow.svg", {x, y - 0.55f, 0.1f}, {1.3f, 0.5f});
                sprite(scene, &page, p, {x, y, 0}, {1.5f, 1.5f});
                sprite(scene, &page, happy ? "robot-eyes-happy.svg" : "robot-eyes.svg", {x, y, -0.1f}, {1.5f, 1.5f});
            }
            // Drops "robot-" (6) and ".svg" (4): "robot-blue.svg" has 14 characters and leaves the
            // 4 of "blue". isRobotBody has already checked the prefix.
            text(scene, &page, p.substr(6, p.size() - 10), {-3.6f, y, -0.5f}, 0.28f).alignment = TextAlignment::Left;
            ++i;
        }
    }
    // The clips, one per line; a tap plays it.
    {
        Object& page = newPage(scene, pageIndex++, "Sounds: tap a name");
        for (std::size_t i = 0; i < content.clips.size(); ++i) {
            // The first 14 clips go down the left column, the last of them at y = 6.2 - 13 * 0.9 =
            // -5.5; clip index 14 starts the right column at 6.2 again.
            const float col = i < 14 ? -2.2f : 2.2f;
            const float y = 6.2f - static_cast<float>(i % 14) * 0.9f;
            auto& t = text(scene, &page, content.clips[i], {col, y, -0.5f}, 0.32f);
            // Slightly smaller than the 0.9 line step and the 4.4 between columns, so the tap
            // areas of neighbouring names don't overlap.
            t.object().addComponent<BoxCollider>().size = {4.2f, 0.8f};
            t.object().addComponent<GalleryClip>().clip = content.clips[i];
        }
        if (content.clips.empty()) text(scene, &page, "no clips found", {0, 0, -0.5f}, 0.4f);
    }

    // Arrows fixed to the camera, and the page number.
    for (int dir : {-1, 1}) {
        Object& o = scene.create(dir < 0 ? "Previous Page" : "Next Page", &camObj);
        // Local to the camera, so the arrows travel with it; z = 5 puts them at world z = -45, in
        // front of the pages.
        o.localPosition = {static_cast<float>(dir) * 3.7f, -7.3f, 5};
        auto& s = o.addComponent<SpriteRenderer>();
        s.picture = dir < 0 ? "button-back.svg" : "button-continue.svg";
        s.size = {1.0f, 1.0f};
        o.addComponent<CircleCollider>().radius = 0.55f;
        o.addComponent<GalleryPager>().direction = dir;
    }
    // Comes after all the pages, when pageIndex has become their total.
    auto& state = camObj.addComponent<PageState>();
    state.pages = pageIndex;
    state.label = &text(scene, &camObj, "", {0, -7.3f, 5}, 0.35f);
    // A turn by 0 stays on page 0 but fills in the label and places the camera.
    turnGalleryPage(scene, 0);
}

void turnGalleryPage(Scene& scene, int direction) {
    PageState* state = scene.findComponent<PageState>();
    if (!state) return;
    // Turning past either end stays on that page. The inner max keeps the upper bound from
    // dropping below 0, which std::clamp doesn't allow.
    state->page = std::clamp(state->page + direction, 0, std::max(0, state->pages - 1));
    if (Object* g = scene.find("Camera Group")) g->localPosition.x = static_cast<float>(state->page) * kPageStride;
    state->label->text = std::to_string(state->page + 1) + " / " + std::to_string(state->pages);
}

}  // namespace app
