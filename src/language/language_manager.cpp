/*
 * Switches the scene's texts between languages. The chosen index lives in the game's language
 * choice, which the manager asks and steps; changeLanguage() then passes the index to the
 * registered texts and emits changed. show() dresses a single text: it shapes the string, picks
 * font and material by the index, and works from the base look it is given.
 */
#include "language/language_manager.h"

#include <algorithm>

#include "bridge/game_host.h"
#include "engine/platform/text_shaper.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/game.h"
#include "language/font_material.h"
#include "language/text_look.h"
#include "language/translated_text.h"

namespace moonshift {

void LanguageManager::fields(engine::FieldVisitor& v) {
    v.field("languageList", languageList);
    v.formerly("textsToChange", "TextsToChange");
    v.field("textsToChange", textsToChange);
    v.field("fontList", fontList);
    v.formerly("fontMaterials", "FontMats");
    v.field("fontMaterials", fontMaterials);
}

void LanguageManager::awake() {
    // LanguageButton looks the manager up as this service at each tap, and does nothing when there
    // is none.
    scene().services().provide<LanguageManager>(*this);
    gameOf(scene()).language().setLanguages(languageList);
}

void LanguageManager::start() {
    // The list may have been filled in after the manager woke (a scene built in code).
    gameOf(scene()).language().setLanguages(languageList);
    scene().startRoutine(object(), restoreLanguage());
}

int LanguageManager::current() const { return gameOf(scene()).language().index(); }

const std::string& LanguageManager::currentId() const { return gameOf(scene()).language().current(); }

bool LanguageManager::isRightToLeft(int language) const { return gameOf(scene()).language().isRightToLeft(language); }

// Unlike nextLanguage() and firstLanguage(), this does not go on to changeLanguage(), so neither
// the texts nor the listeners of changed are told from here.
void LanguageManager::use(int language) { gameOf(scene()).language().use(language); }

engine::Routine LanguageManager::restoreLanguage() {
    game::LanguageChoice& choice = gameOf(scene()).language();
    if (startIn_) {
        // The command line's language shows from the first frame and leaves the stored choice alone.
        choice.use(*startIn_);
        changeLanguage();
        restored_ = true;
        co_return;
    }
    co_await engine::wait(1.0f);
    // The scene is laid out in the first language, so there is nothing to switch at 0.
    if (choice.restore() != 0) changeLanguage();
    // Set last on both paths, after any switch of the texts has been made.
    restored_ = true;
}

void LanguageManager::nextLanguage() {
    gameOf(scene()).language().next();
    changeLanguage();
}

void LanguageManager::firstLanguage() {
    gameOf(scene()).language().choose(0);
    changeLanguage();
}

void LanguageManager::changeLanguage() {
    const int language = current();
    // A text whose object has not started yet is skipped; it shows the language when it starts.
    for (const auto& ref : textsToChange)
        if (TranslatedText* text = ref.get(); text && text->found()) text->show(language);
    // Emitted after the loop, so listeners find the started texts already in the new language.
    changed.emit(language);
}

const std::string& LanguageManager::pick(const std::vector<std::string>& texts, int language) {
    // Static, because a reference to it is returned. Otherwise the reference points into texts, so
    // the list must outlive its use.
    static const std::string none;
    if (texts.empty()) return none;
    // With three texts, index 1 gives the second, while 5 and -1 both fall back to the first.
    if (language >= 0 && static_cast<std::size_t>(language) < texts.size())
        return texts[static_cast<std::size_t>(language)];
    return texts.front();
}

std::string LanguageManager::shown(const std::string& text, int language) const {
    // Direction is the only test, so each right-to-left language goes through the Arabic shaping.
    if (!isRightToLeft(language)) return text;
    engine::ArabicShapeOptions options;
    options.keepDiacritics = false;
    options.easternDigits = false;
    return engine::shapeArabic(text, options);
}

std::string LanguageManager::fontFor(int language, bool bold) const {
    const std::string& family = pick(fontList, language);
    // Returning here avoids a bare "-bold" as a font name; show() takes the empty result as a sign
    // to keep the base font.
    if (family.empty()) return {};
    return bold ? family + "-bold" : family;
}

const FontMaterial* LanguageManager::materialFor(int language) const {
    if (fontMaterials.empty()) return nullptr;
    // Falls back as pick() does, so a list of one material serves every language. The entry itself
    // may be empty, which show() treats as no material.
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
    // Scaled from the base and not from the text's present size, so repeated calls do not add up:
    // a base of 20 with a scale of 0.8 gives 16 each time, not 12.8 on the second call.
    text.size = base.size * (material ? material->sizeScale : 1.0f);
    text.outlineWidth = material ? material->outlineWidth : 0.0f;
    if (material) text.outlineColor = material->outlineColor;
}

void LanguageManager::add(TranslatedText& text) {
    // Empty references go first, so the list does not fill up with texts that are gone. The search
    // that follows keeps a text from being listed, and then shown, twice.
    std::erase_if(textsToChange, [](const engine::Ref<TranslatedText>& r) { return !r; });
    for (const auto& ref : textsToChange)
        if (ref.get() == &text) return;
    textsToChange.emplace_back(&text);
}

}  // namespace moonshift
