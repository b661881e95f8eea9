/*
 * Puts one fault text over a shared backdrop and hides both after `seconds`. show() switches the
 * parts, fades the chosen text in and starts a hideLater() routine. showing_ numbers the notices,
 * so a routine left from an earlier one can tell it has been replaced.
 */
#include "flow/board_code_notice.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace moonshift {

void BoardCodeNotice::fields(engine::FieldVisitor& v) {
    v.field("damaged", damaged);
    v.field("otherVersion", otherVersion);
    v.field("noBoard", noBoard);
    v.field("backdrop", backdrop);
    v.field("seconds", seconds);
}

void BoardCodeNotice::start() {
    // A notice shown before start() runs stays up; hiding the parts here would wipe it.
    if (showing_ != 0) return;
    for (engine::Object* part : {damaged.get(), otherVersion.get(), noBoard.get(), backdrop.get()})
        if (part) part->setActive(false);
}

void BoardCodeNotice::show(BoardCodeFault fault) {
    engine::Object* chosen = fault == BoardCodeFault::damaged        ? damaged.get()
                             : fault == BoardCodeFault::otherVersion ? otherVersion.get()
                                                                     : noBoard.get();
    for (engine::Object* text : {damaged.get(), otherVersion.get(), noBoard.get()})
        if (text) text->setActive(text == chosen);
    if (engine::Object* behind = backdrop.get()) behind->setActive(chosen != nullptr);
    if (!chosen) return;
    if (auto* text = chosen->getComponent<engine::TextRenderer>()) {
        text->color.a = 0;
        engine::tween::fade(*text, 1, 0.4f);
    }
    scene().startRoutine(object(), hideLater(++showing_));
}

const engine::Object* BoardCodeNotice::shown() const {
    for (const engine::Object* text : {damaged.get(), otherVersion.get(), noBoard.get()})
        if (text && text->activeSelf()) return text;
    return nullptr;
}

engine::Routine BoardCodeNotice::hideLater(int showing) {
    engine::Ref<BoardCodeNotice> self(this);
    co_await engine::wait(seconds);
    // With `seconds` at 6, a second notice 4 s after the first makes showing_ 2: the first routine
    // wakes at 6 s holding 1 and leaves, and the second hides the parts at 10 s.
    if (!self || showing != showing_) co_return;
    for (engine::Object* part : {damaged.get(), otherVersion.get(), noBoard.get(), backdrop.get()})
        if (part) part->setActive(false);
}

}  // namespace moonshift
