// A headless scene with the typing click and helpers to make typed texts, a level tutorial of them
// and a host that records what the tutorials ask of the screen flow.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/sound_effects.h"
#include "board/level.h"
#include "engine/audio/effects_player.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "language/font_material.h"
#include "language/language_manager.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_host.h"
#include "tutorial/tutorial_intro.h"

// Records the tutorials' requests with their game time; changes nothing on screen.
class RecordingTutorialHost : public engine::Component, public moonshift::TutorialHost {
public:
    MOONSHIFT_COMPONENT(RecordingTutorialHost)
    void awake() override { scene().services().provide<moonshift::TutorialHost>(*this); }

    std::vector<double> continued;  // when continueTutorial was asked
    int introPlays = 0;
    int introOpened = 0;
    int introLeft = 0;
    int introSkipped = 0;

    void continueTutorial() override { continued.push_back(clock().now); }
    void playFromIntro(moonshift::TutorialIntro&, moonshift::LevelButton&) override { ++introPlays; }
    void openIntro() override { ++introOpened; }
    void leaveIntro() override { ++introLeft; }
    void skipIntro() override { ++introSkipped; }
};

class Typing : public ::testing::Test {
protected:
    static constexpr const char* kClick = "key.ogg";
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kRightToLeft = 7;  // the eighth language is written right to left

    engine::HeadlessHarness h;
    RecordingTutorialHost* host = nullptr;
    moonshift::LanguageManager* languages = nullptr;

    Typing() {
        // The game's ten languages; language n has font family "font<n>" and a material that scales
        // texts by 1 + n / 10. The eighth is written right to left, as the game's Arabic is.
        engine::Object& l = h.scene->create("Languages");
        languages = &l.addComponent<moonshift::LanguageManager>();
        for (int n = 0; n < 10; ++n) {
            languages->languageList.push_back(n == kRightToLeft ? "ar" : "l" + std::to_string(n));
            languages->fontList.push_back("font" + std::to_string(n));
            auto& material = h.scene->create("Material", &l).addComponent<moonshift::FontMaterial>();
            material.sizeScale = 1.0f + static_cast<float>(n) / 10.0f;
            languages->fontMaterials.emplace_back(&material);
        }
        engine::Object& sound = h.scene->create("Sound Effects");
        sound.addComponent<engine::EffectsPlayer>();
        auto& effects = sound.addComponent<SoundEffects>();
        effects.keys = {kClick};
        host = &h.scene->create("Host").addComponent<RecordingTutorialHost>();
        h.frames(1);
    }

    // A typed text under `parent` whose text object starts hidden, as scene data has them.
    moonshift::TextSequence& makeStep(std::vector<std::string> texts, engine::Object* parent = nullptr) {
        engine::Object& o = h.scene->create("Step", parent);
        engine::Object& shown = h.scene->create("Text", &o);
        auto& text = shown.addComponent<engine::TextRenderer>();
        text.color = {1, 1, 1, 0};
        text.font = "font0";
        text.size = 1;
        text.anchor = engine::TextAnchor::UpperLeft;
        shown.localPosition = {-4.6f, 0, 0};
        shown.setActive(false);
        auto& step = o.addComponent<moonshift::TextSequence>();
        step.text = &text;
        step.texts = std::move(texts);
        step.awake();  // fields are set after creation here; scene data sets them before
        return step;
    }
    // The player's language from now on.
    void speak(int language) { languages->use(language); }
    void enable(moonshift::TextSequence& step, float delay) {
        h.scene->startRoutine(step.object(), step.enable(delay));
    }
    static const std::string& shown(const moonshift::TextSequence& step) { return step.text->text; }
    int clicks() { return static_cast<int>(h.audio().effects(kClick).size()); }

    // Steps frames until `done` holds; fails the test when `limit` seconds pass first.
    void stepUntil(const std::function<bool()>& done, double limit) {
        const double end = h.now() + limit;
        while (!done()) {
            if (h.now() > end) {
                ADD_FAILURE() << "still waiting after " << limit << " s";
                return;
            }
            h.frames(1);
        }
    }
};

// A level (never built: its clock is all the texts start) with a tutorial of `count` texts and,
// optionally, a closing one.
struct TutorialLevel {
    moonshift::Level* level = nullptr;
    moonshift::Tutorial* tutorial = nullptr;
    std::vector<moonshift::TextSequence*> steps;
    moonshift::TextSequence* last = nullptr;
};
