/*
 * Paints the numbered keycaps and the board behind them, both sized from the header's constants so
 * that the pipework follows the key layout. Each function returns a sprite from lazyPicture, and
 * its lambda does the painting. The board is built from back to front: plate, pipes, gauges,
 * stripes, then outline and screws.
 */
#include "tasks/manifolds_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/art/art_common.h"
#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"
#include "tasks/panel_screws.h"

namespace tasks::art {

using ::art::detail::kInk;
using ::art::detail::textMask;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

// Renders the text as a mask and offsets it by half the mask's size to centre it. An empty mask
// draws nothing.
void centredText(Painter& p, const std::string& s, int size, Vec2 centre, const Fill& f) {
    Image m = textMask(s, size);
    if (m.empty()) return;
    p.fillMask(m, {centre.x - m.width / 2.f, centre.y - m.height / 2.f}, f);
}

}  // namespace

SpriteRef manifoldKey(int index) {
    // An index out of range falls back to the first key. This comes before the name is built, so
    // it also shares that key's cache entry.
    if (index < 0 || index >= 10) index = 0;
    const std::string name = "manifold_" + std::to_string(index + 1);
    return lazyPicture(name, name, static_cast<int>(kKeySize), static_cast<int>(kKeySize), [index](Painter& p) {
        float k = kKeySize;
        // The grey slab reaches y 110 and the face above it only 100, which leaves a darker lip at
        // the bottom.
        p.fillRoundedRect({4, 10, k - 8, k - 12}, 20, Color::rgb(0x6b7280));
        p.fillRoundedRect({4, 4, k - 8, k - 16}, 20,
                          Fill::linear({0, 4}, Color::rgb(0xffffff), {0, k - 12}, Color::rgb(0xd5dae3)));
        p.fillRoundedRect({16, 10, k - 32, 20}, 10, Color{1, 1, 1, 0.5f});
        p.strokeRoundedRect({4, 4, k - 8, k - 8}, 20, 4, kInk);
        // Raised by 4 to y 52, the middle of the face (4 to 100) rather than of the whole picture.
        centredText(p, std::to_string(index + 1), 54, {k / 2, k / 2 - 4}, kInk);
    });
}

SpriteRef manifoldBoard() {
    return lazyPicture(
        "manifold_board", "manifold_board", static_cast<int>(kManifoldW), static_cast<int>(kManifoldH), [](Painter& p) {
            Rect plate{4, 4, kManifoldW - 8, kManifoldH - 8};
            p.fillRoundedRect(plate, 24,
                              Fill::linear({0, 0}, Color::rgb(0x3a4257), {0, kManifoldH}, Color::rgb(0x232838)));
            // Everything else stays on the plate.
            p.setBlend(pf::Blend::Atop);
            // Pipes behind the two rows of keys, a joint in every gap between keys.
            for (float y : {kManifoldH / 2 - kManifoldRowGap / 2, kManifoldH / 2 + kManifoldRowGap / 2}) {
                p.fillRect({0, y - 16, kManifoldW, 32},
                           Fill::linear({0, y - 16}, Color::rgb(0xc08a3e), {0, y + 16}, Color::rgb(0x7a5220)));
                for (int i = 0; i < 6; ++i) {
                    // Half steps put the joints midway between keys: i = 1 gives 320 - 183 = 137,
                    // halfway between key centres at 76 and 198.
                    float x = kManifoldW / 2 + (i - 2.5f) * kManifoldKeyStep;
                    p.fillRoundedRect({x - 9, y - 24, 18, 48}, 4,
                                      Fill::linear({x - 9, 0}, Color::rgb(0xd9a45a), {x + 9, 0}, Color::rgb(0x8a5d24)));
                }
            }
            // Pressure gauges between the rows.
            for (int i = 0; i < 3; ++i) {
                Vec2 c{kManifoldW / 2 + (i - 1) * 200.f, kManifoldH / 2};
                p.fillCircle(c, 30, Color::rgb(0x1a1e2a));
                p.fillCircle(c, 25, Fill::radial({c.x - 6, c.y - 6}, 30, Color::rgb(0xf4f7ff), Color::rgb(0xc9d3ea)));
                for (int k = 0; k < 7; ++k) {
                    // Ticks run clockwise from 150 to 390 degrees, lower left over the top to
                    // lower right. The last two, 350 and 390, are red; the needles at 200, 255 and
                    // 310 stay below them.
                    float a = (150 + k * 40) * pf::kDeg2Rad;
                    p.line({c.x + std::cos(a) * 17, c.y + std::sin(a) * 17},
                           {c.x + std::cos(a) * 22, c.y + std::sin(a) * 22}, 2,
                           k > 4 ? Color::rgb(0xe63946) : Color::rgb(0x2b3040));
                }
                float needle = (200 + i * 55) * pf::kDeg2Rad;
                p.line(c, {c.x + std::cos(needle) * 19, c.y + std::sin(needle) * 19}, 3, Color::rgb(0xe63946));
                p.fillCircle(c, 4, Color::rgb(0x2b3040));
            }
            // Warning stripes along the bottom edge.
            for (float x = -20; x < kManifoldW; x += 40) {
                // The first and last stripes overhang the board's sides, and the Atop blend trims
                // them to the plate.
                std::vector<Vec2> stripe{{x, kManifoldH - 12},
                                         {x + 20, kManifoldH - 34},
                                         {x + 40, kManifoldH - 34},
                                         {x + 20, kManifoldH - 12}};
                p.fillPolygon(stripe, Color::rgb(0xf2c94c, 0.8f));
            }
            // Atop would cut away whatever part of the outline falls outside the plate.
            p.setBlend(pf::Blend::Normal);
            p.strokeRoundedRect(plate, 24, 5, kInk);
            screws(p, plate, 18);
        });
}

}  // namespace tasks::art
