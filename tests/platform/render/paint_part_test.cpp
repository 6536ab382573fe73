// A picture painted in parts (each part its own image, given where it lies on the whole)
// comes out with the very pixels of the whole picture painted at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/paint.h"

namespace {

using pf::Color;
using pf::Fill;
using pf::Vec2;

// Every kind of shape, several crossing where the parts meet, with gradients, blending and
// pictures drawn at their size and scaled.
void paintScene(pf::Painter& p) {
    pf::Image stamp(9, 7);
    for (int y = 0; y < stamp.height; ++y)
        for (int x = 0; x < stamp.width; ++x)
            stamp.at(x, y) = pf::packRGBA(Color(x / 8.f, y / 6.f, 0.5f, (x + y) / 14.f));
    p.fillRect({-20, -20, 400, 300}, Fill::linear({0, 0}, Color::rgb(0x203040), {300, 200}, Color::rgb(0x90a0b0)));
    p.fillCircle({71.3f, 64.7f}, 40.2f, Fill::radial({60, 60}, 45, Color::white(), Color::rgb(0xff8040, 0.8f)));
    p.strokeCircle({150.5f, 90.2f}, 33.3f, 4.7f, Color::rgb(0x1c1f2e));
    p.fillRoundedRect({23.4f, 121.7f, 190.3f, 51.1f}, 13.3f, Color::rgb(0x40c060, 0.7f));
    p.strokeRoundedRect({8.6f, 6.2f, 280.9f, 180.4f}, 21, 3.3f, Color::rgb(0xffd24a), 7);
    p.fillEllipse({210.7f, 60.1f}, {60.3f, 22.9f}, Color::rgb(0x4fa8ff, 0.6f), 23);
    p.strokeEllipse({120, 150}, {90, 30}, 5, Color::rgb(0xd9534f), -12);
    p.line({-10, 190}, {310, 12.3f}, 6.1f, Color::rgb(0xe8edf5));
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        float a = i * 0.6283f, r = i % 2 ? 30.f : 95.f;
        star.push_back({150 + std::cos(a) * r * 1.4f, 100 + std::sin(a) * r});
    }
    p.fillPolygon(star, Color::rgb(0x8f2a2a, 0.75f));
    p.strokePolygon(star, 2.5f, Color::rgb(0x1c1f2e));
    p.polyline(std::vector<Vec2>{{3, 30}, {80, 170}, {160, 20}, {297, 160}}, 3.7f, Color::rgb(0x5aff8a));
    p.setBlend(pf::Blend::Add);
    p.fillCircle({240.2f, 150.6f}, 28.4f, Color::rgb(0x2040ff, 0.5f));
    p.setBlend(pf::Blend::Normal);
    p.drawImage(stamp, {100, 40, 9, 7});
    p.drawImage(stamp, {33.3f, 70.8f, 131.1f, 77.7f}, 0.8f);
    p.fillMask(stamp, {270.4f, 5.6f}, Color::white());
}

TEST(PaintingInParts, EveryPartHasThePixelsOfTheWholePicture) {
    constexpr int W = 300, H = 200;
    pf::Image whole(W, H);
    pf::Painter all(whole);
    paintScene(all);
    // Parts of odd sizes, so their edges fall everywhere across the shapes.
    for (int pw : {37, 64}) {
        for (int y0 = 0; y0 < H; y0 += pw - 8)
            for (int x0 = 0; x0 < W; x0 += pw) {
                SCOPED_TRACE("part " + std::to_string(pw) + " at " + std::to_string(x0) + ", " + std::to_string(y0));
                pf::Image part(std::min(pw, W - x0), std::min(pw - 8, H - y0));
                pf::Painter p(part, x0, y0);
                paintScene(p);
                int differ = 0;
                for (int y = 0; y < part.height; ++y)
                    for (int x = 0; x < part.width; ++x) differ += part.at(x, y) != whole.at(x0 + x, y0 + y);
                EXPECT_EQ(differ, 0);
            }
    }
}

}  // namespace
