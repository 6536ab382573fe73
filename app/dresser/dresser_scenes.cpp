/*
 * Builds the two character scenes from shared parts: a backdrop with camera and stage, and a top
 * bar with the title and the way back. Each builder creates the character, wires a controller
 * component to the objects it drives, then adds buttons whose callbacks call that controller. The
 * callbacks hold plain pointers to the controller, so they rely on it living as long as the
 * buttons. The top bar returns the canvas that the rest of the interface is placed on, so it has
 * to be made before the buttons.
 */
#include "app/dresser/dresser_scenes.h"

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "app/camera_whole_view.h"
#include "app/dresser/animation_mode.h"
#include "app/dresser/crew_animations.h"
#include "app/dresser/customization_mode.h"
#include "app/dresser/dresser_texts.h"
#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/paint.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace app {

namespace {

// Both scenes show one big crew member standing on a lit disc in the middle of the upper
// screen, with the buttons below and the banner's strip left free at the bottom.
constexpr float kCrewScale = 1.5f;
constexpr pf::Vec3 kFeet{0, -0.45f, 0};  // world units; the crew sprites' pivot is the feet

// Creates an object with one sprite on it and returns the renderer; callers reach the object
// through gameObject(). Orders in use run from -100 for the background and -10 for the stage up to
// 0 for the body, 1 to 3 for what it wears and 4 for the pet.
pf::SpriteRenderer* addSprite(pf::Scene& scene, const std::string& name, pf::SpriteRef sprite, int order,
                              pf::GameObject* parent = nullptr) {
    auto* o = scene.createObject(name, parent);
    auto* r = o->addComponent<pf::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

// A soft glowing disc the character stands on.
pf::SpriteRef stageSprite() {
    // Painted when first drawn, then read back from the disk cache on later visits.
    return art::detail::cachedSprite("dresser_stage", "dresser_stage", 520, 140, [](pf::Painter& p) {
        // The widest ellipse reaches 256 of 260 pixels sideways and 66 of 70 up and down, which
        // leaves a margin of 4 so the glow isn't cut at the canvas edge.
        p.fillEllipse({260, 70}, {256, 66}, pf::Color::rgb(0x7fb2ff, 0.16f));
        p.fillEllipse({260, 70}, {210, 48}, pf::Color::rgb(0x9cc4ff, 0.22f));
        p.fillEllipse({260, 72}, {150, 30}, pf::Color::rgb(0x0b1030, 0.55f));
        p.strokeEllipse({260, 70}, {210, 48}, 4, pf::Color::rgb(0xbcd6ff, 0.55f));
    });
}

void addBackdrop(pf::Scene& scene, int variant) {
    // The figure is framed whole on any screen: a landscape window keeps the composed height.
    pf::Camera* cam = addModeCamera(scene, pf::Color::rgb(0x070b1e));
    auto* whole = cam->gameObject().addComponent<CameraWholeView>();
    // The camera component gets the background object itself, not the sprite, so the object has to
    // exist by this point.
    whole->backdrop = &addSprite(scene, "Background", art::spaceBackground(variant), -100)->gameObject();
    auto* stage = addSprite(scene, "Stage", stageSprite(), -10);
    stage->gameObject().localPosition = kFeet;
}

// `back` is handed to both the back key and the on-screen button, so the two ways out of the scene
// do the same thing. The ads controller is added here too, which gives it to both scenes.
pf::GameObject* addTopBar(pf::Scene& scene, const Localized& title, std::function<void()> back,
                          const std::string& backName) {
    addAdsController(scene);
    addBackKey(scene, back);
    auto* canvas = makeModeCanvas(scene);
    makeIconButton(canvas, backName, "back", back, pf::ui::Place::at({0, 0}, {80, 80}, {104, 104}));
    auto* t =
        makeModeLabel(canvas, "Title", title, pf::ui::Place::top({0, 82}, {420, 90}), 54, pf::Color::white(), true);
    t->style.outlineColor = pf::Color(0, 0, 0, 0.45f);
    t->style.outlineWidth = 3;
    return canvas;
}

}  // namespace

void buildDresserScene(pf::Scene& scene) {
    addBackdrop(scene, 2);

    auto* controllerObject = scene.createObject("CustomizationMode");
    auto* mode = controllerObject->addComponent<CustomizationMode>();
    // The source must sit on the controller's own object: playClick looks for it there and stays
    // silent without one.
    auto* click = controllerObject->addComponent<pf::AudioSource>();
    click->clip = pf::sounds::click();

    for (const auto& c : art::crewColors()) mode->Colors.push_back(c.color);
    mode->Hats = art::hats();
    mode->Costumes = art::costumes();
    mode->Pets = art::pets();

    // The body takes the colour; details, costume and hat stack on it on the same canvas.
    auto* player = addSprite(scene, "Player", art::crewBody(), 0);
    // A starting colour until the controller's start() draws one. Only this renderer is tinted, so
    // the details, costume and hat keep their own colours.
    player->color = mode->Colors.empty() ? pf::Color::white() : mode->Colors[0];
    auto& body = player->gameObject();
    body.localPosition = kFeet;
    body.localScale = {kCrewScale, kCrewScale, 1};
    addSprite(scene, "PlayerDetails", art::crewDetails(), 1, &body);
    // The costume, the hat and the pet below start with no sprite; the first random change fills
    // them. As children of the body, the costume and hat take its position and scale.
    auto* costume = addSprite(scene, "CostumePoint", nullptr, 2, &body);
    auto* hat = addSprite(scene, "HatPoint", nullptr, 3, &body);
    pf::AnimState breathe;
    breathe.name = "Idle";
    breathe.bobAmplitude = 0.03f;
    breathe.bobFrequency = 0.6f;
    breathe.squash = 0.02f;
    breathe.squashFrequency = 0.6f;
    body.addComponent<pf::Animator>()->addState(breathe);

    // The pet stands beside the feet on the same canvas, but breathes to its own rhythm.
    auto* pet = addSprite(scene, "PetPoint", nullptr, 4);
    // Not a child of the body, so it needs the same position and scale set on it to line up with
    // the character.
    pet->gameObject().localPosition = kFeet;
    pet->gameObject().localScale = {kCrewScale, kCrewScale, 1};
    pf::AnimState petIdle;
    petIdle.name = "Idle";
    petIdle.hopHeight = 0.05f;
    petIdle.hopFrequency = 1.1f;
    pet->gameObject().addComponent<pf::Animator>()->addState(petIdle);

    // The controller reaches the scene through these four references; a point left unset would
    // make its change log a warning and show nothing.
    mode->Player = &body;
    mode->HatPoint = &hat->gameObject();
    mode->CostumePoint = &costume->gameObject();
    mode->PetPoint = &pet->gameObject();

    auto* canvas = addTopBar(
        scene, dresser_text::kDresserTitle, [mode] { mode->InMenu(); }, "InMenu");
    struct Entry {
        const char* name;
        const Localized* label;
        void (CustomizationMode::*handler)();
        pf::Color top, bottom;
        pf::Vec2 at;
    };
    // Two columns of two: centres 330 apart and a width of 310 leave a gap of 20 and span 640, the
    // width of the random button below. Rows are 115 apart for a height of 98, a gap of 17.
    const Entry buttons[] = {
        {"HatsChange",
         &dresser_text::kHats,
         &CustomizationMode::HatsChange,
         pf::Color::rgb(0x9b6bff),
         pf::Color::rgb(0x5d34c9),
         {-165, -420}},
        {"CostumesChange",
         &dresser_text::kCostumes,
         &CustomizationMode::CostumesChange,
         pf::Color::rgb(0x2ec4b6),
         pf::Color::rgb(0x138a80),
         {165, -420}},
        {"PetsChange",
         &dresser_text::kPets,
         &CustomizationMode::PetsChange,
         pf::Color::rgb(0xff9f43),
         pf::Color::rgb(0xd9661a),
         {-165, -305}},
        {"ColorChange",
         &dresser_text::kColor,
         &CustomizationMode::ColorChange,
         pf::Color::rgb(0xff6b9d),
         pf::Color::rgb(0xc93a6e),
         {165, -305}},
    };
    std::vector<pf::Button*> changes;
    for (const auto& b : buttons) {
        // Copied out so that the callback holds the member pointer by value; the table is local
        // and gone by the time a button is pressed.
        auto handler = b.handler;
        changes.push_back(makeModeButton(
            canvas, b.name, *b.label, [mode, handler] { (mode->*handler)(); },
            pf::ui::Place::at({0.5f, 1}, b.at, {310, 98}), b.top, b.bottom));
    }
    // Only the four change buttons share a text size; the random button is made afterwards and
    // stays out of the group.
    shareTextSize(changes);
    makeModeButton(
        canvas, "RandomChange", dresser_text::kRandom, [mode] { mode->RandomChange(); },
        pf::ui::Place::at({0.5f, 1}, {0, -185}, {640, 110}), pf::Color::rgb(0x49d16a), pf::Color::rgb(0x1f9a45),
        "star");
}

void buildAnimationScene(pf::Scene& scene) {
    addBackdrop(scene, 3);

    // No sprite and no tint here: the animator's states bring whole frames already painted in the
    // body colour passed to addCrewAnimations.
    auto* crew = addSprite(scene, "Player", nullptr, 0);
    auto& body = crew->gameObject();
    body.localPosition = kFeet;
    body.localScale = {kCrewScale, kCrewScale, 1};
    auto* animator = body.addComponent<pf::Animator>();
    addCrewAnimations(*animator, art::crewColors().empty() ? pf::Color::white() : art::crewColors()[0].color);

    auto* mode = scene.createObject("AnimationMode")->addComponent<AnimationMode>();
    mode->anim = animator;

    auto* canvas = addTopBar(
        scene, dresser_text::kViewerTitle, [mode] { mode->Menu(); }, "Menu");
    auto* caption = makeModePanel(canvas, "CaptionPanel", pf::ui::Place::at({0.5f, 1}, {0, -400}, {420, 100}));
    // Empty until the controller writes the name of the animation on show, at its start and after
    // each press.
    mode->CaptionText = pf::ui::makeText(caption, "CaptionText", "", 50, pf::ui::Place::fill(16, 8, 16, 8),
                                         pf::Color::white(), pf::HAlign::Center, true);
    mode->CaptionText->raycastTarget = false;
    makeModeButton(
        canvas, "ChangeAnim", dresser_text::kNext, [mode] { mode->ChangeAnim(); },
        pf::ui::Place::at({0.5f, 1}, {0, -230}, {520, 120}), pf::Color::rgb(0x4f8dff), pf::Color::rgb(0x2a55d0),
        "play");
}

}  // namespace app
