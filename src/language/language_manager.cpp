/*
 * Holds the current language index and passes it on: select sets the index and its identifier
 * together, and changeLanguage redraws the listed texts and then emits changed. The restore begun
 * in start and each nextLanguage both go through select. Texts join the list through add, and show
 * builds a text's font, size and outline from the look it had in the scene.
 */
#include "language/language_manager.h"

#include <algorithm>

#include "engine/platform/settings_store.h"
#include "engine/platform/text_shaper.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "language/font_material.h"
#include "language/text_look.h"
#include "language/translated_text.h"

namespace moonshift {

void LanguageManager::fields(engine::FieldVisitor& v) {
    v.field("curLanguageInt", curLanguageInt);
    v.field("languageList", languageList);
    v.field("TextsToChange", textsToChange);
    v.field("fontList", fontList);
    v.field("FontMats", fontMaterials);
    v.field("languageKey", languageKey);
}

void LanguageManager::awake() {
    scene().services().provide<LanguageManager>(*this);
    if (!languageList.empty()) curLanguage = languageList.front();
}

void LanguageManager::start() { scene().startRoutine(object(), restoreLanguage()); }

void LanguageManager::select(int language) {
    // An index outside the list falls back to 0; with an empty list the index is 0 and the
    // identifier is empty.
    curLanguageInt = language >= 0 && language < count() ? language : 0;
    curLanguage = curLanguageInt < count() ? languageList[static_cast<std::size_t>(curLanguageInt)] : "";
}

engine::Routine LanguageManager::restoreLanguage() {
    if (startIn_) {
        // The command line's language shows from the first frame and leaves the stored choice alone.
        select(*startIn_);
        changeLanguage();
        restored_ = true;
        co_return;
    }
    co_await engine::wait(1.0f);
    engine::SettingsStore* store = scene().settings();
    if (store && store->hasKey(languageKey)) {
        select(store->getInt(languageKey));
        // The scene is laid out in the first language, so there is nothing to switch at 0.
        if (curLanguageInt != 0) changeLanguage();
    } else {
        select(0);
        if (store) store->setInt(languageKey, 0);
    }
    // Set only after the listed texts were switched: a text that starts earlier is reached by
    // changeLanguage, one that starts later sees this flag and shows the language itself.
    restored_ = true;
}

void LanguageManager::nextLanguage() {
    ++curLanguageInt;
    // Wraps round: with 3 languages, index 2 becomes 3 and then 0.
    if (curLanguageInt >= count()) curLanguageInt = 0;
    select(curLanguageInt);
    if (engine::SettingsStore* store = scene().settings()) store->setInt(languageKey, curLanguageInt);
    changeLanguage();
}

void LanguageManager::changeLanguage() {
    // curLanguageInt is public and a scene field, so it may hold a value that never went through
    // select.
    if (curLanguageInt < 0 || curLanguageInt >= count()) select(0);
    // A text whose object has not started yet is skipped; it shows the language when it starts.
    for (const auto& ref : textsToChange)
        if (TranslatedText* text = ref.get(); text && text->found()) text->show(curLanguageInt);
    changed.emit(curLanguageInt);
}

const std::string& LanguageManager::pick(const std::vector<std::string>& texts, int language) {
    // The result is a reference, so the empty case needs a string that outlives the call. Other
    // results live only as long as the caller's vector.
    static const std::string none;
    if (texts.empty()) return none;
    if (language >= 0 && static_cast<std::size_t>(language) < texts.size())
        return texts[static_cast<std::size_t>(language)];
    return texts.front();
}

std::string LanguageManager::shown(const std::string& text, int language) {
    if (language != kArabicLanguage) return text;
    engine::ArabicShapeOptions options;
    options.keepDiacritics = false;
    options.easternDigits = false;
    return engine::shapeArabic(text, options);
}

std::string LanguageManager::fontFor(int language, bool bold) const {
    const std::string& family = pick(fontList, language);
    if (family.empty()) return {};
    return bold ? family + "-bold" : family;
}

const FontMaterial* LanguageManager::materialFor(int language) const {
    if (fontMaterials.empty()) return nullptr;
    // A language beyond the end of the list shares the first entry, as pick does for strings.
    const std::size_t i = language >= 0 && static_cast<std::size_t>(language) < fontMaterials.size()
                              ? static_cast<std::size_t>(language)
                              : 0;
    return fontMaterials[i].get();
}

void LanguageManager::show(engine::TextRenderer& text, const std::string& string, int language,
                           const TextLook& base) const {
    text.text = shown(string, language);
    const std::string font = fontFor(language, base.bold());
    text.font = font.empty() ? base.font : font;
    const FontMaterial* material = materialFor(language);
    // Scaled from the base size rather than the current one, so switching back and forth does not
    // pile up the factor.
    text.size = base.size * (material ? material->sizeScale : 1.0f);
    text.outlineWidth = material ? material->outlineWidth : 0.0f;
    if (material) text.outlineColor = material->outlineColor;
}

void LanguageManager::add(TranslatedText& text) {
    // Drops the entries of destroyed texts, so the list does not keep growing as screens come and
    // go.
    std::erase_if(textsToChange, [](const engine::Ref<TranslatedText>& r) { return !r; });
    for (const auto& ref : textsToChange)
        if (ref.get() == &text) return;
    textsToChange.emplace_back(&text);
}

}  // namespace moonshift
