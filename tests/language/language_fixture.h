// A small scene with a language manager of five languages (the last right to left is not among them)
// or of the game's ten, texts that follow it, and a memory settings store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/render/text_renderer.h"
#include "language/font_material.h"
#include "language/language_button.h"
#include "language/language_manager.h"
#include "language/translated_text.h"

class LanguageScene : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    engine::HeadlessHarness h{"", &store};
    moonshift::LanguageManager* languages = nullptr;

    // `count` languages named "l0", "l1", ...; language n has font family "font<n>" and a material
    // whose size scale is 1 + n / 10 (the first leaves texts as they are).
    static constexpr int kRightToLeft = 7;
    void makeManager(int count) {
        engine::Object& o = h.scene->create("Languages");
        languages = &o.addComponent<moonshift::LanguageManager>();
        for (int n = 0; n < count; ++n) {
            // The eighth is written right to left, as the game's Arabic is.
            languages->languageList.push_back(n == kRightToLeft ? "ar" : "l" + std::to_string(n));
            languages->fontList.push_back("font" + std::to_string(n));
            auto& material =
                h.scene->create("Material " + std::to_string(n), &o).addComponent<moonshift::FontMaterial>();
            material.sizeScale = 1.0f + static_cast<float>(n) / 10.0f;
            material.outlineWidth = static_cast<float>(n) / 100.0f;
            languages->fontMaterials.emplace_back(&material);
        }
    }

    // A text laid out in `font` at size 1 with the first string, following the languages.
    engine::TextRenderer& makeText(const std::vector<std::string>& texts, const std::string& font = "font0",
                                   engine::Object* parent = nullptr) {
        engine::Object& o = h.scene->create("Text", parent);
        auto& text = o.addComponent<engine::TextRenderer>();
        text.text = texts.empty() ? "" : texts.front();
        text.font = font;
        text.size = 1;
        text.alignment = engine::TextAlignment::Right;
        text.anchor = engine::TextAnchor::MiddleRight;
        o.addComponent<moonshift::TranslatedText>().texts = texts;
        return text;
    }

    static std::vector<std::string> numbered(const std::string& stem, int count) {
        std::vector<std::string> out;
        for (int n = 0; n < count; ++n) out.push_back(stem + std::to_string(n));
        return out;
    }
};
