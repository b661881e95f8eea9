/*
 * Adds the language manager, the translated text, the language button and the font material to the
 * caller's registry, keeping no state itself.
 */
#include "scene/language_components.h"

#include "language/font_material.h"
#include "language/language_button.h"
#include "language/language_manager.h"
#include "language/translated_text.h"

void registerLanguageComponents(engine::ComponentRegistry& registry) {
    registry.add<moonshift::LanguageManager>();
    registry.add<moonshift::TranslatedText>();
    registry.add<moonshift::LanguageButton>();
    registry.add<moonshift::FontMaterial>();
}
