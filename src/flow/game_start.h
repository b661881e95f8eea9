// The start of the game on its main scene.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace moonshift {

class ScreenFlow;

constexpr const char* kMainScene = "scenes/main.json";
constexpr const char* kStartScene = "scenes/start.json";
// The in-level tutorials, which tutorial levels name.
constexpr const char* kTutorialsScene = "scenes/tutorials.json";

// Loads the main scene into `scene` and starts it as a start with the intro already seen goes: 1 s,
// the camera's 4 s glide to the planet played last with the screen flow busy, then the star map's
// set-up. Throws engine::SceneDataError for broken scene data, and when the scene has no screen flow.
ScreenFlow& startMainScene(engine::Scene& scene, engine::TemplateLibrary& library);

// Loads the start scene, whose start-up loads the main scene half a second in and opens the intro on a
// first start, the star map otherwise, in `language` when one is given. With a board's code the start
// goes to the star map (the intro waits for the next start) and opens that board once it shows.
// Throws engine::SceneDataError for broken scene data.
void startGame(engine::Scene& scene, engine::TemplateLibrary& library, std::optional<int> language = std::nullopt,
               const std::string& boardCode = {});

}  // namespace moonshift
