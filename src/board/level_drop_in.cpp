// The drop-in of the robots at the start of a level: lifted at the build, then a bouncing fall with a
// camera shake per landing.
#include "board/level.h"
#include "board/level_builder.h"
#include "board/level_host.h"
#include "board/robot.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace moonshift {

namespace {
// Hidden ten units above the robot, animator off, shadow clear.
void liftForDrop(Robot& robot) {
    robot.disableAnimator();
    if (engine::Object* body = robot.body.get()) body->localPosition = {body->localPosition.x, 10, 0};
    if (engine::SpriteRenderer* shadow = robot.shadow.get()) shadow->color = engine::Color{1, 1, 1, 0};
}
}  // namespace

void LevelBuilder::prepareDropIn() {
    if (!level_.dropRobots) return;
    for (std::size_t k = 1; k < level_.robots_.size(); ++k)
        if (Robot* robot = level_.robots_[k].get()) liftForDrop(*robot);
}

void Level::dropIn() {
    if (!dropRobots) return;
    for (std::size_t k = 1; k < robots_.size(); ++k) {
        Robot* robot = robots_[k].get();
        if (!robot) continue;
        const float r = engine::random().range(0.0f, 0.65f);
        const float d = r + 0.45f;
        if (host_) {
            scene().startRoutine(object(), host_->shakeCamera(d + 0.4f));
            scene().startRoutine(object(), host_->shakeCamera(d + 0.8f));
        }
        liftForDrop(*robot);
        if (engine::Object* body = robot->body.get()) {
            engine::Ref<Robot> landing(robot);
            engine::tween::moveLocalY(*body, 0, 1.0f)
                .setEase(engine::Ease::OutBounce)
                .setDelay(d)
                .onComplete([landing] {
                    if (landing) landing->enableAnimator();
                });
        }
        if (engine::SpriteRenderer* shadow = robot->shadow.get())
            engine::tween::fade(*shadow, 1, 1.0f).setEase(engine::Ease::OutBounce).setDelay(d);
        engine::Object& o = robot->object();
        o.localPosition.z += o.localPosition.y * 0.4f - 5;
    }
}

}  // namespace moonshift
