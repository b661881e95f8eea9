// Places its object for the screen's shape, one local position for each of five shapes.
#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace moonshift {

// One local position for each of five shapes from 3:4 to the tall phones, placed again whenever the
// window changes shape.
class ScreenShapePosition : public engine::Component {
public:
    MOONSHIFT_COMPONENT(ScreenShapePosition)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // finds the main camera
    void start() override;  // the screen's shape is known from the first frame on
    // A desktop window changes shape at any time: the object follows at once.
    void update() override;
    // Places the object now if the view changed since it was last placed; for code that needs the
    // new place in this frame, before this component's own update has come.
    void follow();
    // The same for every placed object from the top of the tree down to `o`, so `o` stands where
    // this frame's layout puts it.
    static void followDownTo(engine::Object& o);

    engine::Ref<engine::Camera> camera;
    engine::Vec3 aspect3x4;
    engine::Vec3 aspect2x3;
    engine::Vec3 aspect10x16;
    engine::Vec3 aspect9x16;
    engine::Vec3 aspectTall;
    // Beyond the five shapes (wider than 3:4, narrower than 9:19.5) the view grows on one axis only.
    // An object anchored to an edge (-1 left or bottom, 1 right or top) keeps its distance to it; 2 or
    // -2 keeps it to the edge of the next view along, for a page that waits beside the view. 0 stays.
    engine::Vec2 anchor;

    // The position for an aspect (width / height) and its log line; false (and no line) when the
    // position stays as it is.
    bool positionFor(float aspect, engine::Vec3& out, const char*& logLine) const;
    // The same for the camera's whole view: the row of its aspect, moved with the edge it is anchored to.
    bool positionFor(const engine::Camera& camera, engine::Vec3& out, const char*& logLine) const;

    // How far the view reaches beyond the widest (x) and the tallest (y) of the five shapes, in world
    // units from its centre; 0 within them.
    static engine::Vec2 beyondShapes(const engine::Camera& camera);

private:
    void place(const engine::Camera& camera);

    engine::Vec2 placedFor_{-1, -1};  // the screen size and the view height of the last placement
    float placedHalfHeight_ = -1;
    std::string lastLine_;
};

}  // namespace moonshift
