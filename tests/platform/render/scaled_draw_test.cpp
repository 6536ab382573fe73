#include <gtest/gtest.h>

#include "platform/render/resample.h"
#include "platform/render/texture.h"
#include "tests/platform/render/offscreen.h"

using namespace pf;

namespace {
constexpr uint32_t kRed = 0xff0000ff, kBlue = 0xffff0000, kClear = 0x00000000;
}

TEST(Resample, ShrinkingAveragesTheCoveredPixels) {
    Image src(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) src.at(x, y) = x < 2 ? kRed : kBlue;
    Image half = resample(src, 0, 0, 4, 2, 2, 1);
    EXPECT_EQ(half.at(0, 0), kRed);
    EXPECT_EQ(half.at(1, 0), kBlue);
    Image one = resample(src, 0, 0, 4, 2, 1, 1);
    Color c = unpackRGBA(one.at(0, 0));
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
}

TEST(Resample, TransparentNeighboursDoNotDarkenAnEdge) {
    // Half red, half fully transparent black: the mix keeps pure red at half alpha.
    Image src(2, 1);
    src.at(0, 0) = kRed;
    src.at(1, 0) = kClear;
    Color c = unpackRGBA(resample(src, 0, 0, 2, 1, 1, 1).at(0, 0));
    EXPECT_NEAR(c.r, 1.f, 0.01f);
    EXPECT_NEAR(c.g, 0.f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

TEST(Resample, GrowingInterpolatesAndKeepsTheEnds) {
    Image src(2, 1);
    src.at(0, 0) = kRed;
    src.at(1, 0) = kBlue;
    Image big = resample(src, 0, 0, 2, 1, 8, 1);
    EXPECT_EQ(big.at(0, 0), kRed);
    EXPECT_EQ(big.at(7, 0), kBlue);
    Color mid = unpackRGBA(big.at(4, 0));
    EXPECT_GT(mid.b, 0.2f);
    EXPECT_GT(mid.r, 0.2f);
}

class ScaledDraw : public rendertest::Offscreen {};

// A scaled sprite draws the same on every picture, whether it comes from a fresh scaled
// copy or the cached one, and a size that keeps changing still lands where it should.
TEST_F(ScaledDraw, CachedAndAnimatedSizesDrawInTheirRectangles) {
    Image img(40, 40, kRed);
    Texture tex("red", img);
    for (int picture = 0; picture < 3; ++picture) {
        renderer->clear(Color::black());
        renderer->drawTexture(tex, {}, {100, 100, 120, 60});
        EXPECT_GT(pixel(110, 110).r, 200) << picture;
        EXPECT_GT(pixel(215, 155).r, 200) << picture;
        EXPECT_LT(pixel(225, 110).r, 10) << picture;
        EXPECT_LT(pixel(110, 165).r, 10) << picture;
    }
    for (int size = 50; size < 90; size += 7) {
        renderer->clear(Color::black());
        renderer->drawTexture(tex, {}, {300, 300, float(size), float(size)});
        EXPECT_GT(pixel(300 + size - 3, 300 + size - 3).r, 200) << size;
        EXPECT_LT(pixel(300 + size + 2, 300).r, 10) << size;
    }
    // A tint still applies to the cached copy.
    renderer->clear(Color::black());
    renderer->drawTexture(tex, {}, {100, 100, 120, 60}, Color{1, 1, 1, 0.5f});
    EXPECT_NEAR(pixel(150, 130).r, 128, 8);
}

// A 9-slice at fractional coordinates is drawn from pre-scaled pieces on later pictures:
// the pieces must meet with no column or row of background between them.
TEST_F(ScaledDraw, SlicedPiecesMeetWithoutSeams) {
    Sprite s;
    s.texture = Texture::create("panel", Image(30, 30, kRed));
    s.border[0] = s.border[1] = s.border[2] = s.border[3] = 10;
    for (int picture = 0; picture < 3; ++picture) {
        renderer->clear(Color::black());
        renderer->drawSliced(s, {100.4f, 200.6f, 333.3f, 77.7f}, Color::white(), 0.56f);
        for (int x = 102; x < 431; ++x) ASSERT_GT(pixel(x, 240).r, 200) << "x " << x << " picture " << picture;
        for (int y = 203; y < 276; ++y) ASSERT_GT(pixel(250, y).r, 200) << "y " << y << " picture " << picture;
    }
}
