/*
 * Covers the main camera's view with a grid of equal sprite tiles. lateUpdate finds the camera,
 * lay turns its view into a range of columns and rows, and tile hands out child sprites from a
 * pool that only grows. The grid last laid is remembered, so a frame that needs the same cells in
 * the same place touches no object.
 */
#include "engine/render/backdrop.h"

#include <cmath>

#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

void Backdrop::fields(FieldVisitor& v) {
    v.field("picture", picture);
    v.size("pictureShape", pictureShape);
    v.field("color", color);
    v.field("sortingOrder", sortingOrder);
    v.field("rowOffset", rowOffset);
}

Backdrop::Tiling Backdrop::tilingFor(float viewWidth, float viewHeight) const {
    Tiling t;
    t.turned = viewWidth > viewHeight;
    // A picture without a height counts as square. A 9 by 16 picture in a view 16 wide and 9 high
    // is turned, giving a 16 by 9 tile; in a view 9 wide and 20 high it stays upright at 9 by 16.
    const float shape = pictureShape.y > 0 ? pictureShape.x / pictureShape.y : 1;
    const float across = t.turned ? 1 / shape : shape;  // width over height as the tile lies
    t.size = {viewWidth, across > 0 ? viewWidth / across : viewHeight};
    return t;
}

SpriteRenderer& Backdrop::tile(std::size_t i) {
    while (tiles_.size() <= i) {
        Object& o = scene().create(object().name + " Tile", &object());
        auto& sprite = o.addComponent<SpriteRenderer>();
        // Picture and sorting order are copied once, when the tile is made; lay sets the rest.
        sprite.picture = picture;
        sprite.sortingOrder = sortingOrder;
        tiles_.emplace_back(&sprite);
    }
    return *tiles_[i];
}

void Backdrop::lateUpdate() {
    if (const Camera* cam = scene().mainCamera()) lay(*cam);
}

void Backdrop::lay(const Camera& cam) {
    const Vec3 at = cam.object().position();
    const float hw = cam.halfWidth(), hh = cam.halfHeight;
    const Tiling t = tilingFor(2 * hw, 2 * hh);
    if (!(t.size.x > 0 && t.size.y > 0)) return;
    // Columns are centred on the camera's parent (in the game: the screen the player is on), so each
    // screen shows one whole tile across; rows stay put in the world, so a scrolled view moves over them.
    const Object* group = cam.object().parent();
    const Vec3 here = object().position();
    const Vec2 origin{(group ? group->position().x : here.x) - t.size.x / 2, here.y + (rowOffset - 0.5f) * t.size.y};
    // Both ends of a range are included. With the camera centred on its parent, the left edge
    // falls in column 0 and the right edge, exactly on the seam, in column 1.
    const int c0 = static_cast<int>(std::floor((at.x - hw - origin.x) / t.size.x));
    const int c1 = static_cast<int>(std::floor((at.x + hw - origin.x) / t.size.x));
    const int r0 = static_cast<int>(std::floor((at.y - hh - origin.y) / t.size.y));
    const int r1 = static_cast<int>(std::floor((at.y + hh - origin.y) / t.size.y));
    // The first call cannot match: the stored range starts empty (0 to -1), while a computed one
    // holds at least one cell.
    if (c0 == firstColumn_ && c1 == lastColumn_ && r0 == firstRow_ && r1 == lastRow_ && origin == origin_ &&
        t.size == laidAs_.size && t.turned == laidAs_.turned)
        return;
    firstColumn_ = c0, lastColumn_ = c1, firstRow_ = r0, lastRow_ = r1;
    origin_ = origin;
    laidAs_ = t;

    std::size_t n = 0;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c, ++n) {
            SpriteRenderer& s = tile(n);
            Object& o = s.object();
            o.setActive(true);
            o.setPosition({origin.x + (static_cast<float>(c) + 0.5f) * t.size.x,
                           origin.y + (static_cast<float>(r) + 0.5f) * t.size.y, here.z});
            o.localRotation = t.turned ? 90.0f : 0.0f;
            // The picture's own width runs up the window when it is turned.
            s.size = t.turned ? Vec2{t.size.y, t.size.x} : t.size;
            s.color = color;
        }
    }
    // Tiles left from a larger grid are switched off but kept for reuse.
    for (std::size_t i = n; i < used_; ++i) tiles_[i]->object().setActive(false);
    used_ = n;
}

std::vector<Backdrop::Tile> Backdrop::laidTiles() const {
    std::vector<Tile> out;
    for (std::size_t i = 0; i < used_; ++i)
        if (const SpriteRenderer* s = tiles_[i].get()) out.push_back({s->object().position(), laidAs_.size});
    return out;
}

}  // namespace engine
