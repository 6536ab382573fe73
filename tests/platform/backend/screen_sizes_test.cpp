// Every scene runs on screens from tiny to huge: the software renderer's triangle fill
// overflows on very large triangles, so the renderer must cut them before they reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_run.h"

using namespace testsupport;

namespace {

struct SizeCase {
    int scene;
    const char* size;
    const char* script;  // played before the last frame; "" for none
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << "scene" << c.scene << "_" << c.size; }

std::vector<SizeCase> cases() {
    std::vector<SizeCase> out;
    for (int scene : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99})
        for (const char* size : {"64x64", "8192x8192"}) out.push_back({scene, size, ""});
    // The tunnel and the runner in play draw their scrolling meshes over the whole screen.
    for (const char* size : {"6000x6000", "8192x64", "64x8192", "8192x8192"}) {
        out.push_back({12, size, "0.05 tap Play\n0.15 tap 50 50\n"});
        out.push_back({9, size, "0.05 tap jumpButton\n"});
    }
    return out;
}

class ScreenSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenSizes, SceneRunsAndDraws) {
    const SizeCase& c = GetParam();
    auto r = runGame({.args = {"--scene", std::to_string(c.scene), "--size", c.size, "--frames", *c.script ? "14" : "3",
                               "--seed", "3", "--ads", "never"},
                      .script = c.script});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.dump["scene"]["index"], c.scene);
    EXPECT_EQ(r.dump["frame"].get<int>(), *c.script ? 14 : 3);
    EXPECT_EQ(r.stderrText.find("SDL_RenderGeometry failed"), std::string::npos) << r.stderrText;
}

INSTANTIATE_TEST_SUITE_P(AllScenes, ScreenSizes, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = "scene" + std::to_string(info.param.scene) + "_" + info.param.size;
    if (*info.param.script) name += "_played";
    return name;
});

}  // namespace
