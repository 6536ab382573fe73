/*
 * Paints the round icons that stand for the chores. choreIcon turns an index into a picture name
 * and gives lazyPicture a callback that paints the common badge first and then the symbol for that
 * index over it. The symbols share a 128 unit square and are placed around the badge's centre near
 * (64, 62), so moving or resizing the badge means adjusting them too.
 */
#include "tasks/chore_art.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"

namespace tasks::pictures {

namespace {

using pf::Color;
using pf::Painter;
using pf::Vec2;

constexpr int kIcon = 128;
using ::art::detail::kInk;
constexpr Color kWhite = Color::rgb(0xf4f6fb);

// Corners start at 30 degrees and follow every 60, which puts one straight above and one straight
// below the centre. The factor converts degrees to radians.
std::vector<Vec2> hexagon(Vec2 c, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 6; ++i) {
        float a = (60.f * i + 30.f) * 0.017453292f;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

void paintBadge(Painter& p) {
    // Larger than the disc and 2 lower, so the dark rim shows 6 at the bottom but 2 at the top,
    // like a shadow.
    p.fillCircle({64, 64}, 60, kInk.withAlpha(0.55f));
    p.fillCircle({64, 62}, 56, pf::Fill::radial({52, 44}, 70, Color::rgb(0x3a4358), Color::rgb(0x1d2230)));
    p.strokeCircle({64, 62}, 56, 4, Color{1, 1, 1, 0.35f});
}

void paintDistributor(Painter& p) {
    p.fillCircle({64, 62}, 34, Color::rgb(0xffd35c));
    p.strokeCircle({64, 62}, 34, 6, kInk);
    p.line({64, 62}, {86, 40}, 8, kInk);
    p.fillCircle({86, 40}, 8, Color::rgb(0xff5d5d));
    // Painted last to cover the start of the pointer.
    p.fillCircle({64, 62}, 7, kInk);
}

void paintShields(Painter& p) {
    auto outer = hexagon({64, 62}, 40);
    p.fillPolygon(outer, Color::rgb(0x5aa9ff));
    p.strokePolygon(outer, 6, kInk);
    auto inner = hexagon({64, 62}, 20);
    p.fillPolygon(inner, kWhite);
    p.strokePolygon(inner, 4, kInk);
}

void paintManifolds(Painter& p) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            pf::Rect cell{24.f + c * 28, 38.f + r * 30, 24, 24};
            // Cells count along the rows, so the first two of the top row are coloured and the
            // other four stay white.
            p.fillRoundedRect(cell, 5, (r * 3 + c) < 2 ? Color::rgb(0x3fd6b6) : kWhite);
            p.strokeRoundedRect(cell, 5, 3.5f, kInk);
        }
}

void paintThermometer(Painter& p) {
    p.fillCapsule({64, 30}, {64, 80}, 12, kWhite);
    p.strokeCapsule({64, 30}, {64, 80}, 12, 5, kInk);
    p.fillCircle({64, 88}, 18, Color::rgb(0xff6a4d));
    p.strokeCircle({64, 88}, 18, 5, kInk);
    // Comes after both outlines and paints over them where tube and bulb meet, joining the liquid
    // into one shape.
    p.fillCapsule({64, 52}, {64, 84}, 6, Color::rgb(0xff6a4d));
}

void paintReactor(Painter& p) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // One key lit in each row and column: top middle, centre right, bottom left.
            bool lit = (r == 0 && c == 1) || (r == 1 && c == 2) || (r == 2 && c == 0);
            pf::Rect key{30.f + c * 24, 30.f + r * 24, 20, 20};
            p.fillRoundedRect(key, 4, lit ? Color::rgb(0x7ee05a) : Color::rgb(0x9aa3b5));
            p.strokeRoundedRect(key, 4, 3, kInk);
        }
}

void paintCard(Painter& p) {
    pf::Rect card{26, 38, 76, 50};
    p.fillRoundedRect(card, 8, Color::rgb(0xb88bff));
    p.fillRect({26, 48, 76, 10}, kInk);
    p.fillRoundedRect({34, 66, 22, 14}, 3, Color::rgb(0xffd35c));
    // Stroked after the stripe, whose square ends reach the card's sides.
    p.strokeRoundedRect(card, 8, 5, kInk);
}

void paintDrink(Painter& p) {
    pf::Rect can{44, 30, 40, 66};
    p.fillRoundedRect(can, 9, Color::rgb(0xff6f9f));
    p.fillRect({44, 52, 40, 18}, kWhite);
    p.strokeRoundedRect(can, 9, 5, kInk);
    p.line({50, 30}, {78, 30}, 6, kInk);
}

}  // namespace

pf::SpriteRef choreIcon(int index) {
    // Folds anything outside 0 to 6 into 7 before the name is built, so -3 and 12 share
    // "chore_icon_7", a badge with no symbol.
    if (index < 0 || index > 6) index = 7;
    const std::string name = "chore_icon_" + std::to_string(index);
    return lazyPicture(name, name, kIcon, kIcon, [index](Painter& p) {
        paintBadge(p);
        switch (index) {
            case 0: paintDistributor(p); break;
            case 1: paintShields(p); break;
            case 2: paintManifolds(p); break;
            case 3: paintThermometer(p); break;
            case 4: paintReactor(p); break;
            case 5: paintCard(p); break;
            case 6: paintDrink(p); break;
            default: break;
        }
    });
}

}  // namespace tasks::pictures
