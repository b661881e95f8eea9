/*
 * Plays the game through its headless harness with random but seeded input and gathers broken
 * checks into a report. Each turn of the loop first acts, then runs one frame, then checks the
 * result. Acting means taps, drags, keys, window changes or direct calls to the screen flow, and
 * on a running level mostly taps that follow a solver's path. Checks cover the board, what is left
 * on the star map and, at the end, memory growth. The run stops when the game time is used up or
 * faults pile up.
 */
#include "soak_run.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board/level.h"
#include "board/robot.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "board_checks.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "flow/curtain.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "scene/game_components.h"

namespace soak {

namespace {

// Reads the process's resident memory from the Linux proc file system. From 'VmRSS:   51200 kB'
// the first six characters are cut, and stol skips the blanks and stops at the unit, giving 51200.
// Without such a line it gives 0, which turns the growth check off.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Window shapes a player might give the game: tall and wide phones, a square, a desktop.
const engine::Vec2 kShapes[] = {{540, 960}, {960, 540}, {1080, 1920}, {700, 700}, {1280, 800}, {320, 640}};

// Keeps references to the options and the report, so both must outlive it.
class Player {
public:
    // The game's shared generator is seeded as well as the player's own, so that both the game's
    // draws and the player's choices follow from the one seed. The components are registered
    // before the main scene is started from its templates.
    Player(const SoakOptions& options, SoakReport& report)
        : options_(options), report_(report), h_(options.dataDir, &store_), random_(options.seed) {
        engine::random().reseed(options.seed);
        registerGameComponents(h_.registry);
        flow_ = &moonshift::startMainScene(*h_.scene, *h_.templates);
    }

    void run() {
        double nextProgress = 60;
        // A broken game can fail in every frame, so the run ends at 20 faults; the last frame may
        // take the list past that.
        while (h_.now() < options_.gameSeconds && report_.faults.size() < 20) {
            act();
            h_.frames(1);
            ++report_.frames;
            check();
            if (h_.now() >= nextProgress) {
                nextProgress += 60;
                if (options_.progress) options_.progress(h_.now());
            }
        }
        report_.gameSeconds = h_.now();
        // The limit is one and a half times the first reading plus 16 MiB: a start of 200000 KiB
        // allows 300000 + 16384 = 316384 KiB at the end.
        report_.rssEndKiB = residentKiB();
        // Memory stays flat across levels: some growth for caches filled late, none in proportion to play.
        if (report_.rssStartKiB > 0 && report_.rssEndKiB > report_.rssStartKiB * 3 / 2 + 16L * 1024)
            fail("memory grew from " + std::to_string(report_.rssStartKiB) + " KiB to " +
                 std::to_string(report_.rssEndKiB) + " KiB");
    }

private:
    bool chance(int perMille) { return random_.range(1000) < perMille; }
    engine::Vec2 anywhere() {
        const engine::Vec2 s = h_.backend.screenSize();
        return {static_cast<float>(random_.range(1000)) * s.x / 1000.0f,
                static_cast<float>(random_.range(1000)) * s.y / 1000.0f};
    }
    // A tap is two events, so act stays idle for the next two frames before it gives new input.
    void tap(engine::Vec2 p) {
        h_.backend.pointerDown(p);
        h_.backend.pointerUp(p);
        queued_ = 2;
    }
    void drag() {
        engine::Vec2 p = anywhere();
        const engine::Vec2 step{static_cast<float>(random_.range(81) - 40), static_cast<float>(random_.range(81) - 40)};
        h_.backend.pointerDown(p);
        // p itself moves along, so the pointer is released where the last move left it. With steps
        // of up to 40 in each direction, twelve moves can run off the screen.
        for (int i = 0; i < 12; ++i) h_.backend.pointerMove(p = {p.x + step.x, p.y + step.y});
        h_.backend.pointerUp(p);
        // One idle frame for each event: the press, twelve moves and the release.
        queued_ = 14;
    }

    void act() {
        if (queued_ > 0) {
            --queued_;
            return;
        }
        moonshift::Level* level = flow_->level.get();
        // Window changes and the back keys come before the busy test, so they can also strike in
        // the middle of a transition.
        if (chance(1)) h_.backend.setScreenSize(kShapes[random_.range(static_cast<int>(std::size(kShapes)))]);
        if (chance(1)) h_.backend.key(chance(500) ? "Escape" : "AC Back");
        if (flow_->busy()) return;
        if (level && level->play() && flow_->canPlay()) {
            // A later choice is drawn only when the earlier ones failed: a solver move comes in
            // about 40 frames of 1000, a stray tap in about 10 of the other 960.
            if (chance(40)) playTowardsTheSolution(*level);
            else if (chance(10)) tap(anywhere());
            else if (chance(1)) flow_->restartLevel();
            else if (chance(1)) level->restart();
            else if (chance(1)) flow_->backToStarMap();
        } else if (!level) {
            if (chance(15)) startALevel();
            else if (chance(10)) tap(anywhere());
            else if (chance(5)) drag();
        } else if (chance(10)) {
            tap(anywhere());  // a level's start or end, its menu, its awards
        } else if (level->play() && level->hasEnded()) {
            if (chance(10)) flow_->nextLevel();
            else if (chance(3)) flow_->backToStarMap();
        }
    }

    void startALevel() {
        auto* tracker = h_.scene->service<moonshift::ProgressTracker>();
        if (!tracker || tracker->levelButtons.empty()) return;
        const auto& buttons = tracker->levelButtons;
        moonshift::LevelButton* button =
            buttons[static_cast<std::size_t>(random_.range(static_cast<int>(buttons.size())))].get();
        // A locked level is passed over without another draw; a later frame tries again.
        if (button && button->unlocked) flow_->play(*button);
    }

    // Taps the robot of the next move of a shortest solution, found again when play left it.
    void playTowardsTheSolution(moonshift::Level& level) {
        const board::PlayState& play = *level.play();
        // The stored path holds only for the position expected after its last tap. A stray tap, a
        // restart or another level gives a different position and so a new search.
        if (path_.empty() || pathFrom_ != play.position()) {
            board::SolveOptions o;
            o.wantPath = true;
            path_ = board::solve(level.board(), play.colorsOnSpots(), o).path;
            pathFrom_ = play.position();
            if (path_.empty()) return;
        }
        const int spot = path_.front();
        moonshift::Robot* robot = level.robotOn(spot);
        engine::Camera* camera = h_.scene->mainCamera();
        if (!robot || !camera) return;
        path_.erase(path_.begin());
        // The move is made on a copy to learn the position it should lead to, while the real one
        // has to come from the tap. If the tap does not move the robot, the next call finds
        // another position and searches again.
        board::PlayState after = play;
        after.tryMove(spot);
        pathFrom_ = after.position();
        tap(camera->worldToScreen(robot->object().position()));
    }

    void check() {
        moonshift::Level* level = flow_->level.get();
        // A start is a change of the level's pointer, so restarting within the same level object
        // is not counted.
        if (level && level != lastLevel_) ++report_.levelsStarted;
        lastLevel_ = level;
        const bool solved = level && level->play() && level->play()->isSolved();
        // Counts only the change to solved, not the frames in which the level stays so.
        if (solved && !wasSolved_) ++report_.levelsSolved;
        wasSolved_ = solved;
        // The baseline waits for the first solved level, so that what the game loads up to then
        // does not count as growth. The test for 0 keeps later frames from replacing it.
        if (report_.levelsSolved == 1 && report_.rssStartKiB == 0) report_.rssStartKiB = residentKiB();

        for (const std::string& fault : checks_.check(level)) fail(fault);
        // Back on the star map, nothing of the levels played is left: no level, spot or robot (lines
        // stay: the star map draws its planet lines with them), and no more than the one curtain.
        const bool onStarMap = !level && !flow_->busy();
        // Looked at once per return, in the first frame in which the star map is there and the
        // flow is idle.
        if (onStarMap && !wasOnStarMap_ && report_.levelsStarted > 0) {
            int board = 0, curtains = 0;
            for (engine::Component* c : h_.scene->components()) {
                // Objects marked as destroyed can still be listed among the components, and are
                // not leftovers.
                if (c->object().isDestroyed()) continue;
                if (dynamic_cast<moonshift::Level*>(c) || dynamic_cast<moonshift::Spot*>(c) ||
                    dynamic_cast<moonshift::Robot*>(c))
                    ++board;
                if (dynamic_cast<moonshift::Curtain*>(c)) ++curtains;
            }
            if (board > 0) fail(std::to_string(board) + " pieces of a level left behind on the star map");
            if (curtains > 1) fail(std::to_string(curtains) + " curtains on the star map");
        }
        wasOnStarMap_ = onStarMap;
    }

    void fail(const std::string& fault) {
        std::ostringstream line;
        line << "at " << h_.now() << " s (frame " << report_.frames << "): " << fault;
        report_.faults.push_back(line.str());
    }

    const SoakOptions& options_;
    SoakReport& report_;
    // Declared before the harness, which is given its address: members are built in this order and
    // destroyed in reverse, so the store is there for the harness's whole life.
    engine::MemorySettingsStore store_;
    engine::LogCapture quiet_;
    engine::HeadlessHarness h_;
    engine::Random random_;
    moonshift::ScreenFlow* flow_ = nullptr;
    BoardChecks checks_;
    int queued_ = 0;
    // The moves still to be made, in the sorted board's numbers, and below it the position from
    // which they hold.
    std::vector<int> path_;
    board::RobotOnSpot pathFrom_;
    moonshift::Level* lastLevel_ = nullptr;
    bool wasSolved_ = false;
    bool wasOnStarMap_ = false;
};

}  // namespace

// The report is declared before the player that writes into it, so it outlives the player's
// reference.
SoakReport runSoak(const SoakOptions& options) {
    SoakReport report;
    Player player(options, report);
    player.run();
    return report;
}

}  // namespace soak
