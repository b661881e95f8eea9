/*
 * A tap steps the game to the next language through the scene's LanguageManager and, with
 * changeOwnText set, relabels the button from its own texts. label() finds the text once and keeps
 * its look before this button restyles it; each relabelling starts from that look. Apart from
 * taps, a routine begun in awake() can return the game to the first language.
 */
#include "language/language_button.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "language/language_manager.h"

namespace moonshift {

void LanguageButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("changeOwnText", changeOwnText);
    v.field("texts", texts);
    v.field("startOn0", startOn0);
}

void LanguageButton::awake() { scene().startRoutine(object(), adjustLanguage()); }

void LanguageButton::start() {
    Button::start();
    // The result is not needed: the call is there to keep the label's look ahead of the first tap.
    label();
}

engine::TextRenderer* LanguageButton::label() {
    if (!label_) {
        // The label is on the button's own object, or on its first child that has one (beside the picture).
        label_ = object().getComponent<engine::TextRenderer>();
        for (engine::Object* child : object().children()) {
            if (label_) break;
            label_ = child->getComponent<engine::TextRenderer>();
        }
    }
    engine::TextRenderer* text = label_.get();
    if (text && !lookKept_) {
        look_ = TextLook::of(*text);
        lookKept_ = true;
    }
    return text;
}

void LanguageButton::onTap() {
    LanguageManager* languages = scene().service<LanguageManager>();
    if (!languages) return;
    languages->nextLanguage();
    if (changeOwnText) showLabel(languages->current());
}

void LanguageButton::showLabel(int language) {
    engine::TextRenderer* text = label();
    if (!text) return;
    if (const LanguageManager* languages = scene().service<LanguageManager>())
        languages->show(*text, LanguageManager::pick(texts, language), language, look_);
}

engine::Routine LanguageButton::adjustLanguage() {
    // startOn0 is read after the wait, so a value set within those two seconds still counts.
    co_await engine::wait(2.0f);
    if (!startOn0) co_return;
    if (LanguageManager* languages = scene().service<LanguageManager>()) languages->firstLanguage();
}

}  // namespace moonshift
