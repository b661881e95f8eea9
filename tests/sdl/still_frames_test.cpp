// The desktop backend's still frames: one that shows what the last showed is neither drawn nor
// presented, until a window event may have spoilt the window's pixels.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace {

engine::DrawList whiteSquare() {
    engine::DrawList list;
    list.background = {0, 0, 0, 1};
    list.items = {sdl_test::sprite("white-square.svg", {0, 0, 0}, {2, 2})};
    return list;
}

}  // namespace

TEST(SdlStillFrames, AKeptFrameIsNotPresentedAgainAndScreenshotsStillShowIt) {
    engine::LogCapture log;
    sdl_test::Stage stage;
    const engine::DrawList list = whiteSquare();
    stage.backend->present(list, stage.camera);
    for (int i = 0; i < 3; ++i) stage.backend->presentAgain(list, stage.camera);
    const std::string path = stage.folder.file("kept.png");
    ASSERT_TRUE(stage.backend->saveScreenshot(path));
    EXPECT_EQ(sdl_test::Picture(path).at(stage.toScreen({0, 0, 0})), (sdl_test::Rgb{255, 255, 255}));
    stage.backend.reset();
    EXPECT_TRUE(log.contains("video: 1 frames presented"));
}

TEST(SdlStillFrames, AfterAWindowEventTheKeptFrameIsDrawnAgain) {
    engine::LogCapture log;
    sdl_test::Stage stage;
    const engine::DrawList list = whiteSquare();
    stage.backend->present(list, stage.camera);
    SDL_SetWindowSize(stage.backend->window(), 600, 1000);
    stage.backend->poll();
    stage.backend->presentAgain(list, stage.camera);
    stage.backend->presentAgain(list, stage.camera);  // the window is whole again
    stage.backend.reset();
    EXPECT_TRUE(log.contains("video: 2 frames presented"));
}

TEST(SdlStillFrames, AHiddenWindowIsNotDrawnUntilItShowsAgain) {
    engine::LogCapture log;
    sdl_test::Stage stage;
    engine::DrawList list = whiteSquare();
    stage.backend->present(list, stage.camera);
    SDL_HideWindow(stage.backend->window());
    stage.backend->poll();
    for (int i = 0; i < 3; ++i) {
        list.items[0].position.x += 0.5f;  // frames that change, but nobody sees them
        stage.backend->present(list, stage.camera);
    }
    SDL_ShowWindow(stage.backend->window());
    stage.backend->poll();
    stage.backend->presentAgain(list, stage.camera);  // what it shows now is the last frame, drawn
    const std::string path = stage.folder.file("shown.png");
    ASSERT_TRUE(stage.backend->saveScreenshot(path));
    EXPECT_EQ(sdl_test::Picture(path).at(stage.toScreen({1.5f, 0, 0})), (sdl_test::Rgb{255, 255, 255}));
    stage.backend.reset();
    EXPECT_TRUE(log.contains("video: 2 frames presented"));
}
