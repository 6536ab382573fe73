/*
 * Paints the pictures of the swipe-card panel: the card, the reader's rear wall and front body,
 * and the wallet's back and front pocket. Each function passes lazyPicture a name, a pixel size
 * and a callback, and the callback draws into the Painter it is handed. Coordinates start at the
 * picture's top-left corner with y growing downwards. Calls run from back to front, so a later
 * shape covers an earlier one and their order matters.
 */
#include "tasks/card_art.h"

#include <vector>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "platform/render/paint.h"
#include "tasks/lazy_picture.h"
#include "tasks/panel_screws.h"

namespace tasks::art {

using ::art::detail::kInk;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

SpriteRef crewCard() {
    return lazyPicture("swipe_card", "swipe_card", static_cast<int>(kCardW), static_cast<int>(kCardH), [](Painter& p) {
        Rect r{3, 3, kCardW - 6, kCardH - 6};
        p.fillRoundedRect(r, 16, Fill::linear({0, 0}, Color::rgb(0xf4f7ff), {0, kCardH}, Color::rgb(0xc9d3ea)));
        // A coloured band, the crew member's portrait, a chip and name lines.
        p.fillRoundedRect({3, 3, kCardW - 6, 38}, 16, Color::rgb(0x2a9d8f));
        // Squares off the band's lower corners: both shapes end at y = 41, and this one starts at
        // 26, about where the 16 unit rounding begins.
        p.fillRect({3, 26, kCardW - 6, 15}, Color::rgb(0x2a9d8f));
        p.fillRoundedRect({16, 12, 70, 8}, 4, Color{1, 1, 1, 0.7f});
        p.fillRoundedRect({18, 52, 84, 92}, 10, Color::rgb(0xdfe6f5));
        const Image& crew = ::art::crewPicture(Color::rgb(0xe63946));
        // The height follows from the width of 76 and the portrait's own proportions; the float
        // cast keeps the division from being a whole-number one.
        p.drawImage(crew, {22, 56, 76, 76 * float(::art::kCrewH) / ::art::kCrewW});
        p.strokeRoundedRect({18, 52, 84, 92}, 10, 3, Color::rgb(0x8d99ae));
        p.fillRoundedRect({118, 58, 46, 34}, 7,
                          Fill::linear({118, 58}, Color::rgb(0xffe08a), {164, 92}, Color::rgb(0xd4a017)));
        // The two lines cross at the chip's centre: 118 + 46 / 2 = 141 and 58 + 34 / 2 = 75.
        p.line({118, 75}, {164, 75}, 2, Color::rgb(0xa8790e));
        p.line({141, 58}, {141, 92}, 2, Color::rgb(0xa8790e));
        for (int i = 0; i < 3; ++i)
            p.fillRoundedRect({118, 104.f + i * 14, i == 2 ? 70.f : 112.f, 7}, 3.5f, Color::rgb(0x8d99ae));
        p.strokeRoundedRect(r, 16, 4, kInk);
    });
}

SpriteRef readerBack() {
    // The wall is 60 tall from y = 4 in a picture of 56, so its lower rounded corners fall outside
    // and the sides run straight down to the bottom edge.
    return lazyPicture("reader_back", "reader_back", static_cast<int>(kReaderW), 56, [](Painter& p) {
        p.fillRoundedRect({24, 4, kReaderW - 48, 60}, 14,
                          Fill::linear({0, 0}, Color::rgb(0x5b6478), {0, 56}, Color::rgb(0x2b3040)));
        p.strokeRoundedRect({24, 4, kReaderW - 48, 60}, 14, 4, kInk);
        // The dark inside of the slot.
        p.fillRect({40, 40, kReaderW - 80, 16}, Color::rgb(0x10131c));
    });
}

SpriteRef readerFront() {
    return lazyPicture(
        "reader_front", "reader_front", static_cast<int>(kReaderW), static_cast<int>(kReaderH), [](Painter& p) {
            Rect body{4, 4, kReaderW - 8, kReaderH - 8};
            p.fillRoundedRect(body, 22,
                              Fill::linear({0, 0}, Color::rgb(0x8e97ab), {0, kReaderH}, Color::rgb(0x4b5366)));
            p.fillRoundedRect({14, 10, kReaderW - 28, 30}, 14, Color{1, 1, 1, 0.16f});
            p.strokeRoundedRect(body, 22, 5, kInk);
            // The lip of the slot along the top edge.
            p.fillRect({36, 4, kReaderW - 72, 8}, Color::rgb(0x1a1e2a));
            // Direction arrows across the face, and the two status lamps.
            for (int i = 0; i < 4; ++i) {
                float x = 110 + i * 92.f, y = 104;
                std::vector<Vec2> chevron{{x, y - 22},      {x + 26, y}, {x, y + 22},
                                          {x - 12, y + 22}, {x + 14, y}, {x - 12, y - 22}};
                // Arrows start at x = 110, 202, 294 and 386 and point right; their opacity climbs
                // 0.35, 0.5, 0.65, 0.8 the same way.
                p.fillPolygon(chevron, Color{0.55f, 1, 0.75f, 0.35f + 0.15f * i});
            }
            // The track of the progress bar (its fill and the lamps are the chore's).
            p.fillRoundedRect({kReaderBarX - 4, kReaderBarY - 4, kReaderBarW + 8, 22}, 11, Color::rgb(0x2b3040));
            screws(p, body, 20);
        });
}

SpriteRef walletBack() {
    return lazyPicture(
        "wallet_back", "wallet_back", static_cast<int>(kWalletW), static_cast<int>(kWalletH), [](Painter& p) {
            p.fillRoundedRect({4, 4, kWalletW - 8, kWalletH - 8}, 26,
                              Fill::linear({0, 0}, Color::rgb(0x7a4a2a), {0, kWalletH}, Color::rgb(0x4e2d18)));
            p.strokeRoundedRect({4, 4, kWalletW - 8, kWalletH - 8}, 26, 5, kInk);
        });
}

SpriteRef walletFront() {
    // The height of 130 is a literal, and the pocket's 122 is that less a margin of 4 at top and
    // bottom, so change them together.
    return lazyPicture("wallet_front", "wallet_front", static_cast<int>(kWalletW), 130, [](Painter& p) {
        p.fillRoundedRect({4, 4, kWalletW - 8, 122}, 22,
                          Fill::linear({0, 0}, Color::rgb(0xa4683d), {0, 130}, Color::rgb(0x6d3f22)));
        // Stitches along the pocket's edge.
        for (float x = 24; x < kWalletW - 24; x += 22) p.line({x, 16}, {x + 10, 16}, 3, Color::rgb(0xf1c27d, 0.8f));
        p.strokeRoundedRect({4, 4, kWalletW - 8, 122}, 22, 5, kInk);
    });
}

}  // namespace tasks::art
