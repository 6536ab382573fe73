// The card chore's console: the instruction line, the reader with its checkpoints, and the
// crew card waiting in its wallet.
#include <string>

#include "app/loaclization_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/card.h"
#include "tasks/card_art.h"
#include "tasks/card_reader_lights.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/swipe_card.h"
#include "tasks/swipe_point.h"
#include "tasks/swipe_shape_sync.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {

using pf::Color;
using pf::ui::Place;

// Console layout, from its top edge's centre (y down).
constexpr float kInfoY = 215;
constexpr float kSlotY = 400;  // the reader's slot line: the card's centre runs along it
constexpr float kWalletY = 790;
constexpr float kCardRestY = 735;
// Five checkpoints along the slot. Gaps between them are wider than the card's own shape,
// so the card is never in two at once; each is wide enough that a quick swipe still lands
// in it at some physics step.
constexpr int kCheckpoints = 5;
constexpr float kCheckpointStep = 80;
constexpr float kFirstCheckpointX = -140;  // room at the slot's left end to start a swipe
constexpr pf::Vec2 kCheckpointSize{50, 120};
constexpr float kCardShapeWidth = 0.1f;  // of the card's width: a strip at its centre
constexpr float kCardShapeHeight = 0.35f;

pf::UIImage* picture(pf::GameObject* parent, const std::string& name, const Place& place, pf::SpriteRef sprite) {
    auto* img = pf::ui::makeImage(parent, name, place, std::move(sprite));
    img->raycastTarget = false;
    return img;
}

}  // namespace

pf::GameObject* buildSwipeCard(pf::GameObject* canvas) {
    look::ChorePanel panel =
        look::makeChorePanel(canvas, "SwipeCardChore", text::kSwipeCardTitle, Color::rgb(0xb88bff));
    auto* chore = panel.root->addComponent<SwipeCard>();
    look::wireFrame(panel, chore);
    chore->audioSource = panel.sound;
    chore->TrueResult = sounds::choreDone();
    chore->FalseResult = sounds::wrongInput();
    pf::GameObject* console = panel.console;

    // The instruction and result line on its own screen.
    pf::GameObject* screen = look::makeScreen(console, "InfoScreen", Place::at({0.5f, 0}, {0, kInfoY}, {600, 92}));
    pf::Text* info =
        look::makeScreenText(screen, "textInfo", text::kSwipeInstruction.en, Place::fill(20, 10, 20, 10), 44);
    auto* lc = info->gameObject().addComponent<app::LoaclizationController>();
    lc->RU = text::kSwipeInstruction.ru;
    lc->EN = text::kSwipeInstruction.en;
    lc->SP = text::kSwipeInstruction.es;
    chore->textInfo = info;

    // Drawn back to front: the reader's rear wall, the wallet, the card in its pocket, the
    // layer a dragged card moves to, and the reader's front body, which hides the lower
    // half of a card in the slot.
    picture(console, "ReaderBack", Place::at({0.5f, 0}, {0, kSlotY - 20}, {art::kReaderW, 56}), art::readerBack());
    pf::GameObject* wallet =
        &picture(console, "Wallet", Place::at({0.5f, 0}, {0, kWalletY}, {art::kWalletW, art::kWalletH}),
                 art::walletBack())
             ->gameObject();
    // The wallet's children lay out in its rectangle: the card rests near its top edge.
    float restInWallet = kCardRestY - (kWalletY - art::kWalletH / 2);
    auto* cardImage = pf::ui::makeImage(
        wallet, "Card", Place::at({0.5f, 0}, {-20, restInWallet}, {art::kCardW, art::kCardH}), art::crewCard());
    picture(wallet, "WalletFront", Place::at({0.5f, 1}, {0, -65}, {art::kWalletW, 130}), art::walletFront());
    pf::GameObject* dragLayer = pf::ui::makeObject(console, "DragParent", Place::fill());
    pf::GameObject* front =
        &picture(console, "ReaderFront",
                 Place::at({0.5f, 0}, {0, kSlotY - 4 + art::kReaderH / 2}, {art::kReaderW, art::kReaderH}),
                 art::readerFront())
             ->gameObject();
    // The reader's feedback: progress bar and lamps on its face.
    auto* bar = pf::ui::makeImage(
        front, "ReaderProgress",
        Place{pf::ui::Place{{0, 0}, {0, 0}, {0, 0}, {art::kReaderBarX, art::kReaderBarY}, {0, art::kReaderBarH}}},
        nullptr, look::kLampGreen.withAlpha(0.85f));
    bar->raycastTarget = false;
    pf::UIImage* red = look::makeLamp(
        front, "ReaderLampRed", Place::at({0, 0}, {art::kReaderLampX, art::kReaderRedLampY}, {50, 50}), look::kLampRed);
    pf::UIImage* green =
        look::makeLamp(front, "ReaderLampGreen",
                       Place::at({0, 0}, {art::kReaderLampX, art::kReaderGreenLampY}, {50, 50}), look::kLampGreen);

    pf::GameObject* cardObject = &cardImage->gameObject();
    auto* card = cardObject->addComponent<Card>();
    card->DragParent = dragLayer;
    card->_canvas = canvas->getComponent<pf::Canvas>();
    card->textInfo = info;
    card->_swipeCard = chore;
    // A kinematic body: moved by the finger, felt by the checkpoints' trigger zones.
    cardObject->addComponent<pf::BoxCollider2D>();
    auto* body = cardObject->addComponent<pf::Rigidbody2D>();
    body->bodyType = pf::BodyType::Kinematic;
    body->gravityScale = 0;
    auto* sync = cardObject->addComponent<SwipeShapeSync>();
    sync->widthShare = kCardShapeWidth;
    sync->heightShare = kCardShapeHeight;

    auto* lights = front->addComponent<CardReaderLights>();
    lights->chore = chore;
    lights->bar = bar->gameObject().getComponent<pf::RectTransform>();
    lights->barWidth = art::kReaderBarW;
    lights->redLamp = &red->gameObject();
    lights->greenLamp = &green->gameObject();

    // The checkpoints: invisible zones along the slot, in swipe order (left to right).
    for (int i = 0; i < kCheckpoints; ++i) {
        float x = kFirstCheckpointX + i * kCheckpointStep;
        pf::GameObject* o = pf::ui::makeObject(console, "SwipePoints" + std::to_string(i),
                                               Place::at({0.5f, 0}, {x, kSlotY}, kCheckpointSize));
        auto* zone = o->addComponent<pf::BoxCollider2D>();
        zone->isTrigger = true;
        o->addComponent<SwipeShapeSync>();
        auto* point = o->addComponent<SwipePoint>();
        point->_swipeTask = chore;
        chore->_swipePoints.push_back(point);
    }
    // Wide: the wallet at the left, the instruction over the reader at the right; the
    // checkpoints move with the reader.
    if (wide::active())
        wide::arrange(console, [](const std::string& name, pf::Vec2 c) -> pf::Vec2 {
            if (name == "Wallet") return {300, 385};
            return {c.x + 590, c.y - 15};
        });
    return panel.root;
}

}  // namespace tasks
