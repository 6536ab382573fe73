/*
 * Paints the drinks, the order slip and the cabinet parts with vector calls. Each public function
 * passes lazyPicture a name, a cache key, a size and a painting lambda, and returns the sprite it
 * gets back. The two drink functions first wrap the kind into 0..5, so that it can index the
 * colour table and equal drinks share one key. Both then paint through paintDrink, which works
 * from a given top-left corner.
 */
#include "tasks/drinks_art.h"

#include <array>
#include <string>
#include <vector>

#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"

namespace tasks::pictures {

namespace {

using pf::Color;
using pf::Fill;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

using ::art::detail::kInk;

struct Look {
    Color body, band;
};
// Indexed by drink kind, so the order must match the cases in paintDrink.
constexpr std::array<Look, kDrinkKinds> kLooks{{
    {Color::rgb(0xe8343f), Color::rgb(0xffffff)},  // cola can
    {Color::rgb(0x2f7bff), Color::rgb(0xb8f1ff)},  // blue energy can
    {Color::rgb(0x3cc46a), Color::rgb(0xe9ffe9)},  // green soda bottle
    {Color::rgb(0x8a5a3c), Color::rgb(0xf3e2c9)},  // coffee cup
    {Color::rgb(0xff9a2e), Color::rgb(0xfff1c2)},  // orange juice box
    {Color::rgb(0xb46cff), Color::rgb(0xf5e8ff)},  // grape soda bottle
}};

// A drink drawn in a 96x128 box whose top-left is `o`.
void paintDrink(Painter& p, int kind, Vec2 o) {
    // There is no range check here: callers must pass a kind already wrapped to 0..5.
    const Look& l = kLooks[static_cast<size_t>(kind)];
    // Both gradient ends have y 0, so the shading runs straight across the drink, whatever o.y is.
    Fill body = Fill::linear({o.x + 16, 0}, pf::shade(l.body, 0.2f), {o.x + 80, 0}, pf::shade(l.body, -0.25f));
    switch (kind) {
        case 0:
        case 1: {  // a can
            Rect can{o.x + 20, o.y + 18, 56, 100};
            p.fillRoundedRect(can, 10, body);
            // The band spans the can's full width, 20 to 76, so the outline has to come after it
            // to stay unbroken at the sides.
            p.fillRect({o.x + 20, o.y + 50, 56, 30}, l.band);
            p.fillCircle({o.x + 48, o.y + 65}, 10, l.body);
            p.strokeRoundedRect(can, 10, 4, kInk);
            p.fillRoundedRect({o.x + 24, o.y + 10, 48, 12}, 5, Color::rgb(0xc9ced8));
            p.strokeRoundedRect({o.x + 24, o.y + 10, 48, 12}, 5, 3, kInk);
            break;
        }
        case 2:
        case 5: {  // a bottle
            // The outline mirrors around x 48. Its walls are vertical from y 52 to 118, which lets
            // the label below be a plain rectangle without sticking out.
            std::vector<Vec2> pts{{o.x + 40, o.y + 8},  {o.x + 56, o.y + 8},   {o.x + 58, o.y + 34},
                                  {o.x + 74, o.y + 52}, {o.x + 74, o.y + 118}, {o.x + 22, o.y + 118},
                                  {o.x + 22, o.y + 52}, {o.x + 38, o.y + 34}};
            p.fillPolygon(pts, body);
            p.fillRect({o.x + 22, o.y + 66, 52, 28}, l.band);
            p.strokePolygon(pts, 4, kInk);
            p.fillRoundedRect({o.x + 37, o.y + 2, 22, 12}, 3, Color::rgb(0xf2d04b));
            p.strokeRoundedRect({o.x + 37, o.y + 2, 22, 12}, 3, 3, kInk);
            p.fillCapsule({o.x + 30, o.y + 58}, {o.x + 30, o.y + 110}, 3, Color{1, 1, 1, 0.45f});
            break;
        }
        case 3: {  // a paper cup with a lid and steam
            std::vector<Vec2> cup{
                {o.x + 20, o.y + 40}, {o.x + 76, o.y + 40}, {o.x + 68, o.y + 118}, {o.x + 28, o.y + 118}};
            // The colours swap roles here: the cup takes the band colour, the sleeve and lid the
            // body colour.
            p.fillPolygon(cup, l.band);
            p.fillRect({o.x + 24, o.y + 64, 48, 26}, body);
            p.strokePolygon(cup, 4, kInk);
            p.fillRoundedRect({o.x + 14, o.y + 30, 68, 14}, 6, l.body);
            p.strokeRoundedRect({o.x + 14, o.y + 30, 68, 14}, 6, 3.5f, kInk);
            p.polyline(std::vector<Vec2>{{o.x + 40, o.y + 24}, {o.x + 46, o.y + 14}, {o.x + 40, o.y + 4}}, 4,
                       Color{1, 1, 1, 0.7f});
            p.polyline(std::vector<Vec2>{{o.x + 56, o.y + 24}, {o.x + 62, o.y + 14}, {o.x + 56, o.y + 4}}, 4,
                       Color{1, 1, 1, 0.7f});
            break;
        }
        // With a wrapped kind only 4 lands here. A kind added to the table without its own case
        // would also be drawn as a box.
        default: {  // a juice box with a straw
            Rect box{o.x + 22, o.y + 30, 52, 88};
            p.fillRoundedRect(box, 5, body);
            p.fillCircle({o.x + 48, o.y + 76}, 16, l.band);
            p.fillCircle({o.x + 48, o.y + 76}, 8, l.body);
            p.strokeRoundedRect(box, 5, 4, kInk);
            // Painted after the outline, so the straw crosses the box's top edge instead of being
            // cut by it.
            p.line({o.x + 58, o.y + 32}, {o.x + 66, o.y + 6}, 6, Color::rgb(0xf25a8a));
            break;
        }
    }
}

}  // namespace

pf::SpriteRef drink(int kind) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 5, and stays 5, while 7 gives 1, then 7, then 1.
    kind = ((kind % kDrinkKinds) + kDrinkKinds) % kDrinkKinds;
    // The lambda copies kind because it may run after this function has returned.
    return lazyPicture("drink_" + std::to_string(kind), "drink_" + std::to_string(kind), 96, 128, [kind](Painter& p) {
        paintDrink(p, kind, {0, 0});
    });
}

pf::SpriteRef drinkOrder(int kind) {
    kind = ((kind % kDrinkKinds) + kDrinkKinds) % kDrinkKinds;
    // The separate prefix keeps the slip from sharing a cache entry with the bare drink of the
    // same kind.
    return lazyPicture(
        "drink_order_" + std::to_string(kind), "drink_order_" + std::to_string(kind), 180, 150, [kind](Painter& p) {
            // An order slip with a torn edge and a glow behind the drink.
            p.fillRoundedRect({6, 6, 168, 138}, 14, Color::rgb(0xfdf6e3));
            p.strokeRoundedRect({6, 6, 168, 138}, 14, 4, kInk);
            // The gradient reaches zero alpha at radius 58, the circle's own radius, so the glow
            // has no hard rim.
            p.fillCircle(
                {90, 76}, 58,
                Fill::radial({90, 76}, 58, kLooks[static_cast<size_t>(kind)].body.withAlpha(0.35f), Color{1, 1, 1, 0}));
            // At 0.9 the drink is 86.4 wide and 115.2 high. Starting at x 46.8 centres it on 90,
            // and it ends at y 129.2, inside the slip.
            p.setTransform({90 - 48 * 0.9f, 14}, {0.9f, 0.9f});
            paintDrink(p, kind, {0, 0});
            p.resetTransform();
        });
}

pf::SpriteRef vendingCabinet() {
    // The border of 40 holds every rounded corner, the inner panel's ending at 18 + 12 = 30, so
    // stretching leaves the curves alone.
    return lazyPicture(
        "vending_cabinet", "vending_cabinet", 160, 160,
        [](Painter& p) {
            p.fillRoundedRect({2, 2, 156, 156}, 24, kInk);
            p.fillRoundedRect({6, 6, 148, 148}, 20,
                              Fill::linear({0, 0}, Color::rgb(0xd2404c), {160, 0}, Color::rgb(0x8e1f2c)));
            p.fillRoundedRect({12, 10, 136, 8}, 4, Color{1, 1, 1, 0.25f});
            p.fillRoundedRect({18, 18, 124, 124}, 12, Color::rgb(0x161a24));
            p.strokeRoundedRect({18, 18, 124, 124}, 12, 3, Color::rgb(0x5a1620));
        },
        40);
}

pf::SpriteRef vendingGlass() {
    return lazyPicture(
        "vending_glass", "vending_glass", 96, 96,
        [](Painter& p) {
            p.fillRoundedRect({2, 2, 92, 92}, 10, Color{0.7f, 0.9f, 1, 0.1f});
            std::vector<Vec2> streak{{14, 2}, {34, 2}, {8, 94}, {2, 94}, {2, 60}};
            p.fillPolygon(streak, Color{1, 1, 1, 0.12f});
            p.strokeRoundedRect({2, 2, 92, 92}, 10, 3, Color{0.8f, 0.95f, 1, 0.45f});
        },
        30);
}

pf::SpriteRef trayFlap() {
    // With a border of 24 the highlight, at y 8 to 14, lies in the top slice and keeps its
    // thickness when the flap grows taller.
    return lazyPicture(
        "vending_flap", "vending_flap", 96, 64,
        [](Painter& p) {
            p.fillRoundedRect({2, 2, 92, 60}, 10,
                              Fill::linear({0, 0}, Color::rgb(0x4a5264), {0, 64}, Color::rgb(0x2a303c)));
            p.strokeRoundedRect({2, 2, 92, 60}, 10, 3, kInk);
            p.fillRoundedRect({10, 8, 76, 6}, 3, Color{1, 1, 1, 0.18f});
        },
        24);
}

}  // namespace tasks::pictures
