// The dresser and the animation viewer frame the crew member whole on every screen: the
// figure's pictures (body, hat, pet) lie on screen at a phone's sizes and in a landscape
// window, where a camera keeping the composed width would zoom in and cut the head off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace {

struct Case {
    int scene;
    const char* size;
};

class DresserFraming : public ::testing::TestWithParam<Case> {};

TEST_P(DresserFraming, TheFigureIsWhollyOnScreen) {
    const Case c = GetParam();
    testsupport::GameRunOptions o;
    o.args = {"--scene", std::to_string(c.scene), "--size", c.size,     "--seed",
              "7",       "--device-lang",         "en",     "--frames", "40"};
    auto run = testsupport::runGame(o);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(c.size, "%dx%d", &w, &h), 2);
    // The dump's rectangles are in reference pixels: the short side fits 720 or the long 1280.
    const float scale = std::min(w / 720.f, h / 1280.f);
    const float screenW = w / scale, screenH = h / scale;
    int seen = 0;
    for (const auto& ob : run.dump["objects"]) {
        const std::string name = ob.value("name", "");
        if ((name != "Player" && name != "HatPoint" && name != "PetPoint") || !ob.contains("rect") ||
            !ob.contains("sprite"))
            continue;
        ++seen;
        const auto& r = ob["rect"];
        const float x = r[0], y = r[1], rw = r[2], rh = r[3];
        EXPECT_GE(y, -0.5f) << name << " is cut off at the top at " << c.size;
        EXPECT_LE(y + rh, screenH + 0.5f) << name << " is cut off at the bottom at " << c.size;
        EXPECT_GE(x, -0.5f) << name << " is cut off at the left at " << c.size;
        EXPECT_LE(x + rw, screenW + 0.5f) << name << " is cut off at the right at " << c.size;
    }
    EXPECT_GE(seen, 1) << "no figure on screen";
}

const Case kCases[] = {{2, "720x1280"}, {2, "1080x2340"}, {2, "1280x720"}, {2, "1920x1080"},
                       {8, "720x1280"}, {8, "1080x2340"}, {8, "1280x720"}};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return (info.param.scene == 2 ? std::string("Dresser_") : std::string("Viewer_")) +
           testsupport::caseName(info.param.size);
}

INSTANTIATE_TEST_SUITE_P(Screens, DresserFraming, ::testing::ValuesIn(kCases), caseName);

}  // namespace
