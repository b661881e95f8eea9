#include "language/translated_text.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "language/language_manager.h"

namespace moonshift {

void TranslatedText::fields(engine::FieldVisitor& v) { v.field("texts", texts); }

void TranslatedText::start() {
    text_ = object().getComponent<engine::TextRenderer>();
    if (text_) look_ = TextLook::of(*text_);
    LanguageManager* languages = scene().service<LanguageManager>();
    if (!languages) return;
    languages->add(*this);
    // Opened after the language was switched (a menu page, a later screen): show it at once rather
    // than the first language the scene was laid out in.
    if (languages->restored() && languages->current() != 0) show(languages->current());
}

void TranslatedText::show(int language) {
    engine::TextRenderer* text = text_.get();
    if (!text) return;
    if (const LanguageManager* languages = scene().service<LanguageManager>())
        languages->show(*text, LanguageManager::pick(texts, language), language, look_);
    else text->text = LanguageManager::pick(texts, language);
}

}  // namespace moonshift
