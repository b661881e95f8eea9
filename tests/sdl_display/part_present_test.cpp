// OpenGL on a CPU rasteriser in a real X window: a frame that changed in a part sends that part to the
// window, and only that part; what the window shows there is the new frame.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "sdl_test_support.h"
#include "x_window.h"

namespace {

// Every event the X server has sent by now (the window's mapping and exposure) handled by the backend,
// which draws the next frame whole after them.
void settle(engine::sdl::SdlBackend& backend) {
    x_window::sync(backend.window());
    backend.poll();
}

engine::DrawList squareAt(float x) {
    engine::DrawList list;
    list.background = {0, 0, 0, 1};
    list.items = {sdl_test::sprite("white-square.svg", {x, 0, 0}, {2, 2})};
    return list;
}

}  // namespace

TEST(OpenGlOnACpuRasteriser, OnlyTheChangedPartReachesTheWindowAndShowsTheNewFrame) {
    engine::LogCapture log;
    engine::SdlOptions options = sdl_test::Stage::defaults();
    options.renderer = "opengl";
    sdl_test::Stage stage(options);
    if (!log.contains("video: only the changed parts of a frame are copied to the window"))
        GTEST_SKIP() << "this display's OpenGL draws on a GPU or cannot copy a part of its back buffer";
    SDL_Window* window = stage.backend->window();
    const engine::Vec2 left = stage.toScreen({-3, 0, 0}), right = stage.toScreen({3, 0, 0});
    const engine::Vec2 far = stage.toScreen({0, 6, 0});
    const sdl_test::Rgb white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0};

    stage.backend->present(squareAt(-3), stage.camera);
    settle(*stage.backend);
    stage.backend->presentAgain(squareAt(-3), stage.camera);
    EXPECT_EQ(x_window::pixel(window, left), white);
    EXPECT_EQ(x_window::pixel(window, right), black);

    settle(*stage.backend);
    x_window::spoil(window, far);
    ASSERT_EQ(x_window::pixel(window, far), red);
    stage.backend->present(squareAt(3), stage.camera);
    EXPECT_EQ(x_window::pixel(window, left), black) << "where the square was";
    EXPECT_EQ(x_window::pixel(window, right), white) << "where it is now";
    EXPECT_EQ(x_window::pixel(window, far), red) << "a part that did not change was not sent";
}
