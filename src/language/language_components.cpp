/*
 * Adds four component types to the registry it is given, the manager among them; the function
 * keeps no state of its own.
 */
#include "language/language_components.h"

#include "language/font_material.h"
#include "language/language_button.h"
#include "language/language_manager.h"
#include "language/translated_text.h"

namespace moonshift {

void registerLanguageComponents(engine::ComponentRegistry& registry) {
    registry.add<LanguageManager>();
    registry.add<TranslatedText>();
    registry.add<LanguageButton>();
    registry.add<FontMaterial>();
}

}  // namespace moonshift
