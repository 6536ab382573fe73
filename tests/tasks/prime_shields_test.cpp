/*
 * Tests the shield chore by tapping its cells and watching the cell colours, the gauge and the
 * recorded sounds and ad requests. Each test builds and opens the chore through start(), which
 * lets the set-up draw a random pattern; most then overwrite that with pattern() to get known red
 * cells. A separate test at the end inspects the pixels of the cell picture and needs no engine.
 */
#include "tasks/prime_shileds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "hub_fixture.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "tasks/chore_builders.h"
#include "tasks/shields_art.h"

namespace {

using tasks::PrimeShileds;

class ShieldsTest : public taskstest::ChoreFixture {
protected:
    // Can be called repeatedly in one test: each call reloads the scene and fetches the component
    // again, so pointers from an earlier call must not be kept.
    void start(const std::string& lang = "ENGLISH", uint64_t seed = 1) {
        buildChore(tasks::buildPrimeShields, lang, seed);
        shields = chore->getComponent<PrimeShileds>();
        ASSERT_NE(shields, nullptr);
        // The set-up runs in this frame and draws the pattern, so pattern() has to come after
        // start() or its cells would be overwritten.
        open();
    }
    int redCells() const {
        int n = 0;
        for (auto& c : shields->Shileds) n += c->color == shields->Red;
        return n;
    }
    // Replaces the drawn pattern: exactly the cells listed are red.
    void pattern(const std::vector<int>& red) {
        for (auto& c : shields->Shileds) c->color = shields->White;
        for (int i : red) shields->Shileds[static_cast<size_t>(i)]->color = shields->Red;
        // The chore tracks the cells left through count, so it must agree with the colours set
        // above or completion would come at the wrong tap.
        shields->count = static_cast<int>(red.size());
    }
    void tap(int cell) { press("Shileds" + std::to_string(cell)); }

    PrimeShileds* shields = nullptr;
};

TEST_F(ShieldsTest, EveryPatternHasThreeToSixRedCells) {
    bool sawThree = false, sawSix = false;
    // Sixty seeds give the draw enough chances for both ends of the range, 3 and 6, to turn up.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start("ENGLISH", seed);
        EXPECT_EQ(shields->Shileds.size(), 7u);
        EXPECT_EQ(shields->k, 0);
        EXPECT_GE(shields->count, 3);
        EXPECT_LE(shields->count, 6);
        EXPECT_EQ(redCells(), shields->count);
        for (auto& c : shields->Shileds) EXPECT_TRUE(c->color == shields->Red || c->color == shields->White);
        sawThree |= shields->count == 3;
        sawSix |= shields->count == 6;
    }
    EXPECT_TRUE(sawThree);
    EXPECT_TRUE(sawSix);
}

struct GaugeCase {
    const char* name;
    std::vector<int> red;
    // Indexes into BlueStades, one for each entry of `red`. With three cells they are 0, 1, 5: the
    // gauge moves up one colour a tap, but the last tap jumps to the final colour.
    std::vector<int> stades;  // the gauge colour after each tap
};
void PrintTo(const GaugeCase& c, std::ostream* os) { *os << c.name; }

class ShieldsGauge : public ShieldsTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(ShieldsGauge, GaugeRunsThroughItsColoursThenTheLast) {
    const GaugeCase& c = GetParam();
    start("РУССКИЙ", 2);
    pattern(c.red);
    for (size_t i = 0; i < c.red.size(); ++i) {
        tap(c.red[i]);
        EXPECT_EQ(shields->Gauge->color, shields->BlueStades[static_cast<size_t>(c.stades[i])]) << "tap " << i;
        EXPECT_EQ(shields->Shileds[static_cast<size_t>(c.red[i])]->color, shields->White);
    }
    // A finished chore holds -1, not 0, which tells it apart from a plain countdown that has
    // reached zero.
    EXPECT_EQ(shields->count, -1);
    EXPECT_EQ(sounds("rightInput"), static_cast<int>(c.red.size()) - 1) << "the last cell plays only the completion";
    EXPECT_EQ(sounds("choreDone"), 1);
    EXPECT_EQ(title(), "задание выполнено!");
    EXPECT_EQ(adRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShieldsGauge,
                         ::testing::Values(GaugeCase{"ThreeCellsJumpToTheLast", {0, 3, 6}, {0, 1, 5}},
                                           GaugeCase{"SixCellsRunThroughAll", {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ShieldsTest, WhiteCellsIgnoreTapsBeforeAndAfterCompletion) {
    start();
    pattern({2, 4, 5});
    // Cell 0 is white in this pattern, so the tap must leave the sound, count and k untouched.
    tap(0);
    EXPECT_EQ(sounds("rightInput"), 0);
    EXPECT_EQ(shields->count, 3);
    EXPECT_EQ(shields->k, 0);
    tap(2);
    tap(4);
    tap(5);
    ASSERT_EQ(shields->count, -1);
    // Counts sounds of any clip, so the taps below cannot slip through by playing a different one.
    int clips = static_cast<int>(pf::events::count("sound"));
    for (int i = 0; i < 7; ++i) tap(i);
    EXPECT_EQ(static_cast<int>(pf::events::count("sound")), clips);
    EXPECT_EQ(adRequests(), 1);
}

TEST_F(ShieldsTest, GaugeSpinsOnlyOnceCompleted) {
    start();
    pattern({1, 2, 3});
    float at = shields->GaugeObj->localRotation;
    frames(10);
    // Exact equality is meant: before completion the rotation must not change at all over the ten
    // frames.
    EXPECT_EQ(shields->GaugeObj->localRotation, at);
    tap(1);
    tap(2);
    tap(3);
    // Read again after the last tap, whose own frame may already have turned the gauge.
    at = shields->GaugeObj->localRotation;
    frames(10);
    // The fixture's frame equals one fixed physics step, so ten frames add ten times kSpinPerStep.
    // The tolerance absorbs float rounding.
    EXPECT_NEAR(shields->GaugeObj->localRotation, at + 10 * PrimeShileds::kSpinPerStep, 1e-3);
}

}  // namespace

namespace {

// The cell picture's dark rim runs unbroken round its hexagon (flat-topped, radius 78 about
// its centre), so no highlight pokes out over the rim into the gaps between cells.
TEST(ShieldCellPicture, TheRimIsUnbroken) {
    pf::SpriteRef cell = tasks::pictures::shieldCell();
    ASSERT_TRUE(cell && cell->texture);
    const pf::Image& img = cell->texture->image();
    const pf::Vec2 c{img.width / 2.f, img.height / 2.f};
    // The hexagon "radius" of a point: the r of the flat-topped hexagon through it.
    auto hexRadius = [&](float x, float y) {
        float dx = std::abs(x - c.x), dy = std::abs(y - c.y);
        // The first term measures against the flat top and bottom edges, the second against the
        // slanted ones, and the larger decides. The corner at dx 78, dy 0 gives 78, and the middle
        // of the top edge at dx 0, dy 67.55 gives max(78, 39), also 78.
        return std::max(dy / 0.8660254f, dx + dy * 0.5773503f);
    };
    int bright = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The half-pixel shift measures from the pixel's centre, matching a picture centre
            // taken as half the width and height.
            float r = hexRadius(x + 0.5f, y + 0.5f);
            if (r < 73.5f || r > 76.5f) continue;  // the rim band, clear of its anti-aliased edges
            uint32_t p = img.at(x, y);
            // Mean of the three low bytes; the top byte is left out. A mean above 70 out of 255
            // counts as a bright pixel breaking the rim.
            int lum = static_cast<int>((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3;
            bright += lum > 70;
        }
    EXPECT_EQ(bright, 0);
}

}  // namespace
