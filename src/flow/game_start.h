// The start of the game on its main scene, as a start with the intro already seen goes: 1 s, the
// camera's 4 s glide to the planet played last with the game manager busy, then the star map's set-up.
#pragma once

#include "engine/time/routine.h"

class GameManager;

namespace engine {
class Scene;
class TemplateLibrary;
}  // namespace engine

constexpr const char* kMainScene = "scenes/main.json";

// The start routine, run on the game manager.
engine::Routine StartToStarMap(GameManager& manager);

// Loads the main scene into `scene` and starts it. Throws engine::SceneDataError for broken scene
// data, and when the scene has no game manager.
GameManager& startMainScene(engine::Scene& scene, engine::TemplateLibrary& library);
