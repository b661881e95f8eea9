// One run of the shipped game on a settings store that outlives it, as the player's file outlives a
// run: started as the desktop starts it and stepped on to the star map.
#pragma once

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "scene/game_components.h"

struct GameRun {
    engine::LogCapture log;
    engine::HeadlessHarness h;
    moonshift::ScreenFlow* flow = nullptr;

    explicit GameRun(engine::MemorySettingsStore& store) : h(MOONSHIFT_DATA_DIR, &store) {
        engine::random().reseed(5);
        registerGameComponents(h.registry);
        flow = &moonshift::startMainScene(*h.scene, *h.templates);
        h.seconds(5.3);  // the start, the glide and the star map's set-up
    }
};
