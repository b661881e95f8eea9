// The game's languages on screen: the fonts and materials of each, and every text that follows the
// language. Which language is chosen (restored at start, stepped by the language button, stored) is
// the game's choice; the manager shows it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "engine/time/routine.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class FontMaterial;
class TranslatedText;
struct TextLook;

class LanguageManager : public engine::Component {
public:
    MOONSHIFT_COMPONENT(LanguageManager)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves the scene as its languages; hands the game the list
    void start() override;  // starts the restore

    std::vector<std::string> languageList;  // language identifiers in index order ("en", "ar", ...)
    std::vector<engine::Ref<TranslatedText>> textsToChange;
    std::vector<std::string> fontList;  // a font family per language; "<family>-bold" is its bold
    std::vector<engine::Ref<FontMaterial>> fontMaterials;

    // After every change of language, with the new index.
    engine::Signal<int> changed;

    int current() const;                   // the chosen language's place in the list
    const std::string& currentId() const;  // its identifier
    int count() const { return static_cast<int>(languageList.size()); }
    // Written right to left: its texts are shaped, and set from the right.
    bool isRightToLeft(int language) const;
    // False until the stored language has been restored (and the texts switched to it).
    bool restored() const { return restored_; }

    // The next language of the list (the first after the last), stored and shown.
    void nextLanguage();
    // The first language of the list, stored and shown.
    void firstLanguage();
    // This language for the texts to come, without storing it or switching the texts shown.
    void use(int language);
    // Every listed text in the current language; an index outside the list becomes 0 first.
    void changeLanguage();
    // Starts the game in this language instead of the stored one, without storing it (the command
    // line's choice); call before the first frame.
    void startIn(int language) { startIn_ = language; }

    // texts[language], or texts[0] when there is no such entry; empty when there are none.
    static const std::string& pick(const std::vector<std::string>& texts, int language);
    // The string as the language shows it: shaped when it is written right to left.
    std::string shown(const std::string& text, int language) const;

    // The font of a language, in the weight the text had in the scene.
    std::string fontFor(int language, bool bold) const;
    const FontMaterial* materialFor(int language) const;
    // Sets `text` to `string` in the font, font material and shaping of `language`, from the look the
    // text had in the scene.
    void show(engine::TextRenderer& text, const std::string& string, int language, const TextLook& base) const;

    // A text that found its display; listed once.
    void add(TranslatedText& text);

private:
    engine::Routine restoreLanguage();

    std::optional<int> startIn_;
    bool restored_ = false;
};

}  // namespace moonshift
