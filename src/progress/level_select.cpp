/*
 * Shows one level on the star map and hands it to the game manager when it is tapped. Its award
 * flags change in two ways: CheckPrefs() takes them from the saved record when the map is
 * restored, and GameProgress sets them when a finish is saved. In both cases CheckAward() follows
 * to show them, and after a finish UnlockNext() also opens the successors. An unlock or an award
 * check destroys the planet and makes a new one, so a plain pointer to the planet must not be kept
 * across these calls.
 */
#include "progress/level_select.h"

#include "board/palette.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "flow/game_manager.h"
#include "progress/game_progress.h"
#include "progress/level_file.h"
#include "progress/saved_progress.h"

namespace {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& counterTypeNames() {
    static const std::vector<std::string> names = {"None", "Both", "TimeAndScore", "StepsAndScore"};
    return names;
}

}  // namespace

void LevelSelect::fields(engine::FieldVisitor& v) {
    ButtonClass::fields(v);
    v.field("Level", LevelFile);
    v.field("LevelNumber", LevelNumber);
    v.field("customLevelName", customLevelName);
    v.field("unlocked", unlocked);
    v.field("UnlockOnSuccess", UnlockOnSuccess);
    v.field("counterType", counterType, counterTypeNames());
    v.field("randomize", randomize);
    v.field("dropItems", dropItems);
    v.field("showAwards", showAwards);
    v.field("timeFaktor", timeFaktor);
    v.field("stepsFaktor", stepsFaktor);
    v.field("Finished", Finished);
    v.field("FinishedTime", FinishedTime);
    v.field("FinishedSteps", FinishedSteps);
    v.field("AwardPlaces", AwardPlaces);
    v.field("LockedObj", LockedObj);
    v.field("PlanetPrefab", PlanetPrefab);
    v.field("isTutorial", isTutorial);
    v.field("backToMenuAfterComplete", backToMenuAfterComplete);
    v.field("customNextLevel", customNextLevel);
}

void LevelSelect::awake() {
    // Loaded as the button comes to life, so a broken level file stops the game at start-up
    // instead of at the tap.
    if (!Level && !LevelFile.empty() && scene().templates())
        Level = loadLevelTemplate(*scene().templates(), LevelFile,
                                  "LevelSelect.Level of \"" + object().name + "\" (level " + std::to_string(LevelNumber) + ")",
                                  scene().service<Palette>());
}

void LevelSelect::start() {
    // The leading :: reaches the class, because inside LevelSelect the plain name means the
    // member.
    GameManager = ::GameManager::instance;
    GameProgress = ::GameProgress::instance;
    GetPlanetNr();
    GetPlanet();
    if (auto* placeholder = object().getComponent<engine::SpriteRenderer>()) placeholder->enabled = false;
}

::GameProgress* LevelSelect::progress() const {
    // Falls back to the singleton for calls made before start() has filled the member, or when no
    // tracker existed at that time.
    return GameProgress ? GameProgress.get() : ::GameProgress::instance.get();
}

std::string LevelSelect::LabelText() const {
    return customLevelName.empty() ? std::to_string(LevelNumber) : customLevelName;
}

void LevelSelect::GetPlanetNr() {
    ::GameProgress* tracker = progress();
    if (!tracker || !tracker->PlanetNrPrefab) return;
    engine::Object& label = engine::instantiate(scene(), tracker->PlanetNrPrefab, {0, 0, 0}, 0, &object());
    // Set once the label is a child of the button, so the offset of -0.5 and 0.5 counts from the
    // button and not from the map's origin.
    label.localPosition = {-0.5f, 0.5f, 0};
    if (auto* text = label.getComponentInChildren<engine::TextRenderer>(true)) text->text = LabelText();
}

void LevelSelect::GetPlanet() {
    // The old planet goes first, so that repeated calls do not leave two on the button.
    if (engine::Object* old = Planet.get()) old->destroy();
    Planet.reset();
    const engine::TemplateRef& shown = unlocked ? PlanetPrefab : LockedObj;
    if (!shown) return;
    Planet = &engine::instantiate(scene(), shown, object().position(), 0, &object());
}

void LevelSelect::DoButton() {
    if (!unlocked) return;
    ::GameManager* manager = GameManager ? GameManager.get() : ::GameManager::instance.get();
    // With no game manager there is nothing to run the change of screen, so the tap is dropped.
    if (!manager) return;
    // Runs on the button, which lives as long as the star map.
    scene().startRoutine(object(), manager->SwitchToLevelFromMenu(*this));
}

void LevelSelect::Unlock() {
    unlocked = true;
    GetPlanet();
    // This record is what CheckPrefs() looks for at the next start, so a level opened here is open
    // again then.
    SavedProgress(scene().settings()).CreateLevelRecord(LevelNumber);
}

void LevelSelect::UnlockNext() {
    for (const auto& ref : UnlockOnSuccess) {
        LevelSelect* next = ref.get();
        if (!next) continue;
        next->Unlock();
        if (::GameProgress* tracker = progress()) tracker->GeneratePlanetLine(object().position(), next->object().position());
    }
}

void LevelSelect::CheckPrefs() {
    const SavedProgress saved(scene().settings());
    // Without a record nothing changes: `unlocked` and the three flags keep the values they have.
    if (!saved.HasLevelRecord(LevelNumber)) return;
    const std::string record = saved.LevelRecordText(LevelNumber);
    Unlock();
    LevelRecord flags{Finished, FinishedTime, FinishedSteps};
    SavedProgress::ApplyRecord(record, flags);
    Finished = flags.Finished;
    // A record starting with 1 draws the lines; other text, or an empty record, still unlocks the
    // level but draws none.
    if (!record.empty() && record[0] == '1') {
        // The successors' own records unlock them; here only the lines to them are drawn.
        if (::GameProgress* tracker = progress())
            for (const auto& ref : UnlockOnSuccess)
                if (const LevelSelect* next = ref.get()) tracker->GeneratePlanetLine(object().position(), next->object().position());
    }
    FinishedTime = flags.FinishedTime;
    FinishedSteps = flags.FinishedSteps;
}

void LevelSelect::CheckAward() {
    GetPlanet();
    const ::GameProgress* tracker = progress();
    if (!tracker) return;
    const bool earned[3] = {Finished, FinishedTime, FinishedSteps};
    for (std::size_t i = 0; i < 3; ++i) {
        // With Finished and FinishedTime earned, three places but one picture in AwardsForLevels,
        // slot 0 is filled and slot 1 keeps the picture it had.
        if (!earned[i] || i >= AwardPlaces.size() || i >= tracker->AwardsForLevels.size()) continue;
        if (engine::SpriteRenderer* slot = AwardPlaces[i].get()) slot->picture = tracker->AwardsForLevels[i];
    }
}

LevelParameters LevelSelect::Parameters() const {
    LevelParameters p;
    p.customLevelName = customLevelName;
    p.randomize = randomize;
    // The button spells these two with a k, in the members and in the scene data keys alike, while
    // LevelParameters uses a c.
    p.timeFactor = timeFaktor;
    p.stepsFactor = stepsFaktor;
    p.dropItems = dropItems;
    p.showAwards = showAwards;
    p.counterType = counterType;
    p.PlanetPrefab = PlanetPrefab;
    p.LevelNumber = LevelNumber;
    return p;
}
