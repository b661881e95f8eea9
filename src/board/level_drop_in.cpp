// The drop-in of the pieces at the start of a level: lifted at the build, then a bouncing fall with a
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
// Hidden ten units above the piece, animator off, shadow clear.
void liftForDrop(Robot& item) {
    item.disableAnimator();
    if (engine::Object* body = item.body.get()) body->localPosition = {body->localPosition.x, 10, 0};
    if (engine::SpriteRenderer* shadow = item.shadow.get()) shadow->color = engine::Color{1, 1, 1, 0};
}
}  // namespace

void LevelBuilder::prepareDropIn() {
    if (!level_.dropItems) return;
    for (std::size_t k = 1; k < level_.robots_.size(); ++k)
        if (Robot* item = level_.robots_[k].get()) liftForDrop(*item);
}

void Level::dropIn() {
    if (!dropItems) return;
    for (std::size_t k = 1; k < robots_.size(); ++k) {
        Robot* item = robots_[k].get();
        if (!item) continue;
        const float r = engine::random().range(0.0f, 0.65f);
        const float d = r + 0.45f;
        if (host_) {
            scene().startRoutine(object(), host_->shakeCamera(d + 0.4f));
            scene().startRoutine(object(), host_->shakeCamera(d + 0.8f));
        }
        liftForDrop(*item);
        if (engine::Object* body = item->body.get()) {
            engine::Ref<Robot> piece(item);
            engine::tween::moveLocalY(*body, 0, 1.0f).setEase(engine::Ease::OutBounce).setDelay(d).onComplete([piece] {
                if (piece) piece->enableAnimator();
            });
        }
        if (engine::SpriteRenderer* shadow = item->shadow.get())
            engine::tween::fade(*shadow, 1, 1.0f).setEase(engine::Ease::OutBounce).setDelay(d);
        engine::Object& o = item->object();
        o.localPosition.z += o.localPosition.y * 0.4f - 5;
    }
}

}  // namespace moonshift
