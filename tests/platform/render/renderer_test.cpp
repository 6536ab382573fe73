#include "platform/render/renderer.h"

#include "tests/platform/render/offscreen.h"

using namespace pf;
using rendertest::Offscreen;

namespace {

class RendererTest : public Offscreen {};

// Left half red, right half blue: shows flips and which part of a texture was drawn.
std::shared_ptr<Texture> halves(int w = 16, int h = 16) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = packRGBA(x < w / 2 ? Color(1, 0, 0) : Color(0, 0, 1));
    return Texture::create("halves", std::move(img));
}

}  // namespace

TEST_F(RendererTest, CurrentIsTheLatestLiveRendererAndFallsBackWhenItGoes) {
    EXPECT_EQ(Renderer::current(), renderer.get());
    EXPECT_EQ(renderer->width(), kW);
    EXPECT_EQ(renderer->height(), kH);
    SDL_Surface* s2 = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* n2 = SDL_CreateSoftwareRenderer(s2);
    {
        Renderer second(n2);
        EXPECT_EQ(Renderer::current(), &second);
    }
    EXPECT_EQ(Renderer::current(), renderer.get());
    SDL_DestroyRenderer(n2);
    SDL_FreeSurface(s2);
}

TEST_F(RendererTest, FillRectCoversExactlyItsPixelsAndBlendsAlpha) {
    renderer->fillRect({100, 200, 50, 40}, Color(0, 1, 0));
    renderer->fillRect({300, 300, 10, 10}, Color(1, 1, 1, 0.5f));
    Image img = renderer->readPixels();
    ASSERT_EQ(img.width, kW);
    EXPECT_EQ(count(img, 100, 200, 150, 240, 0, 255, 0), 50 * 40);
    EXPECT_TRUE(near(at(img, 99, 200), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 150, 239), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 305, 305), 128, 128, 128, 3));
}

TEST_F(RendererTest, DrawTextureTintsFlipsAndPicksTheSourceRect) {
    auto tex = halves();
    renderer->drawTexture(*tex, {}, {0, 0, 100, 100});
    renderer->drawTexture(*tex, {}, {200, 0, 100, 100}, Color::white(), 0, /*flipX*/ true);
    renderer->drawTexture(*tex, {8, 0, 8, 16}, {400, 0, 100, 100});       // the blue half only
    renderer->drawTexture(*tex, {}, {0, 200, 100, 100}, Color(0, 1, 1));  // red * cyan = black
    renderer->drawTexture(*tex, {}, {200, 200, 100, 100}, Color(1, 1, 1, 0.5f));
    Image img = renderer->readPixels();
    EXPECT_TRUE(near(at(img, 10, 50), 255, 0, 0));
    EXPECT_TRUE(near(at(img, 90, 50), 0, 0, 255));
    EXPECT_TRUE(near(at(img, 210, 50), 0, 0, 255));
    EXPECT_TRUE(near(at(img, 290, 50), 255, 0, 0));
    EXPECT_TRUE(near(at(img, 410, 50), 0, 0, 255));
    EXPECT_TRUE(near(at(img, 490, 50), 0, 0, 255));
    EXPECT_TRUE(near(at(img, 10, 250), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 210, 250), 128, 0, 0, 4));
}

TEST_F(RendererTest, RotationTurnsClockwiseOnScreen) {
    // A tall bar turned 90 degrees becomes a wide one; the red (left) half ends up on top.
    auto tex = halves();
    renderer->drawTexture(*tex, {}, {300, 300, 200, 40}, Color::white(), 90);
    Image img = renderer->readPixels();
    EXPECT_TRUE(near(at(img, 400, 230), 255, 0, 0));
    EXPECT_TRUE(near(at(img, 400, 370), 0, 0, 255));
    EXPECT_TRUE(near(at(img, 320, 320), 0, 0, 0));
}

TEST_F(RendererTest, SlicedKeepsCornersAndStretchesTheCentre) {
    // 12 x 12: a 4-pixel green frame around a white centre.
    Image img(12, 12, packRGBA(Color(0, 1, 0)));
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) img.at(x, y) = packRGBA(Color::white());
    Sprite s;
    s.texture = Texture::create("frame", std::move(img));
    s.texture->linearFilter = false;
    for (float& b : s.border) b = 4;
    renderer->drawSliced(s, {100, 100, 300, 200}, Color::white(), 2);
    Image out = renderer->readPixels();
    // Corners and edges stay 8 pixels thick on screen, whatever the box size.
    EXPECT_TRUE(near(at(out, 104, 104), 0, 255, 0));
    EXPECT_TRUE(near(at(out, 250, 106), 0, 255, 0));
    EXPECT_TRUE(near(at(out, 250, 110), 255, 255, 255));
    EXPECT_TRUE(near(at(out, 390, 200), 255, 255, 255));
    EXPECT_TRUE(near(at(out, 395, 200), 0, 255, 0));
    EXPECT_EQ(count(out, 108, 108, 392, 292, 255, 255, 255), 284 * 184);
}

TEST_F(RendererTest, RepeatingUVsDrawOneTilePerWholeUnit) {
    auto tex = halves(16, 16);
    tex->linearFilter = false;
    // A 300 x 100 quad with u running 0..3: red-blue three times across.
    std::vector<Vertex> v{{{100, 100}, Color::white(), {0, 0}},
                          {{400, 100}, Color::white(), {3, 0}},
                          {{400, 200}, Color::white(), {3, 1}},
                          {{100, 200}, Color::white(), {0, 1}}};
    renderer->drawGeometry(tex.get(), v, {0, 1, 2, 0, 2, 3});
    Image img = renderer->readPixels();
    for (int k = 0; k < 3; ++k) {
        int x0 = 100 + k * 100;
        EXPECT_TRUE(near(at(img, x0 + 25, 150), 255, 0, 0)) << "tile " << k;
        EXPECT_TRUE(near(at(img, x0 + 75, 150), 0, 0, 255)) << "tile " << k;
        EXPECT_GT(count(img, x0 + 2, 105, x0 + 48, 195, 255, 0, 0), 46 * 90 * 9 / 10) << "tile " << k;
    }
    EXPECT_TRUE(near(at(img, 90, 150), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 410, 150), 0, 0, 0));
    EXPECT_FALSE(log::contains("out of bounds"));
}

TEST_F(RendererTest, NegativeAndOffsetUVsRepeatToo) {
    auto tex = halves(16, 16);
    tex->linearFilter = false;
    // u from -1.5 to 0.5 over 200 pixels: blue, red, blue, red in quarter steps.
    std::vector<Vertex> v{{{100, 100}, Color::white(), {-1.5f, 0}},
                          {{300, 100}, Color::white(), {0.5f, 0}},
                          {{300, 150}, Color::white(), {0.5f, 1}},
                          {{100, 150}, Color::white(), {-1.5f, 1}}};
    renderer->drawGeometry(tex.get(), v, {0, 1, 2, 0, 2, 3});
    Image img = renderer->readPixels();
    const int expectRed[4] = {0, 1, 0, 1};
    for (int q = 0; q < 4; ++q) {
        Px p = at(img, 100 + q * 50 + 25, 125);
        EXPECT_TRUE(expectRed[q] ? near(p, 255, 0, 0) : near(p, 0, 0, 255)) << "quarter " << q;
    }
}

TEST_F(RendererTest, GeometryWithBadIndicesWarnsAndDrawsTheRest) {
    std::vector<Vertex> v{{{0, 0}, Color(1, 0, 0), {}}, {{100, 0}, Color(1, 0, 0), {}}, {{0, 100}, Color(1, 0, 0), {}}};
    renderer->drawGeometry(nullptr, v, {0, 1, 2, 0, 1, 7, 0, -1, 2});
    EXPECT_TRUE(log::contains("out-of-range"));
    EXPECT_TRUE(near(pixel(10, 10), 255, 0, 0));
}

TEST_F(RendererTest, DeviceResetRecreatesTexturesOnNextUse) {
    auto tex = Texture::create("green", solid(8, 8, Color(0, 1, 0)));
    renderer->drawTexture(*tex, {}, {0, 0, 50, 50});
    void* before = tex->native;
    ASSERT_NE(before, nullptr);
    unsigned gen = renderer->generation();
    EXPECT_EQ(tex->nativeGeneration, gen);

    renderer->deviceReset();
    EXPECT_NE(renderer->generation(), gen);
    renderer->clear(Color::black());
    renderer->drawTexture(*tex, {}, {100, 100, 50, 50});
    EXPECT_EQ(tex->nativeGeneration, renderer->generation());
    EXPECT_TRUE(near(pixel(125, 125), 0, 255, 0));
}

TEST_F(RendererTest, TextureOutlivingItsRendererIsUploadedToTheNextOne) {
    auto tex = Texture::create("green", solid(8, 8, Color(0, 1, 0)));
    renderer->drawTexture(*tex, {}, {0, 0, 50, 50});
    ASSERT_NE(tex->native, nullptr);
    TearDown();  // renderer and SDL renderer gone, the texture stays (as cached art does)
    EXPECT_EQ(tex->native, nullptr);
    SetUp();
    renderer->drawTexture(*tex, {}, {0, 0, 50, 50});
    EXPECT_TRUE(near(pixel(25, 25), 0, 255, 0));
    tex.reset();  // frees its copy while the renderer lives
}

TEST_F(RendererTest, EmptyTextureIsSkippedWithAWarning) {
    auto tex = Texture::create("nothing", Image());
    renderer->drawTexture(*tex, {}, {0, 0, 50, 50});
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_TRUE(log::contains("nothing"));
    Sprite none;  // no texture at all
    renderer->drawSprite(none, {0, 0, 10, 10});
    renderer->drawSliced(none, {0, 0, 10, 10}, Color::white());
}

TEST_F(RendererTest, ClipLimitsDrawing) {
    renderer->setClip(Rect{0, 0, 100, 100});
    renderer->fillRect({50, 50, 100, 100}, Color(1, 0, 0));
    renderer->setClip(std::nullopt);
    Image img = renderer->readPixels();
    EXPECT_TRUE(near(at(img, 75, 75), 255, 0, 0));
    EXPECT_TRUE(near(at(img, 125, 125), 0, 0, 0));
}

// A large triangle of a repeating texture under a rotated mapping (drawn through a pattern
// painted once in screen axes): every pixel shows the texel its mapping names, the repeats
// keep their place whatever the triangle's offset, and a second triangle reuses the pattern.
TEST_F(RendererTest, RotatedRepeatingTextureOnLargeTrianglesFollowsItsMapping) {
    // Made by a source, as the game's pictures are (the renderer may read its own copy back).
    auto tex = Texture::fromSource("halves", 16, 16, [] { return halves(16, 16)->image(); });
    tex->linearFilter = false;
    auto uvAt = [](float x, float y) { return Vec2{(x + y) / 100.f, (y - x) / 100.f + 7.3f}; };
    auto vert = [&](float x, float y) { return Vertex{{x, y}, Color::white(), uvAt(x, y)}; };
    // Two triangles making a 600 x 600 square, drawn one after the other.
    renderer->drawGeometry(tex.get(), {vert(50, 50), vert(650, 50), vert(650, 650)}, {0, 1, 2});
    renderer->drawGeometry(tex.get(), {vert(50, 50), vert(650, 650), vert(50, 650)}, {0, 1, 2});
    Image img = renderer->readPixels();
    int checked = 0, wrong = 0;
    for (int y = 60; y < 640; y += 7)
        for (int x = 60; x < 640; x += 5) {
            float u = uvAt(x + 0.5f, y + 0.5f).x, f = u - std::floor(u);
            if (std::abs(f - 0.25f) > 0.17f && std::abs(f - 0.75f) > 0.17f) continue;  // near a texel edge
            ++checked;
            bool red = f < 0.5f;
            if (!(red ? near(at(img, x, y), 255, 0, 0) : near(at(img, x, y), 0, 0, 255))) {
                ++wrong;
                if (wrong <= 5)
                    ADD_FAILURE() << "at " << x << "," << y << " f " << f << " got " << int(at(img, x, y).r) << ","
                                  << int(at(img, x, y).b);
            }
        }
    EXPECT_GT(checked, 2000);
    EXPECT_EQ(wrong, 0);
    // Nothing outside the square.
    EXPECT_TRUE(near(at(img, 40, 300), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 660, 300), 0, 0, 0));
}
