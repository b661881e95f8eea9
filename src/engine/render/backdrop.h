// A backdrop picture (the sky) laid over whatever the main camera sees, so no window shape shows
// bands of bare background or the same part of the picture twice side by side.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Camera;
class SpriteRenderer;

class Backdrop : public Component {
public:
    MOONSHIFT_COMPONENT(Backdrop)
    void fields(FieldVisitor& v) override;
    // Lays the tiles the camera needs, once this frame's glides and shakes have moved it.
    void lateUpdate() override;

    std::string picture;
    Vec2 pictureShape{9, 16};  // width and height of the picture, in any unit
    Color color;
    int sortingOrder = 0;
    // Where the rows start, in tiles from the object's height, so two layers do not share their seams.
    float rowOffset = 0;

    // One tile spans the whole view across: turned on its side in a landscape window, so that it also
    // spans most of the view's height. `size` is the tile as it lies in the world.
    struct Tiling {
        Vec2 size;
        bool turned = false;
    };
    Tiling tilingFor(float viewWidth, float viewHeight) const;

    // The tiles laid now (for tests): each one's world centre and the size it covers.
    struct Tile {
        Vec3 centre;
        Vec2 size;
    };
    std::vector<Tile> laidTiles() const;

private:
    SpriteRenderer& tile(std::size_t i);
    void lay(const Camera& camera);

    std::vector<Ref<SpriteRenderer>> tiles_;
    std::size_t used_ = 0;
    Tiling laidAs_;
    int firstColumn_ = 0, lastColumn_ = -1, firstRow_ = 0, lastRow_ = -1;
    Vec2 origin_;
};

}  // namespace engine
