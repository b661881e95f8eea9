// The renderer probe: an answer kept for this display is used without a child process; one kept for
// another display, or none, is asked of a child again and kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/backend/sdl/renderer_probe.h"
#include "sdl_test_support.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A video driver SDL does not have: the child's SDL cannot start, so it reports no accelerated renderer.
constexpr const char* kNoDriver = "moonshift-no-such-driver";

TEST(RendererProbe, AnAnswerKeptForThisDisplayIsUsedAsItIs) {
    sdl_test::ScopedEnv driver("SDL_VIDEODRIVER", kNoDriver);
    sdl_test::TempFolder folder;
    {
        std::ofstream out(engine::sdl::RendererProbe::verdictPath(folder.path()));
        out << "moonshift-renderer 1\n" << engine::sdl::RendererProbe::displayName() << "\nllvmpipe (LLVM 15)\n";
    }
    engine::sdl::RendererProbe probe(folder.path(), true);
    EXPECT_TRUE(probe.fromCache());
    EXPECT_EQ(probe.answer(), std::optional<std::string>("llvmpipe (LLVM 15)"));
}

TEST(RendererProbe, WithoutAKeptAnswerForThisDisplayAChildAsksAndTheAnswerIsKept) {
    sdl_test::ScopedEnv driver("SDL_VIDEODRIVER", kNoDriver);
    for (const bool otherDisplay : {false, true}) {
        sdl_test::TempFolder folder;
        const std::string path = engine::sdl::RendererProbe::verdictPath(folder.path());
        if (otherDisplay) std::ofstream(path) << "moonshift-renderer 1\nx11|:7|\nsome GPU\n";
        engine::sdl::RendererProbe probe(folder.path(), true);
        EXPECT_FALSE(probe.fromCache());
        EXPECT_EQ(probe.answer(), std::optional<std::string>("none"));
        EXPECT_EQ(readAll(path), "moonshift-renderer 1\n" + engine::sdl::RendererProbe::displayName() + "\nnone\n");
    }
}

TEST(RendererProbe, NothingIsProbedWhenARendererIsNamedOrThereIsNoDisplay) {
    sdl_test::TempFolder folder;
    {
        sdl_test::ScopedEnv driver("SDL_VIDEODRIVER", kNoDriver);
        engine::sdl::RendererProbe named(folder.path(), false);
        EXPECT_EQ(named.answer(), std::nullopt);
    }
    sdl_test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    engine::sdl::RendererProbe dummy(folder.path(), true);
    EXPECT_EQ(dummy.answer(), std::nullopt);
    EXPECT_FALSE(std::ifstream(engine::sdl::RendererProbe::verdictPath(folder.path())).good());
}

}  // namespace
