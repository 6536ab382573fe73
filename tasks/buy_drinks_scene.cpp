#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/buy_drinks.h"
#include "tasks/canvas_body.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/drink_code.h"
#include "tasks/drinks_art.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {

using pf::Color;
using pf::Vec2;
using pf::ui::Place;

// Console coordinates: centres from the console's top-left corner.
Place at(Vec2 centre, Vec2 size) { return Place::at({0, 0}, centre, size); }

// The machine: three columns (A, B, C) by four shelves (1 to 4).
constexpr int kColumns = 3;
constexpr int kShelves = 4;
constexpr Vec2 kMachineCentre{228, 578};
constexpr Vec2 kMachineSize{404, 880};
constexpr Vec2 kCell{118, 162};
constexpr Vec2 kDrinkSize{84, 112};
constexpr float kFirstCellY = 122;  // in the machine, centre of shelf 1
constexpr float kTrayY = 790;       // in the machine, centre of the tray opening
// Drinks collide with the tray but not with one another.
constexpr int kDrinkLayer = 20;
constexpr Vec2 kWorldOrigin{300, 0};
// The machine's scale on a wide card: its height fits the card's content.
constexpr float kWideMachine = 0.575f;

const std::array<const char*, 9> kKeys{"A", "B", "C", "1", "2", "3", "4", "Clear", "Enter"};

}  // namespace

pf::GameObject* buildBuyDrinks(pf::GameObject* canvas) {
    look::ChorePanel panel = look::makeChorePanel(canvas, "BuyDrinksChore", text::kDrinksTitle, Color::rgb(0xff6f9f));
    auto* chore = panel.root->addComponent<BuyDrinks>();
    look::wireFrame(panel, chore);
    chore->audioSource = panel.sound;
    chore->SuccessResult = sounds::choreDone();
    chore->ErrorResult = sounds::wrongInput();
    chore->ClickSound = sounds::keyPress();
    look::onOpen(panel, [chore] {
        for (int i = 0; i < pictures::kDrinkKinds; ++i) {
            chore->itemsSprite.push_back(pictures::drink(i));
            chore->tasksSprite.push_back(pictures::drinkOrder(i));
        }
    });
    pf::Physics2D::ignoreLayerCollision(kDrinkLayer, kDrinkLayer);

    // The machine cabinet, its shelves with the codes printed on them, then the drinks.
    auto* cabinet = pf::ui::makeImage(panel.console, "Machine", at(kMachineCentre, kMachineSize), nullptr);
    cabinet->sliced = true;
    cabinet->raycastTarget = false;
    pf::GameObject* machine = &cabinet->gameObject();
    float left = (kMachineSize.x - kCell.x * kColumns) / 2;
    for (int s = 0; s < kShelves; ++s) {
        float y = kFirstCellY + kCell.y * static_cast<float>(s);
        auto* shelf = pf::ui::makeImage(machine, "Shelf" + std::to_string(s + 1),
                                        Place::at({0.5f, 0}, {0, y + 66}, {360, 12}), nullptr, Color::rgb(0x8d96a8));
        shelf->raycastTarget = false;
        for (int c = 0; c < kColumns; ++c) {
            std::string code = std::string(1, static_cast<char>('A' + c)) + std::to_string(s + 1);
            float x = left + kCell.x * (static_cast<float>(c) + 0.5f);
            // The code the player reads and types: a tag on the shelf edge, under its drink.
            auto* tag = pf::ui::makeImage(machine, "Label" + code, Place::at({0, 0}, {x, y + 68}, {66, 34}), nullptr,
                                          Color::rgb(0x10131a));
            tag->raycastTarget = false;
            look::makeScreenText(&tag->gameObject(), "Code" + code, code, Place::fill(2, 1, 2, 1), 28,
                                 look::kScreenAmber);
        }
    }
    pf::GameObject* items = pf::ui::makeObject(machine, "Items", Place::fill());
    for (int s = 0; s < kShelves; ++s)
        for (int c = 0; c < kColumns; ++c) {
            std::string code = std::string(1, static_cast<char>('A' + c)) + std::to_string(s + 1);
            float x = left + kCell.x * (static_cast<float>(c) + 0.5f);
            float y = kFirstCellY + kCell.y * static_cast<float>(s) - 4;
            auto* slot = pf::ui::makeImage(items, "Slot" + code, Place::at({0, 0}, {x, y}, kDrinkSize), nullptr,
                                           Color::white(), true);
            slot->raycastTarget = false;
            pf::GameObject* o = &slot->gameObject();
            o->layer = kDrinkLayer;
            o->addComponent<DrinkCode>()->Code = code;
            auto* rb = o->addComponent<pf::Rigidbody2D>();
            rb->gravityScale = 0;  // held on its shelf until it is bought
            o->addComponent<pf::BoxCollider2D>()->size = {kDrinkSize.x / CanvasBody::kCanvasPerWorld,
                                                          kDrinkSize.y / CanvasBody::kCanvasPerWorld};
            o->addComponent<CanvasBody>()->worldOrigin = kWorldOrigin;
            chore->closeItmes.emplace_back(slot);
        }
    // Drawn after the drinks: the glass, the tray's back and its flap. A bought drink is
    // moved between the last two, so it falls in front of the glass and into the tray.
    auto* glass = pf::ui::makeImage(items, "ShelfGlass", Place::fill(14, 14, 14, 184), nullptr);
    glass->sliced = true;
    glass->raycastTarget = false;
    auto* trayBack =
        pf::ui::makeImage(items, "TrayBack", Place::at({0.5f, 0}, {0, kTrayY}, {330, 120}), look::screenSprite());
    trayBack->sliced = true;
    trayBack->raycastTarget = false;
    auto* flap = pf::ui::makeImage(items, "TrayFlap", Place::at({0.5f, 0}, {0, kTrayY + 30}, {340, 64}), nullptr);
    flap->sliced = true;
    flap->raycastTarget = false;
    look::onOpen(panel, [cabinet, glass, flap] {
        cabinet->sprite = pictures::vendingCabinet();
        glass->sprite = pictures::vendingGlass();
        flap->sprite = pictures::trayFlap();
    });
    // The tray's floor stops the drink.
    pf::GameObject* floor = pf::ui::makeObject(machine, "TrayFloor", Place::at({0.5f, 0}, {0, kTrayY + 60}, {330, 20}));
    floor->addComponent<pf::BoxCollider2D>()->size = {3.3f, 0.2f};
    floor->addComponent<CanvasBody>()->worldOrigin = kWorldOrigin;

    // The order: which drink to get.
    pf::GameObject* orderScreen = look::makeScreen(panel.console, "OrderScreen", at({550, 246}, {212, 232}));
    app::makeModeLabel(orderScreen, "OrderText", text::kDrinksOrder, Place::top({0, 26}, {190, 34}), 24,
                       look::kScreenGreen, true);
    auto* task =
        pf::ui::makeImage(orderScreen, "Task", Place::centre({0, 18}, {180, 150}), nullptr, Color::white(), true);
    task->raycastTarget = false;
    chore->Task = task;

    // The code display and the keypad.
    pf::GameObject* display = look::makeScreen(panel.console, "CodeScreen", at({550, 416}, {212, 92}));
    chore->currCodeText = look::makeScreenText(display, "currCodeText", "", Place::fill(14, 8, 14, 8), 48);
    // Typing has no limit: a long entry breaks into lines and shrinks rather than running
    // off the screen across the machine.
    chore->currCodeText->style.wrap = true;
    // Fingertip keys in two columns beside the machine: letters, digits, then the wide
    // enter key; the clear key under the letters.
    const Vec2 key{100, 88};
    const float keyTop = 520, keyStep = 94;
    for (size_t i = 0; i < kKeys.size(); ++i) {
        std::string element = kKeys[i];
        Vec2 centre;
        Vec2 size = key;
        std::string label = element;
        Color face = look::kKeyFace;
        float textSize = 0;
        if (i < 3) {
            centre = {498, keyTop + keyStep * static_cast<float>(i)};
        } else if (i < 7) {
            centre = {606, keyTop + keyStep * static_cast<float>(i - 3)};
        } else if (element == "Clear") {
            centre = {498, keyTop + keyStep * 3};
            label = "⌫";
            face = Color::rgb(0xffb0a8);
            textSize = 46;
        } else {
            centre = {552, keyTop + keyStep * 4};
            size = {208, 88};
            label = "✓";
            face = Color::rgb(0x9df0a8);
            textSize = 60;
        }
        look::makeKey(
            panel.console, "Key" + element, label, [chore, element] { chore->ClickButton(element); }, at(centre, size),
            face, textSize);
    }
    app::makeModeLabel(panel.console, "DrinksHint", text::kDrinksHint, at({552, 988}, {212, 72}), 26,
                       Color::rgb(0xb9c6ff));
    // Wide: the machine (scaled to the card's height, its drinks and tray with it) at the
    // left, the order and the code in the middle, the keypad in rows at the right.
    if (wide::active()) {
        wide::scaleTree(machine, kWideMachine);
        wide::arrange(panel.console, [](const std::string& name, Vec2 c) -> Vec2 {
            if (name == "Machine") return {170, 385};
            if (name == "OrderScreen") return {470, 250};
            if (name == "CodeScreen") return {470, 430};
            if (name == "DrinksHint") return {470, 545};
            const std::array<std::pair<const char*, Vec2>, 9> keys{{{"KeyA", {775, 230}},
                                                                    {"KeyB", {885, 230}},
                                                                    {"KeyC", {995, 230}},
                                                                    {"Key1", {775, 340}},
                                                                    {"Key2", {885, 340}},
                                                                    {"Key3", {995, 340}},
                                                                    {"Key4", {1105, 340}},
                                                                    {"KeyClear", {775, 450}},
                                                                    {"KeyEnter", {940, 450}}}};
            for (const auto& [key, at] : keys)
                if (name == key) return at;
            return c;
        });
    }
    return panel.root;
}

}  // namespace tasks
