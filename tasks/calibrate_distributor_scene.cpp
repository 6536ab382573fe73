#include <array>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/calibrate_disributor_logic.h"
#include "tasks/canvas_body.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_look.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/dial_look.h"
#include "tasks/distributor_art.h"
#include "tasks/rotate_circle.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {

using pf::Color;
using pf::Vec2;
using pf::ui::Place;

Place at(Vec2 centre, Vec2 size) { return Place::at({0, 0}, centre, size); }

constexpr Vec2 kWorldOrigin{100, 0};
constexpr float kFirstRowY = 262;
constexpr float kRowStep = 262;
constexpr float kDialX = 168;
constexpr float kDialSize = 200;
constexpr float kMarkerRadius = 94;  // canvas units from the dial's centre
constexpr float kMarkerShape = 14;   // radius of the marker's contact circle
constexpr Vec2 kZoneSize{34, 70};    // the target zone, at the dial's right
constexpr float kWireLeft = 292, kWireRight = 470;
constexpr float kButtonX = 568;

// Authored starting angles (degrees): no dial starts with its marker in its zone.
constexpr std::array<float, 3> kStartAngles{150, 215, 260};

struct Row {
    const char* button;
    Color color;
};
const std::array<Row, 3> kRows{{
    {"ButtonYellow", Color::rgb(0xffd35c)},
    {"ButtonBlue", Color::rgb(0x5aa9ff)},
    {"ButtonWhite", Color::rgb(0xeef2f8)},
}};

}  // namespace

pf::GameObject* buildCalibrateDistributor(pf::GameObject* canvas) {
    look::ChorePanel panel =
        look::makeChorePanel(canvas, "CalibrateDisributorChore", text::kCalibrateTitle, Color::rgb(0xffc93d));
    auto* chore = panel.root->addComponent<CalibrateDisributorLogic>();
    look::wireFrame(panel, chore);
    chore->TrueResult = sounds::rightInput();
    chore->FalseResult = sounds::wrongInput();
    chore->Complete = sounds::choreDone();

    std::array<RotateCircle*, 3> dials{};
    std::array<pf::UIImage*, 3> connectors{};
    std::array<pf::Button*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        const Row& row = kRows[static_cast<size_t>(i)];
        std::string n = std::to_string(i + 1);
        float y = kFirstRowY + kRowStep * static_cast<float>(i);
        float zoneX = kDialX + kMarkerRadius;

        // The frame that marks the live dial's row, under everything else of the row.
        pf::GameObject* live = app::makeModePanel(panel.console, "DialLive" + n, at({340, y}, {636, 236}),
                                                  row.color.withAlpha(0.14f), row.color);

        // The dark cable groove, then the lit connector over it, which carries the zone.
        auto* groove = pf::ui::makeImage(panel.console, "Groove" + n,
                                         at({(kWireLeft + kWireRight) / 2, y}, {kWireRight - kWireLeft, 30}), nullptr,
                                         Color::rgb(0x3a4150));
        groove->sliced = true;
        groove->raycastTarget = false;
        auto* conn =
            pf::ui::makeImage(panel.console, "Connected" + n,
                              at({(kWireLeft + kWireRight) / 2, y}, {kWireRight - kWireLeft, 30}), nullptr, row.color);
        conn->sliced = true;
        conn->raycastTarget = false;
        conn->setEnabled(false);  // no dial is calibrated yet
        auto* zone = conn->gameObject().addComponent<pf::BoxCollider2D>();
        zone->isTrigger = true;
        zone->size = {kZoneSize.x / CanvasBody::kCanvasPerWorld, kZoneSize.y / CanvasBody::kCanvasPerWorld};
        zone->offset = {(zoneX - (kWireLeft + kWireRight) / 2) / CanvasBody::kCanvasPerWorld, 0};
        zone->setEnabled(i == 0);  // only the first dial's zone at first
        conn->gameObject().addComponent<CanvasBody>()->worldOrigin = kWorldOrigin;
        connectors[static_cast<size_t>(i)] = conn;

        // The dial, its marker shape on a body of its own, and the marker's picture.
        auto* face =
            pf::ui::makeImage(panel.console, "Circle" + n, at({kDialX, y}, {kDialSize, kDialSize}), nullptr, row.color);
        face->raycastTarget = false;
        pf::GameObject* d = &face->gameObject();
        auto* body = d->addComponent<pf::Rigidbody2D>();
        body->gravityScale = 0;
        auto* marker = d->addComponent<pf::CircleCollider2D>();
        marker->radius = kMarkerShape / CanvasBody::kCanvasPerWorld;
        marker->offset = {kMarkerRadius / CanvasBody::kCanvasPerWorld, 0};
        d->addComponent<CanvasBody>()->worldOrigin = kWorldOrigin;
        d->localRotation = kStartAngles[static_cast<size_t>(i)];  // well away from the zone
        auto* dial = d->addComponent<RotateCircle>();
        dial->markerRadius = kMarkerRadius;
        // The target bracket shows where the zone is, over the dial's rim.
        auto* target = pf::ui::makeImage(panel.console, "Target" + n,
                                         at({zoneX, y}, {kZoneSize.x + 10, kZoneSize.y + 14}), nullptr);
        target->raycastTarget = false;

        // A stopped dial does not move its marker's picture: place it where the dial starts.
        Vec2 offset = dial->markerOffset();
        auto* dot = pf::ui::makeImage(panel.console, "Marker" + n, at({kDialX + offset.x, y + offset.y}, {36, 36}),
                                      look::lampSprite(), Color::rgb(0xff5d5d));
        dot->raycastTarget = false;
        dial->markerView = &dot->gameObject();
        dial->setEnabled(i == 0);  // only the first dial turns at first
        dials[static_cast<size_t>(i)] = dial;

        auto* looks = d->addComponent<DialLook>();
        looks->dial = dial;
        looks->face = face;
        looks->target = target;
        looks->marker = dot;
        looks->connector = conn;
        looks->liveFrame = live;
        looks->colour = row.color;

        auto* button = look::makeKey(
            panel.console, row.button, "", [chore] { chore->ButtonClick(); }, at({kButtonX, y}, {150, 130}), row.color);
        button->interactable = i == 0;  // only the first dial's button at first
        look::onOpen(panel, [groove, conn, target, face] {
            groove->sprite = conn->sprite = pictures::wire();
            target->sprite = pictures::targetBand();
            face->sprite = pictures::dialFace();
        });
        buttons[static_cast<size_t>(i)] = button;
    }
    chore->Circle1 = dials[0];
    chore->Circle2 = dials[1];
    chore->Circle3 = dials[2];
    chore->Connected1 = connectors[0];
    chore->Connected2 = connectors[1];
    chore->Connected3 = connectors[2];
    chore->ButtonYellow = buttons[0];
    chore->ButtonBlue = buttons[1];
    chore->ButtonWhite = buttons[2];

    app::makeModeLabel(panel.console, "DistributorHint", text::kDistributorHint, at({340, 960}, {600, 70}), 30,
                       Color::rgb(0xb9c6ff));
    // Wide: the rows in reading order on a two by two grid, the hint in its last place. A
    // row's dial, marker and zone move together, so the shapes meet as they do in portrait.
    if (wide::active())
        wide::arrange(panel.console, [](const std::string&, Vec2 c) -> Vec2 {
            constexpr float kTop = 250, kBottom = 512, kColumn = 608;
            const int row = static_cast<int>((c.y - kFirstRowY + kRowStep / 2) / kRowStep);
            const float dy = c.y - (kFirstRowY + kRowStep * static_cast<float>(row));
            if (row == 0) return {c.x - 24, kTop + dy};
            if (row == 1) return {c.x + kColumn - 24, kTop + dy};
            if (row == 2) return {c.x - 24, kBottom + dy};
            return {wide::kRightX, kBottom};
        });
    if (wide::active())
        panel.console->find("DistributorHint")->getComponent<pf::RectTransform>()->sizeDelta = {540, 110};
    return panel.root;
}

}  // namespace tasks
