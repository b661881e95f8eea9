/*
 * Runs a recorded play through a headless game and collects what it drew, saved and logged.
 * Recordings with keys are refused first; then the game is set up, stepped to the end and
 * destroyed, and only then are its records read from the settings file.
 */
#include "golden_replay.h"

#include <memory>
#include <stdexcept>

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_settings_store.h"
#include "flow/game_start.h"
#include "frame_text.h"
#include "scene/game_components.h"

namespace golden {

namespace {

FrameShot shot(const engine::HeadlessHarness& h, int frame) {
    const engine::DrawList& list = h.backend.lastFrame();
    // The hash is of the text without names, the kept text has them, so hashing the kept text
    // gives another value.
    return {frame, h.now(), frameHash(list), frameText(list, true)};
}

void refuseKeys(const std::vector<engine::RecordedFrame>& frames) {
    // Counts from 1 in the message: index 2 is reported as frame 3.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].keys.empty())
            throw std::invalid_argument("frame " + std::to_string(i + 1) + " presses the key \"" + frames[i].keys[0] +
                                        "\": golden replays drive the pointer only");
}

}  // namespace

ReplayResult replayGame(const std::vector<engine::RecordedFrame>& frames, const GameStart& start) {
    refuseKeys(frames);
    ReplayResult result;
    engine::LogCapture log;
    {
        // The desktop's order: the generator is seeded before anything of the game exists.
        engine::random().reseed(start.seed);
        const std::unique_ptr<engine::SettingsStore> store = engine::SqliteSettingsStore::open(start.settingsFile);
        // Holds the store by raw pointer, so it is declared after it and destroyed before it.
        engine::HeadlessHarness h(start.dataDir, store.get(), start.screen);
        registerGameComponents(h.registry);
        moonshift::startMainScene(*h.scene, *h.templates);

        h.loop->replay(frames);
        int stepped = 0;
        while (h.loop->replaying()) {
            if (!h.loop->step()) break;
            ++stepped;
            // With 150 frames this keeps 60 and 120, and the last shot is 150.
            if (stepped % kCheckpointEvery == 0) result.checkpoints.push_back(shot(h, stepped));
        }
        result.last = shot(h, stepped);
    }
    result.records = readSavedRecords(start.settingsFile);
    result.log = log.lines();
    return result;
}

}  // namespace golden
