/*
 * Builds the console panel the chores share and paints the pictures it is made of. makeChorePanel
 * comes first and hands back the panel's parts; wireFrame then ties the title and close button to
 * a controller, and a chore hangs its screens, keys and lamps on the console. Sprites go through
 * lazyPicture under fixed names, except the console's, which carries its accent. The console,
 * screen and key pictures are small and stretched by slicing, while key caps and lamps are painted
 * pale so that one picture serves different tints.
 */
#include "tasks/chore_look.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "app/art/art.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/paint.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/chore_frame.h"
#include "tasks/lazy_picture.h"
#include "tasks/paint_on_open.h"
#include "tasks/wide_console.h"

namespace tasks::look {

using pf::Color;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

using ColorKey = std::tuple<int, int, int, int>;
// Rounds each component to the nearest step of 1/255: 0.5 gives 127.5 + 0.5 = 128. Nothing is
// clamped, so components are expected to lie within 0 to 1.
ColorKey key(Color c) {
    auto q = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The highlight's centre is 1.5 px up and left of the rivet's, so the rivets look lit from the
// same upper side as the console's bevel.
void rivet(Painter& p, Vec2 c) {
    p.fillCircle(c, 6, Color::rgb(0x10131c));
    p.fillCircle({c.x - 0.5f, c.y - 0.5f}, 4.5f,
                 pf::Fill::radial({c.x - 1.5f, c.y - 1.5f}, 5, Color::rgb(0xc9d2e3), Color::rgb(0x5b6478)));
}

}  // namespace

// Accents that round to the same four bytes share one name and one picture. A red of 0.5 becomes
// 128, is written as 80 in the name and is painted as 128/255, so the name and the pixels cannot
// drift apart.
pf::SpriteRef consoleSprite(Color accent) {
    const ColorKey k = key(accent);
    // Painted from the quantized colour, so the disk cache's key names exactly what is painted.
    const auto [r, g, b, a] = k;
    // Overwrites the parameter on purpose: the painter below captures it by value and so gets the
    // rounded colour, not the caller's.
    accent = Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    // The prefix takes 14 characters, the four bytes 8 and the terminator 1, so 23 of the 48 are
    // used.
    char name[48];
    std::snprintf(name, sizeof name, "chore_console_%02x%02x%02x%02x", r, g, b, a);
    constexpr int kSize = 160;
    return lazyPicture(
        "chore_console", name, kSize, kSize,
        [accent](Painter& p) {
            Rect outer{2, 2, kSize - 4.f, kSize - 4.f};
            // Dark outer rim, then brushed metal with a top-lit gradient.
            p.fillRoundedRect(outer, 30, Color::rgb(0x0c0f17));
            Rect body{6, 6, kSize - 12.f, kSize - 12.f};
            p.fillRoundedRect(body, 26,
                              pf::Fill::linear({0, 6}, Color::rgb(0x4a5468), {0, kSize - 6.f}, Color::rgb(0x262c3a)));
            p.strokeRoundedRect(body, 26, 3, pf::mix(accent, Color::white(), 0.25f));
            // A bevel: light on top, shadow at the bottom.
            p.fillRoundedRect({12, 10, kSize - 24.f, 6}, 3, Color{1, 1, 1, 0.12f});
            p.fillRoundedRect({12, kSize - 18.f, kSize - 24.f, 6}, 3, Color{0, 0, 0, 0.25f});
            // The inner face, slightly sunk.
            Rect face{22, 22, kSize - 44.f, kSize - 44.f};
            // The face's rounded corner ends at 22 + 14 = 36 and the rivets reach 16 + 6 = 22,
            // both inside the 48 px border passed last. Details moved beyond that border would be
            // stretched with the card.
            p.fillRoundedRect(face, 14,
                              pf::Fill::linear({0, 22}, Color::rgb(0x323a4c), {0, kSize - 22.f}, Color::rgb(0x2a3141)));
            p.strokeRoundedRect(face, 14, 2, Color{0, 0, 0, 0.35f});
            for (Vec2 c :
                 {Vec2{16, 16}, Vec2{kSize - 16.f, 16}, Vec2{16, kSize - 16.f}, Vec2{kSize - 16.f, kSize - 16.f}})
                rivet(p, c);
        },
        48);
}

pf::SpriteRef screenSprite() {
    constexpr int kSize = 96;
    return lazyPicture(
        "chore_screen", "chore_screen", kSize, kSize,
        [](Painter& p) {
            // The picture is 96 px, the dark rim starts at 2 and the glass at 6, which leaves a 4
            // px frame around the glass. The outer curve ends at 2 + 16 = 18, within the 28 px
            // border passed last.
            Rect r{2, 2, kSize - 4.f, kSize - 4.f};
            p.fillRoundedRect(r, 16, Color::rgb(0x0a0d12));
            Rect glass{6, 6, kSize - 12.f, kSize - 12.f};
            p.fillRoundedRect(
                glass, 12,
                pf::Fill::radial({kSize / 2.f, kSize / 2.f}, kSize * 0.7f, Color::rgb(0x17302a), Color::rgb(0x0b1614)));
            // Scanlines every third row, faint.
            for (int y = 10; y < kSize - 10; y += 3) p.fillRect({10, float(y), kSize - 20.f, 1}, Color{0, 0, 0, 0.18f});
            p.fillRoundedRect({10, 9, kSize - 20.f, 10}, 5, Color{1, 1, 1, 0.05f});
            p.strokeRoundedRect(glass, 12, 2, Color::rgb(0x3c4a5c));
        },
        28);
}

pf::SpriteRef keySprite() {
    constexpr int kSize = 96;
    return lazyPicture(
        "chore_key", "chore_key", kSize, kSize,
        [](Painter& p) {
            // The key's skirt (its shadow side), then the cap lifted above it.
            p.fillRoundedRect({4, 8, kSize - 8.f, kSize - 10.f}, 16, Color::rgb(0x7d8494));
            // The cap spans y 4 to 84 and the skirt below it reaches 94, so 10 px of skirt show
            // under the cap and make the key look raised.
            p.fillRoundedRect({4, 4, kSize - 8.f, kSize - 16.f}, 16,
                              pf::Fill::linear({0, 4}, Color::white(), {0, kSize - 12.f}, Color::rgb(0xdfe3ea)));
            p.strokeRoundedRect({4, 4, kSize - 8.f, kSize - 10.f}, 16, 2.5f, Color::rgb(0x3a4050));
            p.fillRoundedRect({12, 9, kSize - 24.f, 8}, 4, Color{1, 1, 1, 0.55f});
        },
        30);
}

pf::SpriteRef lampSprite() {
    constexpr int kSize = 64;
    return lazyPicture("chore_lamp", "chore_lamp", kSize, kSize, [](Painter& p) {
        Vec2 c{kSize / 2.f, kSize / 2.f};
        // The halo fades to nothing at radius 30, beyond the socket's rim at 24, so a lit lamp
        // glows past its socket.
        p.fillCircle(c, 30, pf::Fill::radial(c, 30, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0}));
        p.fillCircle(c, 19, pf::Fill::radial({c.x - 5, c.y - 5}, 22, Color::white(), Color{0.82f, 0.82f, 0.82f, 1}));
        p.fillCircle({c.x - 6, c.y - 6}, 5, Color{1, 1, 1, 0.9f});
    });
}

pf::SpriteRef socketSprite() {
    constexpr int kSize = 64;
    return lazyPicture("chore_socket", "chore_socket", kSize, kSize, [](Painter& p) {
        Vec2 c{kSize / 2.f, kSize / 2.f};
        p.fillCircle(c, 24, Color::rgb(0x0d1017));
        // The bowl has the same radius, 19, as the lamp's bulb, and both pictures are 64 px, so
        // the lit glass covers the bowl exactly when it is laid over the socket.
        p.fillCircle(c, 19, pf::Fill::radial({c.x - 4, c.y - 4}, 22, Color::rgb(0x3a4152), Color::rgb(0x1a1e28)));
        p.strokeCircle(c, 24, 2.5f, Color::rgb(0x6f7a90));
    });
}

// Creates the parts from back to front: backdrop, console, title plate, close button. The wide
// layout shifts the card by half the banner strip, because giving up a strip of 120 units moves
// the middle of the remaining space by 60.
ChorePanel makeChorePanel(pf::GameObject* canvas, const std::string& objectName, const app::Localized& title,
                          Color accent) {
    ChorePanel out;
    // The backdrop dims the hub and catches every tap that misses the console.
    auto* backdrop =
        pf::ui::makeImage(canvas, objectName, pf::ui::Place::fill(), nullptr, Color(0.01f, 0.02f, 0.06f, 0.78f));
    out.root = &backdrop->gameObject();
    out.sound = out.root->addComponent<pf::AudioSource>();
    out.sound->playOnAwake = false;

    // On a wide screen the card is the wide one, centred over the banner's strip; the chore
    // moves its content onto it (wide::arrange) once it is built.
    const pf::ui::Place consolePlace =
        wide::active() ? pf::ui::Place::centre({0, -wide::bannerStrip(canvas) / 2}, wide::kConsoleSize)
                       : pf::ui::Place::centre({0, 10}, kConsoleSize);
    auto* console = pf::ui::makeImage(out.root, "Console", consolePlace, nullptr);
    // The 160 px picture covers a card of 680 by 1040 in the normal layout; slicing keeps the
    // corners and rivets at their own size.
    console->sliced = true;
    out.console = &console->gameObject();
    // Added first, so its console is painted before any of the chore's own pictures.
    onOpen(out, [console, accent] { console->sprite = consoleSprite(accent); });

    // Title plate: a screen strip with the title on it, the close button at its right.
    auto* plate = pf::ui::makeImage(out.console, "TitlePlate", pf::ui::Place::at({0.5f, 0}, {-46, 70}, {520, 88}),
                                    screenSprite());
    plate->sliced = true;
    // The plate and its stripe are decoration and must not take part in tap handling.
    plate->raycastTarget = false;
    auto* stripe = pf::ui::makeImage(&plate->gameObject(), "TitleStripe",
                                     pf::ui::Place::at({0.5f, 1}, {0, -10}, {470, 5}), nullptr, accent.withAlpha(0.8f));
    stripe->raycastTarget = false;
    out.title = app::makeModeLabel(&plate->gameObject(), "NameGame", title, pf::ui::Place::fill(18, 8, 18, 14), 40,
                                   Color::rgb(0xeef3ff), true);
    // The title stays on one line; this same label later receives the completion text, through the
    // frame's NameGame.
    out.title->style.wrap = false;
    out.title->style.outlineColor = Color(0, 0, 0, 0.5f);
    out.title->style.outlineWidth = 2;

    out.close =
        app::makeIconButton(out.console, "CloseGame", "close", nullptr, pf::ui::Place::at({1, 0}, {-70, 70}, {92, 88}),
                            Color::rgb(0xff6b6b), Color::rgb(0xc8323f));
    // The panel is handed back inactive, so the controller and content a chore adds afterwards
    // stay hidden until the hub activates the root.
    out.root->setActive(false);
    return out;
}

// Keeps one PaintOnOpen per panel, made on the first call, and appends to its list. The order of
// calls is therefore the order of the steps, and makeChorePanel has already put the console's step
// first.
void onOpen(const ChorePanel& panel, std::function<void()> paint) {
    auto* p = panel.root->getComponent<PaintOnOpen>();
    if (!p) p = panel.root->addComponent<PaintOnOpen>();
    p->steps.push_back(std::move(paint));
}

// Call it once per panel, since each call adds another listener to the close button. The listener
// holds a plain pointer, so the frame must live as long as the button; putting it on the panel's
// root ties the two together.
void wireFrame(const ChorePanel& panel, ChoreFrame* frame) {
    frame->NameGame = panel.title;
    panel.close->addListener([frame] { frame->CloseGame(); });
}

pf::GameObject* makeScreen(pf::GameObject* parent, const std::string& name, const app::Place& place) {
    auto* img = pf::ui::makeImage(parent, name, place, screenSprite());
    img->sliced = true;
    img->raycastTarget = false;
    return &img->gameObject();
}

pf::Text* makeScreenText(pf::GameObject* parent, const std::string& name, const std::string& text,
                         const app::Place& place, float size, Color color) {
    auto* t = pf::ui::makeText(parent, name, text, size, place, color, pf::HAlign::Center, true);
    t->style.wrap = false;
    t->style.bestFit = true;
    // Keeps the lower limit from exceeding the requested size: 48 may shrink to 14, while a
    // requested 10 stays at 10.
    t->style.minSize = std::min(size, 14.f);
    // A wide outline in the text's own colour at a quarter opacity gives the glow.
    t->style.outlineColor = color.withAlpha(0.25f);
    t->style.outlineWidth = 3;
    return t;
}

// The image stays a raycast target, unlike the screens and lamps, because the key has to receive
// presses. An empty `onClick` adds no listener, and the returned button lets the caller add one
// later.
pf::Button* makeKey(pf::GameObject* parent, const std::string& name, const std::string& label,
                    std::function<void()> onClick, const app::Place& place, Color face, float textSize, Color ink) {
    auto* img = pf::ui::makeImage(parent, name, place, keySprite(), face);
    img->sliced = true;
    pf::GameObject* o = &img->gameObject();
    auto* b = o->addComponent<pf::Button>();
    if (onClick) b->addListener(std::move(onClick));
    if (!label.empty()) {
        // A placement without a positive height counts as 80 units, which gives text of 80 * 0.46
        // = 36.8. A height of 88 gives about 40.5, and 100 would give 46 but is capped at 44.
        float h = place.size.y > 0 ? place.size.y : 80;
        if (textSize <= 0) textSize = std::min(44.f, h * 0.46f);
        auto* t = pf::ui::makeText(o, name + "Text", label, textSize, pf::ui::Place::fill(6, 2, 6, 10), ink,
                                   pf::HAlign::Center, true);
        t->style.wrap = false;
        t->style.bestFit = true;
        t->style.minSize = 12;
    }
    return b;
}

// The socket is always drawn and only the glass on top is switched. Callers must toggle the
// returned image's own object; hiding its parent would remove the socket too.
pf::UIImage* makeLamp(pf::GameObject* parent, const std::string& name, const app::Place& place, Color lit) {
    auto* socket = pf::ui::makeImage(parent, name + "Socket", place, socketSprite());
    socket->raycastTarget = false;
    socket->preserveAspect = true;
    auto* glass = pf::ui::makeImage(&socket->gameObject(), name, pf::ui::Place::fill(), lampSprite(), lit, true);
    glass->raycastTarget = false;
    glass->gameObject().setActive(false);
    return glass;
}

}  // namespace tasks::look
