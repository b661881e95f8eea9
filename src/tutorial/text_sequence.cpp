#include "tutorial/text_sequence.h"

#include <algorithm>
#include <string_view>

#include "audio/sound_effects.h"
#include "board/level.h"
#include "bridge/game_host.h"
#include "engine/platform/text_shaper.h"
#include "engine/platform/utf8.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "game/game.h"
#include "language/language_manager.h"
#include "tutorial/tutorial.h"
#include "tutorial/typing_language.h"

namespace moonshift {

void TextSequence::fields(engine::FieldVisitor& v) {
    v.field("text", text);
    v.field("objects", objects);
    v.field("delay", delay);
    v.field("finished", finished);
    v.field("allowPlay", allowPlay);
    v.field("allowDelay", allowDelay);
    v.field("texts", texts);
    v.field("doNextSeq", doNextSeq);
    v.field("doNextSeqDelay", doNextSeqDelay);
}

void TextSequence::awake() {
    if (const engine::TextRenderer* shown = text.get(); shown && !rested_) {
        restPosition_ = shown->object().localPosition;
        restAnchor_ = static_cast<int>(shown->anchor);
        restFont_ = shown->font;
        restSize_ = shown->size;
        rested_ = true;
    }
}

std::string TextSequence::textFor(int language) const {
    if (texts.empty()) return {};
    const std::size_t at =
        language >= 0 && static_cast<std::size_t>(language) < texts.size() ? static_cast<std::size_t>(language) : 0;
    // Built by appending rather than replacing in place: GCC 12 at -O2 warns falsely (-Wrestrict) on
    // the inlined in-place replace.
    const std::string& source = texts[at];
    const std::string_view marker = kLineBreak;
    std::string out;
    out.reserve(source.size());
    std::size_t from = 0;
    for (std::size_t p = source.find(marker); p != std::string::npos; p = source.find(marker, from)) {
        out.append(source, from, p - from);
        out.push_back('\n');
        from = p + marker.size();
    }
    out.append(source, from, std::string::npos);
    return out;
}

void TextSequence::fadeText(float alpha) {
    if (engine::TextRenderer* shown = text.get()) engine::tween::fade(*shown, alpha, 0.5f);
}

void TextSequence::typingClick() {
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->playTypingKeySound();
}

Level* TextSequence::level() const {
    for (const engine::Object* o = &object(); o; o = o->parent())
        if (Level* own = o->getComponent<Level>()) return own;
    return scene().service<Level>();
}

void TextSequence::startPlay(float delayed) {
    Level* board = level();
    if (!board) return;
    // Asked twice (when typing begins and when the player finishes the text), play begins at the
    // earlier of the two moments: a later request would call the earlier one off.
    const double at = clock().now + delayed;
    if (playAt_ >= 0 && at >= playAt_) return;
    playAt_ = at;
    scene().startRoutine(board->object(), board->startTime(delayed));
}

engine::Routine TextSequence::enable(float delayEnable) {
    engine::Ref<TextSequence> self(this);
    finished = false;
    // Shown again: this showing asks for play afresh, whatever an earlier one asked.
    playAt_ = -1;
    const int showing = ++showing_;
    co_await engine::wait(delayEnable);
    // Dismissed (or shown anew) during the delay: a player who tapped on before the text came stays
    // on the step they tapped to.
    if (!self || showing != showing_) co_return;
    scene().startRoutine(object(), writeText(typingLanguage(scene())));
    scene().startRoutine(object(), showObjects());
    if (!doNextSeq) co_return;
    co_await engine::wait(doNextSeqDelay);
    if (!self) co_return;
    if (Level* board = level())
        if (auto* tutorial = dynamic_cast<Tutorial*>(board->tutorial())) tutorial->nextSequence();
}

engine::Routine TextSequence::writeText(int language) {
    engine::Ref<TextSequence> self(this);
    if (allowPlay) startPlay(allowDelay);
    lang = language;
    engine::TextRenderer* shown = text.get();
    if (!shown) {
        finished = true;
        co_return;
    }
    engine::Ref<engine::TextRenderer> view(shown);
    applyTypingLook(scene(), *shown, language, restFont_, restSize_);
    shown->object().setActive(true);
    const std::string whole = textFor(language);
    shown->text.clear();
    fadeText(1);

    const LanguageManager* languages = scene().service<LanguageManager>();
    if (languages && languages->isRightToLeft(language) && texts.size() > static_cast<std::size_t>(language)) {
        // A right-to-left text is shown whole: typed letter by letter it would join and rejoin on screen.
        shown->text = languages->shown(whole, language);
        typingClick();
        shown->alignment = engine::TextAlignment::Right;
        shown->anchor = engine::TextAnchor::UpperRight;
        shown->object().localPosition.x = kRightToLeftX;
        finished = true;
        co_return;
    }

    shown->alignment = engine::TextAlignment::Left;
    // A text laid out right to left before (another language then) stands where the scene put it.
    shown->anchor = static_cast<engine::TextAnchor>(restAnchor_);
    shown->object().localPosition = restPosition_;
    const float step = gameOf(scene()).settings().typingStepSeconds();
    if (finished || step <= 0) {
        // Finished during the enable delay, or typed at once: the whole text, untyped.
        shown->text = whole;
        if (step <= 0) typingClick();
        finished = true;
        co_return;
    }
    // One character a typing step: a character is a whole code point, never a piece of one. The
    // characters due are counted from the start of typing, so frames slower than a step (a busy
    // machine) do not slow the typing down: a long text stands whole as soon on any machine.
    const std::u32string characters = engine::decodeUtf8(whole).codePoints;
    const double began = clock().now;
    std::size_t typed = 0;
    for (;;) {
        if (typed >= characters.size()) {
            finished = true;
            co_return;
        }
        const double steps = (clock().now - began) / step;
        const std::size_t due = std::min(characters.size(), static_cast<std::size_t>(steps + 1e-6) + 1);
        for (; typed < due; ++typed) {
            engine::appendUtf8(characters[typed], shown->text);
            typingClick();
        }
        co_await engine::wait(step);
        if (!self || !view) co_return;
        if (finished) co_return;  // the finish has put the whole text in place
    }
}

void TextSequence::doFinish() {
    finished = true;
    if (engine::TextRenderer* shown = text.get()) shown->text = textFor(lang);
    if (allowPlay) startPlay(0.3f);
}

engine::Routine TextSequence::showObjects() {
    engine::Ref<TextSequence> self(this);
    co_await engine::wait(delay);
    if (!self) co_return;
    for (const auto& ref : objects) {
        engine::Object* o = ref.get();
        if (!o) continue;
        o->setActive(true);
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) engine::tween::fade(*sprite, 1, 0.5f);
        else fadeText(1);
    }
}

void TextSequence::hideObjects() {
    for (const auto& ref : objects) {
        engine::Object* o = ref.get();
        if (!o) continue;
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) engine::tween::fade(*sprite, 0, 0.5f);
        else o->setActive(false);
    }
}

void TextSequence::disable() {
    hideObjects();
    fadeText(0);
}

void TextSequence::dismiss() {
    ++showing_;
    disable();
}

}  // namespace moonshift
