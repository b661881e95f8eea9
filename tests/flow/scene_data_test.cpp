// Broken scene data for the game flow is refused when it is loaded, with the field and the fault named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/headless/headless_harness.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "scene/game_components.h"

namespace {

// One faulty component list and how its refusal must read. Field and fault are looked for as parts
// of the error, so the rest of the wording may change without breaking a case.
struct BadCase {
    const char* name;
    nlohmann::json components;
    const char* field;  // named in the error
    const char* fault;  // part of the error
};

class BadFlowData : public ::testing::TestWithParam<BadCase> {};

}  // namespace

TEST_P(BadFlowData, IsRefusedNamingTheFieldAndTheFault) {
    const BadCase& c = GetParam();
    // The real data directory is needed because some cases name templates in scenes/main.json.
    engine::HeadlessHarness h(MOONSHIFT_DATA_DIR);
    registerGameComponents(h.registry);
    // Kept outside the try: the template itself must parse, and the refusal is expected when it is
    // instantiated.
    const engine::TemplateRef t = h.templates->fromJson(c.name, {{"name", c.name}, {"components", c.components}});
    try {
        engine::instantiate(*h.scene, t);
        // Reached when the bad data was accepted; without this line such a case would pass
        // silently.
        ADD_FAILURE() << c.name << ": no error";
    } catch (const engine::SceneDataError& e) {
        EXPECT_NE(e.path().find(c.field), std::string::npos) << e.what();
        EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
    }
}

// Each case breaks one rule. Six ease numbers are one and a half keys of four; the second key
// starting at 0.2 after 0.5 goes backwards; three position numbers leave half a point. The curtain
// and panel cases name templates that exist but lack the needed component. Case names become test
// names, so they hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFlowData,
    ::testing::Values(
        BadCase{"EaseKeysNotInFours",
                {{{"type", "CameraRig"}, {"glideEase", {0, 0, 0, 0, 1, 1}}}},
                "glideEase",
                "4 numbers"},
        BadCase{"EaseKeysGoingBack",
                {{{"type", "CameraRig"}, {"glideEase", {0.5, 0, 0, 0, 0.2, 1, 0, 0}}}},
                "glideEase",
                "rise"},
        BadCase{"OneCurtainColour",
                {{{"type", "ScreenFlow"},
                  {"curtainTemplate", "scenes/main.json#curtain"},
                  {"curtainColours", {{1, 1, 1, 1}}}}},
                "curtainColours",
                "two colours"},
        BadCase{"CurtainTemplateWithoutCurtain",
                {{{"type", "ScreenFlow"},
                  {"curtainTemplate", "scenes/main.json#awards-panel"},
                  {"curtainColours", {{1, 1, 1, 1}, {0, 0, 0, 1}}}}},
                "curtainTemplate",
                "has no Curtain"},
        BadCase{"PanelWithoutAwards",
                {{{"type", "Hud"}, {"awardsPanelTemplate", "scenes/main.json#curtain"}}},
                "awardsPanelTemplate",
                "has no AwardsPanel"},
        BadCase{"HalfAPoint", {{{"type", "CounterPair"}, {"positionsShow", {1, 0, 3}}}}, "positionsShow", "pairs"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });
