/*
 * Shows a notice when the game reports a failed write and takes it away again by itself. start()
 * hides the notice and subscribes; each report starts the show() routine unless showing_ says one
 * is still running.
 */
#include "flow/save_notice.h"

#include "bridge/game_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "game/game.h"

namespace moonshift {

namespace {
constexpr float kFadeIn = 0.3f;
constexpr float kFadeOut = 0.6f;
}  // namespace

void SaveNotice::fields(engine::FieldVisitor& v) {
    v.field("notice", notice);
    v.field("text", text);
    v.field("panel", panel);
    v.field("shownFor", shownFor);
}

void SaveNotice::start() {
    if (engine::Object* shown = notice.get()) shown->setActive(false);
    writeFailed_ = gameOf(scene()).writeFailed.add([this] {
        // The game tells once until a write is kept again; a notice still on screen says it already.
        if (!showing_) scene().startRoutine(object(), show());
    });
}

engine::Routine SaveNotice::show() {
    engine::Ref<SaveNotice> self(this);
    engine::Object* shown = notice.get();
    if (!shown) co_return;
    showing_ = true;
    shown->setActive(true);
    engine::TextRenderer* words = text.get();
    engine::SpriteRenderer* back = panel.get();
    // The panel may be translucent, so its own alpha is the goal of the fade-in and is kept for
    // the end.
    const float backAlpha = back ? back->color.a : 0;
    if (words) {
        words->color.a = 0;
        engine::tween::fade(*words, 1, kFadeIn);
    }
    if (back) {
        back->color.a = 0;
        engine::tween::fade(*back, backAlpha, kFadeIn);
    }
    // The wait includes the fade-in: with shownFor at 5 the fade-out starts after 5.3 s, and the
    // notice is gone at 5.9 s.
    co_await engine::wait(kFadeIn + shownFor);
    if (!self) co_return;
    if (words) engine::tween::fade(*words, 0, kFadeOut);
    if (back) engine::tween::fade(*back, 0, kFadeOut);
    co_await engine::wait(kFadeOut);
    if (!self) co_return;
    // Put back for the next show, which reads this value again; left at 0, the panel would fade in
    // to nothing.
    if (back) back->color.a = backAlpha;
    if (engine::Object* gone = notice.get()) gone->setActive(false);
    showing_ = false;
}

}  // namespace moonshift
