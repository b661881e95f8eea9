/*
 * Shows a note letter by letter, holds it, then fades it out. say() puts the full string on the
 * renderer, keeps a copy in whole_, blanks the renderer and starts typeOut(), which fills it
 * again. The number in saying_ ties each routine to the say() that started it, so an older routine
 * ends when it next resumes.
 */
#include "flow/typed_note.h"

#include "audio/sound_effects.h"
#include "bridge/game_host.h"
#include "engine/platform/utf8.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "game/game.h"
#include "language/language_manager.h"

namespace moonshift {

void TypedNote::fields(engine::FieldVisitor& v) {
    v.field("texts", texts);
    v.field("pastLimitTexts", pastLimitTexts);
    v.field("holdSeconds", holdSeconds);
    v.field("fadeSeconds", fadeSeconds);
}

void TypedNote::awake() {
    text_ = object().getComponent<engine::TextRenderer>();
    if (engine::TextRenderer* shown = text_.get()) {
        look_ = TextLook::of(*shown);
        shown->text.clear();
    }
}

// The fade leaves the string in the renderer, so the alpha has to be checked as well as the text.
bool TypedNote::showing() const { return text_ && !text_->text.empty() && text_->color.a > 0; }

void TypedNote::say(bool pastLimit) {
    engine::TextRenderer* shown = text_.get();
    if (!shown) return;
    const LanguageManager* languages = scene().service<LanguageManager>();
    const int language = languages ? languages->current() : 0;
    const std::string& words = LanguageManager::pick(pastLimit ? pastLimitTexts : texts, language);
    // The language's font and shaping, then the letters one by one.
    if (languages) languages->show(*shown, words, language, look_);
    else shown->text = words;
    // Read back from the renderer, not from words, because show() may have shaped the string.
    whole_ = shown->text;
    const bool wholeAtOnce = languages && languages->isRightToLeft(language);
    if (!wholeAtOnce) shown->text.clear();
    shown->color.a = 1;
    scene().startRoutine(object(), typeOut(++saying_));
}

engine::Routine TypedNote::typeOut(std::uint64_t saying) {
    engine::Ref<TypedNote> self(this);
    const float step = gameOf(scene()).settings().typingStepSeconds();
    // Text that is still there marks a right-to-left note, which goes straight to the hold.
    if (text_ && text_->text.empty()) {
        const std::u32string letters = engine::decodeUtf8(whole_).codePoints;
        // A step of 0 skips the loop, and the whole note appears at once below.
        for (std::size_t i = 0; i < letters.size() && step > 0; ++i) {
            engine::appendUtf8(letters[i], text_->text);
            if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->playTypingKeySound();
            co_await engine::wait(step);
            // self is tested first, since saying_ and text_ are gone with the component.
            if (!self || saying != saying_ || !text_) co_return;
        }
        text_->text = whole_;
    }
    co_await engine::wait(holdSeconds);
    if (!self || saying != saying_ || !text_) co_return;
    engine::tween::fade(*text_, 0, fadeSeconds);
}

}  // namespace moonshift
