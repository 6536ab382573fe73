/*
 * Checks the painter and the noise functions by their output alone, with no window or SDL
 * renderer. A painter test binds a Painter to an Image, draws, then reads the Image's pixels
 * directly, either at chosen points or as a sum of alpha. That sum stands for area because the
 * tests using it paint opaque white on a transparent picture. Transform and blend mode stay set on
 * a Painter between calls, so a test needing a clean state makes a new one. The noise tests
 * compare returned numbers and use no picture.
 */
#include "platform/render/paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using pf::Color;
using pf::Image;
using pf::Painter;
using pf::Vec2;

float alphaAt(const Image& img, int x, int y) { return pf::unpackRGBA(img.at(x, y)).a; }

// Sum of alpha over the picture: the painted area in pixels.
double coveredArea(const Image& img) {
    double sum = 0;
    // Alpha is the top byte, so a fully covered pixel adds 1 and a half covered one about 0.5. A
    // translucent colour would make the sum smaller than the area.
    for (uint32_t p : img.pixels) sum += ((p >> 24) & 0xff) / 255.0;
    return sum;
}

TEST(Painter, CircleAreaMatchesAndEdgesArePartial) {
    for (float r : {6.3f, 20.f, 47.5f}) {
        Image img(128, 128);
        Painter p(img);
        // The centre lies off the pixel grid so that the rim cuts pixels unevenly. Even the
        // largest circle ends at 64.2 + 47.5 = 111.7, inside the 128-pixel picture, so clipping
        // takes nothing from the area.
        p.fillCircle({64.2f, 63.7f}, r, Color::white());
        double expected = std::numbers::pi * r * r;
        EXPECT_NEAR(coveredArea(img), expected, expected * 0.02) << "radius " << r;
    }
    Image img(64, 64);
    Painter p(img);
    p.fillCircle({32, 32}, 20, Color::white());
    EXPECT_FLOAT_EQ(alphaAt(img, 32, 32), 1.f);
    EXPECT_FLOAT_EQ(alphaAt(img, 2, 2), 0.f);
    // The rim is 2 * pi * 20, about 126 pixels long, so the check below asks for more than about
    // 100 partial pixels. A hard-edged fill would give 0.
    int partial = 0;
    for (uint32_t px : img.pixels) {
        int a = px >> 24;
        if (a > 0 && a < 255) ++partial;
    }
    // A smooth edge has a ring of partly covered pixels about the length of the rim.
    EXPECT_GT(partial, 2 * std::numbers::pi * 20 * 0.8);
}

// Ramanujan's approximation, far closer than the tolerance below.
double ellipsePerimeter(double a, double b) {
    // With a = b = r this gives pi * (6r - 4r) = 2 * pi * r, the circle's rim.
    return std::numbers::pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

// Each shape's painted area against its exact area.
TEST(Painter, ShapeAreasMatchGeometry) {
    // The area is in canvas pixels, after any transform that draw sets; the name only labels a
    // failure.
    struct Case {
        const char* name;
        std::function<void(Painter&)> draw;
        double area;
    };
    const double pi = std::numbers::pi;
    std::vector<Case> cases = {
        {"ellipse",
         [](Painter& p) {
             p.fillEllipse({64, 64}, {40, 18}, Color::white());
         },
         pi * 40 * 18},
        {"rotated ellipse",
         [](Painter& p) {
             p.fillEllipse({64, 64}, {40, 18}, Color::white(), 30);
         },
         pi * 40 * 18},
        // Ellipses are painted row by row from solved spans: thin and thick outlines, turned,
        // and under a mirroring, scaling transform.
        {"thin turned ellipse",
         [](Painter& p) {
             p.fillEllipse({64, 64}, {56, 4.5f}, Color::white(), -15);
         },
         pi * 56 * 4.5},
        {"mirrored scaled ellipse",
         [](Painter& p) {
             // User x maps to 128 - 2x and y to 2y, so the centre (30, 32) lands on (68, 64) and
             // radii 20 and 9 become 40 and 18. Mirroring must not turn the area negative or
             // empty.
             p.setTransform({128, 0}, {-2, 2});
             p.fillEllipse({30, 32}, {20, 9}, Color::white(), 40);
         },
         pi * 40 * 18},
        {"ellipse outline",
         [](Painter& p) {
             p.strokeEllipse({64, 64}, {40, 18}, 2, Color::white(), 20);
         },
         ellipsePerimeter(40, 18) * 2},
        {"thick ellipse outline",
         [](Painter& p) {
             // Perimeter times width is the area of an even band only while half the width stays
             // below the curve's tightest radius, here 18 * 18 / 40 = 8.1 against 5. A much wider
             // stroke would need another formula.
             p.strokeEllipse({64, 64}, {40, 18}, 10, Color::white(), -70);
         },
         ellipsePerimeter(40, 18) * 10},
        {"rounded rect",
         [](Painter& p) {
             // Each corner loses a 10 x 10 square less a quarter disc, together (4 - pi) * 100,
             // about 86 pixels.
             p.fillRoundedRect({20.5f, 30, 80, 50}, 10, Color::white());
         },
         80 * 50 - (4 - pi) * 100},
        {"capsule",
         [](Painter& p) {
             // A 24-wide band along the segment plus two half discs of radius 12, which make one
             // whole disc.
             p.fillCapsule({30, 40}, {90, 90}, 12, Color::white());
         },
         std::hypot(60, 50) * 24 + pi * 144},
        {"triangle",
         [](Painter& p) {
             std::vector<Vec2> t{{10.3f, 10}, {110, 30.6f}, {40, 100}};
             p.fillPolygon(t, Color::white());
         },
         0.5 * std::abs((110 - 10.3) * (100 - 10) - (40 - 10.3) * (30.6 - 10))},
        {"circle ring",
         [](Painter& p) {
             p.strokeCircle({64, 64}, 30, 6, Color::white());
         },
         pi * (33 * 33 - 27 * 27)},
    };
    for (const auto& c : cases) {
        // A new picture and painter for each case keep the mirrored case's transform and earlier
        // paint out of the next one.
        Image img(128, 128);
        Painter p(img);
        c.draw(p);
        EXPECT_NEAR(coveredArea(img), c.area, c.area * 0.02) << c.name;
    }
}

TEST(Painter, PolygonFillsTheSameEitherWindingAndReverseContourCutsHole) {
    std::vector<Vec2> cw{{10, 10}, {54, 10}, {54, 54}, {10, 54}};
    std::vector<Vec2> ccw(cw.rbegin(), cw.rend());
    Image a(64, 64), b(64, 64);
    Painter(a).fillPolygon(cw, Color::white());
    Painter(b).fillPolygon(ccw, Color::white());
    EXPECT_EQ(a.pixels, b.pixels);
    // The corners lie on whole pixels, so no edge pixel is partial and a tolerance of 1 pixel in
    // 1936 is enough.
    EXPECT_NEAR(coveredArea(a), 44 * 44, 1);

    // Concave "L": the notch stays empty.
    std::vector<Vec2> ell{{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}};
    Image c(64, 64);
    Painter(c).fillPolygon(ell, Color::white());
    EXPECT_FLOAT_EQ(alphaAt(c, 30, 30), 0.f);
    EXPECT_FLOAT_EQ(alphaAt(c, 10, 30), 1.f);
    EXPECT_NEAR(coveredArea(c), 1200, 1);

    // An inner square wound the other way is a hole; wound the same way it is not.
    std::vector<Vec2> inner{{20, 20}, {20, 44}, {44, 44}, {44, 20}};  // opposite of cw
    Image d(64, 64), e(64, 64);
    Painter(d).fillPolygons({cw, inner}, Color::white());
    EXPECT_FLOAT_EQ(alphaAt(d, 32, 32), 0.f);
    EXPECT_NEAR(coveredArea(d), 44 * 44 - 24 * 24, 1);
    // Windings add up: the centre counts 1 - 1 = 0 in d and 1 + 1 = 2 in e. An even-odd rule would
    // cut a hole in both, so this case tells the two rules apart.
    Painter(e).fillPolygons({cw, std::vector<Vec2>(inner.rbegin(), inner.rend())}, Color::white());
    EXPECT_FLOAT_EQ(alphaAt(e, 32, 32), 1.f);
}

TEST(Painter, HalfCoveredPixelBlendsOverBackground) {
    Image img(8, 8, pf::packRGBA(Color{0, 0, 1, 1}));
    Painter p(img);
    p.fillRect({0, 0, 4.5f, 8}, Color{1, 0, 0, 1});  // column 4 is half covered
    Color inside = pf::unpackRGBA(img.at(2, 3)), edge = pf::unpackRGBA(img.at(4, 3)),
          out = pf::unpackRGBA(img.at(6, 3));
    EXPECT_NEAR(inside.r, 1, 0.01);
    EXPECT_NEAR(edge.r, 0.5, 0.02);
    EXPECT_NEAR(edge.b, 0.5, 0.02);
    // Covering half of an opaque pixel must leave it opaque: 0.5 + 1 * (1 - 0.5) = 1.
    EXPECT_NEAR(edge.a, 1, 0.01);
    EXPECT_NEAR(out.b, 1, 0.01);

    // A translucent colour over a transparent canvas keeps its own colour, not a darkened one.
    Image clear(4, 4);
    Painter(clear).fillRect({0, 0, 4, 4}, Color{1, 0.5f, 0, 0.5f});
    Color c = pf::unpackRGBA(clear.at(1, 1));
    // Pixels hold colour not multiplied by alpha; a premultiplied store would read 0.5 here and
    // 0.25 for green.
    EXPECT_NEAR(c.r, 1, 0.01);
    EXPECT_NEAR(c.g, 0.5, 0.01);
    EXPECT_NEAR(c.a, 0.5, 0.01);
}

TEST(Painter, BlendModesAtopAndErase) {
    Image img(32, 32);
    Painter p(img);
    p.fillRect({0, 0, 16, 32}, Color{0, 0, 1, 1});
    p.setBlend(pf::Blend::Atop);
    p.fillRect({0, 0, 32, 32}, Color{1, 0, 0, 1});
    EXPECT_NEAR(pf::unpackRGBA(img.at(4, 4)).r, 1, 0.01);
    EXPECT_FLOAT_EQ(alphaAt(img, 24, 4), 0.f);  // nothing under it: atop paints nothing
    // Erasing takes alpha away from columns 0 to 7 only, so column 12 keeps the red painted atop
    // the blue.
    p.setBlend(pf::Blend::Erase);
    p.fillRect({0, 0, 8, 32}, Color::white());
    EXPECT_FLOAT_EQ(alphaAt(img, 4, 4), 0.f);
    EXPECT_FLOAT_EQ(alphaAt(img, 12, 4), 1.f);
}

TEST(Painter, GradientsReachTheirEndColours) {
    Image img(100, 10);
    Painter p(img);
    p.fillRect({0, 0, 100, 10}, pf::Fill::linear({0, 0}, Color{1, 0, 0, 1}, {100, 0}, Color{0, 0, 1, 1}));
    Color left = pf::unpackRGBA(img.at(0, 5)), right = pf::unpackRGBA(img.at(99, 5)),
          mid = pf::unpackRGBA(img.at(50, 5));
    EXPECT_NEAR(left.r, 1, 0.02);
    EXPECT_NEAR(right.b, 1, 0.02);
    EXPECT_NEAR(mid.r, 0.5, 0.03);

    Image r(64, 64);
    Painter pr(r);
    // Pixel (32, 3) has its centre about 28.5 from the middle, 0.95 of the way to black, which
    // leaves about 0.05 of white; hence the wider tolerance of 0.06.
    pr.fillCircle({32, 32}, 30, pf::Fill::radial({32, 32}, 30, Color::white(), Color{0, 0, 0, 1}));
    EXPECT_NEAR(pf::unpackRGBA(r.at(32, 32)).r, 1, 0.03);
    EXPECT_NEAR(pf::unpackRGBA(r.at(32, 3)).r, 0, 0.06);
}

TEST(Painter, TransformMapsUserSpaceAndStrokeJoinsDoNotDoubleBlend) {
    Image img(64, 64);
    Painter p(img);
    p.setTransform({32, 32}, {2, 2});
    p.fillCircle({0, 0}, 10, Color::white());  // 20 px radius in pixels
    EXPECT_NEAR(coveredArea(img), std::numbers::pi * 400, std::numbers::pi * 400 * 0.02);

    Image s(64, 64);
    Painter ps(s);
    std::vector<Vec2> zig{{10, 10}, {50, 10}, {10, 50}};
    // Pixel (49, 11) lies within 4 of both segments. Blending them separately would give 0.5 + 0.5
    // * 0.5 = 0.75.
    ps.polyline(zig, 8, Color{1, 1, 1, 0.5f});
    // At the corner two segments overlap; the stroke is one shape so alpha stays 0.5.
    EXPECT_NEAR(alphaAt(s, 49, 11), 0.5, 0.02);
}

TEST(Painter, DrawImageScalesAndFades) {
    Image src(2, 2, pf::packRGBA(Color{0, 1, 0, 1}));
    Image dst(40, 40);
    Painter p(dst);
    // The last argument scales alpha only, so green stays at 1 while alpha drops to 0.5.
    p.drawImage(src, {10, 10, 20, 20}, 0.5f);
    EXPECT_NEAR(alphaAt(dst, 20, 20), 0.5, 0.02);
    EXPECT_NEAR(pf::unpackRGBA(dst.at(20, 20)).g, 1, 0.02);
    EXPECT_FLOAT_EQ(alphaAt(dst, 5, 5), 0.f);
    EXPECT_FLOAT_EQ(alphaAt(dst, 35, 35), 0.f);
}

TEST(Painter, BadInputPaintsNothingAndNeverWritesOutside) {
    Image img(16, 16);
    Painter p(img);
    p.fillCircle({8, 8}, -3, Color::white());
    // NAN makes every ordered comparison false, so a plain test for radius <= 0 does not catch it.
    p.fillCircle({8, 8}, NAN, Color::white());
    p.fillEllipse({8, 8}, {0, 5}, Color::white());
    std::vector<Vec2> two{{0, 0}, {5, 5}};
    p.fillPolygon(two, Color::white());
    std::vector<Vec2> nan{{0, 0}, {NAN, 5}, {5, 9}};
    p.fillPolygon(nan, Color::white());
    p.drawImage(Image{}, {0, 0, 16, 16});
    // One check serves all six calls above, as a single painted pixel from any of them would make
    // the sum positive.
    EXPECT_EQ(coveredArea(img), 0);
    // Shapes far outside or crossing the border are clipped.
    p.fillCircle({-100, -100}, 20, Color::white());
    p.fillCircle({16, 16}, 40, Color::white());
    std::vector<Vec2> big{{-50, -50}, {80, -50}, {80, 80}};
    p.fillPolygon(big, Color::white());
    EXPECT_GT(coveredArea(img), 0);
}

TEST(Noise, DeterministicAndInRange) {
    for (int i = 0; i < 200; ++i) {
        float x = i * 0.37f, y = i * 0.91f;
        float v = pf::fractalNoise(x, y, 4, 7);
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
        EXPECT_EQ(v, pf::fractalNoise(x, y, 4, 7));
    }
    EXPECT_NE(pf::valueNoise(3.5f, 2.5f, 1), pf::valueNoise(3.5f, 2.5f, 2));
}

// The grid form must paint the same picture as asking point by point: negative and uneven
// coordinates, lattice crossings, one and several octaves.
TEST(Noise, GridMatchesPointwise) {
    // The pair -0.01 and 0 straddles a lattice line: rounding down puts them in cells -1 and 0,
    // while truncation would put both in cell 0.
    const std::vector<float> xs{-3.7f, -0.01f, 0.f, 0.49f, 1.f, 2.999f, 7.25f, 40.1f};
    const std::vector<float> ys{-12.5f, -1.f, 0.3f, 5.5f, 19.02f};
    for (int octaves : {1, 3, 4}) {
        // The caller provides room for every x and y pair. The fill of -1 lies outside the noise
        // range of 0 to 1, so an entry left unwritten cannot pass as a result.
        std::vector<float> out(xs.size() * ys.size(), -1.f);
        pf::fractalNoiseGrid(xs, ys, octaves, 23, out.data());
        // Rows follow ys: with 8 xs, out[10] is j = 1, i = 2, the point (0, -1). The small
        // tolerance allows the two forms to round differently.
        for (size_t j = 0; j < ys.size(); ++j)
            for (size_t i = 0; i < xs.size(); ++i)
                EXPECT_NEAR(out[j * xs.size() + i], pf::fractalNoise(xs[i], ys[j], octaves, 23), 1e-5f)
                    << "octaves " << octaves << " at " << xs[i] << ", " << ys[j];
    }
}

}  // namespace
