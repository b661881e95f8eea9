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
    if (!languages) {
        if (!fill_.empty()) show(0);
        return;
    }
    languages->add(*this);
    // Opened after the language was switched (a menu page, a later screen): show it at once rather
    // than the first language the scene was laid out in. A value filled in before is shown too.
    if (!fill_.empty() || (languages->restored() && languages->current() != 0)) show(languages->current());
}

std::string TranslatedText::filled(int language) const {
    std::string s = LanguageManager::pick(texts, language);
    const std::string placeholder = kPlaceholder;
    for (std::size_t at = s.find(placeholder); at != std::string::npos; at = s.find(placeholder, at + fill_.size()))
        s.replace(at, placeholder.size(), fill_);
    return s;
}

void TranslatedText::show(int language) {
    engine::TextRenderer* text = text_.get();
    if (!text) return;
    if (const LanguageManager* languages = scene().service<LanguageManager>())
        languages->show(*text, filled(language), language, look_);
    else text->text = filled(language);
}

void TranslatedText::fill(const std::string& value) {
    fill_ = value;
    const LanguageManager* languages = scene().service<LanguageManager>();
    show(languages ? languages->current() : 0);
}

}  // namespace moonshift
