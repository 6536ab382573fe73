/*
 * Builds a complete scene in code: camera, floor, falling ball, trigger zone, three figures, then
 * a canvas of texts and controls. Two small components do the per-frame work: one shifts the
 * floor's texture, the other turns the joystick's axes into movement of the middle figure. The
 * button and drop-down answer through callbacks that run after the builder has returned, so these
 * capture their state by value and test their text reference before writing to it.
 */
#include "main/demo_scene.h"

#include "app/art/art.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/paint.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

// A showcase of the platform: world sprites, a scrolling textured mesh, texts in the three
// languages, a button, a drop-down and a joystick driving a character.

namespace crew {

using namespace pf;

namespace {

// Scrolls its mesh's texture, the way a moving floor does.
struct ScrollTexture : Component {
    // In texture widths per second: at 0.25 the pattern has moved by one full picture after four
    // seconds.
    Vec2 speed{0.25f, 0};
    void update() override {
        // The offset belongs to the material, so meshes sharing one would scroll together; the
        // floor is given a material of its own.
        if (auto* r = gameObject().getComponent<MeshRenderer>(); r && r->material)
            r->material->mainTextureOffset += speed * time().deltaTime;
    }
};

// Moves its object by the joystick's axes.
struct JoystickMover : Component {
    Ref<Joystick> stick;
    float speed = 3;
    void update() override {
        if (!stick) return;
        Vec2 d{stick->horizontal(), stick->vertical()};
        // Scaling by the frame time keeps the speed independent of the frame rate: an axis at 1
        // moves the object 3 units a second, or 0.05 in a frame of 1/60 s.
        gameObject().translate(Vec3{d.x, d.y, 0} * (speed * time().deltaTime));
        // With no sideways input the flip is left alone, so the figure keeps facing the way it
        // last went.
        if (auto* sr = gameObject().getComponent<SpriteRenderer>(); sr && d.x != 0) sr->flipX = d.x < 0;
    }
};

// Two lighter 32-pixel squares on a diagonal over a darker 64-pixel ground make a 2x2 checker that
// tiles without a seam; the dot sits in the middle of the first square.
std::shared_ptr<Texture> checkerTexture() {
    Image img(64, 64);
    Painter p(img);
    p.fillRect({0, 0, 64, 64}, Color::rgb(0x25315c));
    p.fillRect({0, 0, 32, 32}, Color::rgb(0x3c5aa6));
    p.fillRect({32, 32, 32, 32}, Color::rgb(0x3c5aa6));
    p.fillCircle({16, 16}, 6, Color::rgb(0xffd34d));
    return Texture::create("demo-checker", std::move(img));
}

// The body is tinted and the details keep their own colours, which takes two sprites. The details
// are a child of the root, so they follow its position and scale, and their sorting order is one
// higher to draw over the body.
GameObject* crewSprite(Scene& s, const std::string& name, Vec3 pos, Color body, float scale) {
    auto* root = s.createObject(name);
    root->localPosition = pos;
    root->localScale = {scale, scale, 1};
    auto* sr = root->addComponent<SpriteRenderer>();
    sr->sprite = art::crewBody();
    sr->color = body;
    sr->sortingOrder = 2;
    auto* details = s.createObject(name + "Details", root);
    auto* dr = details->addComponent<SpriteRenderer>();
    dr->sprite = art::crewDetails();
    dr->sortingOrder = 3;
    return root;
}

}  // namespace

void buildDemoScene(Scene& s) {
    auto* cam = s.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = Color::rgb(0x0b1026);

    // A floor strip whose texture repeats four times across and scrolls.
    auto* floor = s.createObject("ScrollingFloor");
    floor->localPosition = {0, -2.2f, 0};
    auto mesh = std::make_shared<Mesh>();
    // The corners span 6.8 by 1.6 around the object's origin, the same size as the box collider
    // below; change both together. With the object at y = -2.2 the top edge lies at -1.4.
    mesh->vertices = {{-3.4f, -0.8f, 0}, {3.4f, -0.8f, 0}, {3.4f, 0.8f, 0}, {-3.4f, 0.8f, 0}};
    mesh->uv = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    floor->addComponent<MeshFilter>()->mesh = mesh;
    auto* mr = floor->addComponent<MeshRenderer>();
    mr->material = std::make_shared<Material>();
    mr->material->mainTexture = checkerTexture();
    floor->addComponent<ScrollTexture>();
    floor->addComponent<BoxCollider2D>()->size = {6.8f, 1.6f};

    // A ball dropped on the floor, and a trigger zone that only its contact shape marks.
    auto* ball = s.createObject("Ball");
    ball->localPosition = {1.2f, 3.0f, 0};
    auto* ballSprite = ball->addComponent<SpriteRenderer>();
    ballSprite->sprite = ui::circleSprite(Color::rgb(0xffb347), Color::rgb(0x7a3b00));
    ballSprite->sortingOrder = 4;
    // The sprite's own width, or 1 without a sprite. The scale 0.5 / d brings the ball to half a
    // unit across whatever the picture's size: a width of 2 gives a scale of 0.25. The lower bound
    // of 0.01 prevents a division by zero, and the radius is half the unscaled width.
    float d = ballSprite->sprite ? ballSprite->sprite->worldSize().x : 1;
    ball->localScale = {0.5f / std::max(d, 0.01f), 0.5f / std::max(d, 0.01f), 1};
    ball->addComponent<CircleCollider2D>()->radius = d / 2;
    ball->addComponent<Rigidbody2D>();
    auto* zone = s.createObject("GoalZone");
    zone->localPosition = {-2.2f, -0.9f, 0};
    auto* trigger = zone->addComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {1.2f, 1.0f};

    // The figures take the first three entries, so the palette must hold at least that many.
    const auto& colors = art::crewColors();
    crewSprite(s, "CrewRed", {-2.2f, 0.2f, 0}, colors[0].color, 0.6f);
    auto* hero = crewSprite(s, "CrewHero", {0, 0.2f, 0}, colors[1].color, 0.8f);
    crewSprite(s, "CrewGreen", {2.2f, 0.2f, 0}, colors[2].color, 0.6f);

    auto* canvas = ui::makeCanvas(s, "Canvas");
    ui::makeText(canvas, "Title", "Platform demo", 52, ui::Place::top({0, 70}, {680, 80}), Color::white(),
                 HAlign::Center, true);
    struct Line {
        const char* name;
        const char* text;
        int color;
    } lines[] = {{"TextRussian", "Привет, экипаж! Задание: найти реактор.", 0xffd34d},
                 {"TextEnglish", "Hello, crew! Task: find the reactor.", 0x8fe3ff},
                 {"TextSpanish", "¡Hola, tripulación! ¿Dónde está el reactor?", 0xff9ad5}};
    float y = 150;
    for (auto& l : lines) {
        Text* t = ui::makeText(canvas, l.name, l.text, 34, ui::Place::top({0, y}, {680, 56}), Color::rgb(l.color));
        t->style.wrap = false;  // one line each, shrunk to fit
        t->style.bestFit = true;
        t->style.minSize = 18;
        // Boxes 56 high at a step of 62 leave a gap of 6: the lines start at 150, 212 and 274,
        // clear of the picked language at 340.
        y += 62;
    }

    auto* counter = ui::makeText(canvas, "ClickCount", "taps: 0", 36, ui::Place::bottom({0, -330}, {680, 50}));
    // The count is shared with the button's callback, which keeps it alive once this function
    // returns.
    auto taps = std::make_shared<int>(0);
    Ref<Text> counterRef(counter);
    ui::makeButton(
        canvas, "DemoButton", "Tap me",
        [taps, counterRef] {
            ++*taps;
            if (counterRef) counterRef->text = "taps: " + std::to_string(*taps);
        },
        ui::Place::bottom({-170, -230}, {300, 100}), Color::rgb(0x3b6fd8));

    std::vector<Dropdown::OptionData> langs = {
        {"РУССКИЙ", art::flag(0)}, {"ENGLISH", art::flag(1)}, {"ESPAÑOL", art::flag(2)}};
    auto* dd = ui::makeDropdown(canvas, "DemoDropdown", langs, ui::Place::bottom({170, -230}, {300, 100}));
    Ref<Text> picked(ui::makeText(canvas, "PickedLanguage", "language: РУССКИЙ", 30,
                                  ui::Place::top({0, 340}, {680, 44}), Color::rgb(0xc9d3ff)));
    // The index selects from the callback's own copy of the options, without a range check, so
    // that list must match the one given to the drop-down.
    dd->addListener([picked, langs](int i) {
        if (picked) picked->text = "language: " + langs[i].text;
    });

    auto* stick = ui::makeJoystick(canvas, "Joystick", ui::Place::bottom({0, -90}, {170, 170}));
    // Added to the figure's root, so body and details move as one.
    auto* mover = hero->addComponent<JoystickMover>();
    mover->stick = stick;
}

}  // namespace crew
