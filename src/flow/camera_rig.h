// The camera rig: the camera group's jumps, the glides to the menus, the star map's follow, the shakes.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class LineRenderer;
}

namespace moonshift {

class SmoothFollow;

// A scene service; the camera is the object tagged "MainCamera", its parent the group. With the
// player's reduced motion (game::Settings) every glide is a cut, faded in from the cover, and there
// are no shakes.
class CameraRig : public engine::Component {
public:
    MOONSHIFT_COMPONENT(CameraRig)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves as the rig; checks the glide's curve

    // The camera and its group, found when first needed (a level may be built before the rig has started).
    engine::Object* camera();
    engine::Object* group();

    // Whether the group follows the star map's drag; it continues from where the camera is.
    void followStarMap(bool follow);
    bool followsStarMap() const { return followsStarMap_; }
    // The star map's follow target to `height` (its x and depth kept); the group glides after it
    // with the map's smoothing.
    void moveFollowTargetTo(float height);

    // The group to `at` at once, the camera back at its centre.
    void jumpTo(engine::Vec3 at);
    // The group's slow glide of the start-up.
    void glideGroupTo(engine::Vec3 at, float seconds);
    // The camera's glide to a menu page; the star map's own menu holds the drag until it arrives.
    void glideTo(engine::Vec3 at);
    void glideToHoldingTheDrag(engine::Vec3 at);
    void glideBack();  // to the group's centre
    // The page of an open menu moved (the window changed shape): the camera stands on it at once, and
    // a glide still on its way ends now, with what it does at its end.
    void followMenuPage(engine::Vec3 at);

    // A short shake after `delay`, run as a routine of the caller.
    engine::Routine shake(float delay);

    // The curve of the menu glides; scene data gives its key frames (time, value, in-tangent,
    // out-tangent for each key).
    std::vector<float> glideEaseKeys;
    // A cover in front of the camera in the sky's colour (one wide line, so no picture is drawn that
    // large), shown only while a cut fades in; optional.
    engine::Ref<engine::LineRenderer> cutCover;
    static constexpr float kCutFadeSeconds = 0.3f;

    bool reducedMotion() const;

private:
    // Reduced motion: the camera at `at` (world) at once, and the view fading in.
    void cutCameraTo(engine::Vec3 at);
    void fadeInAfterCut();

    engine::Ref<engine::Object> camera_;
    engine::Ref<engine::Object> group_;
    engine::Ref<SmoothFollow> follow_;
    bool followsStarMap_ = false;
    engine::Easing glideEase_{engine::Ease::InOutCubic};
    engine::TweenRef menuGlide_;
};

}  // namespace moonshift
