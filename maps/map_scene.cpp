/*
 * Builds a ship-map scene in one pass from a map file, or a small error card with a way back to
 * the menu when the file is missing or fails its checks. Camera, ship picture, colliders, goal
 * points, player and bots come first, then the on-screen controls, and last the wiring of the two
 * game controllers to what was made before. Both controllers share the same texts and end panel.
 * Order matters: the camera is placed before the first pieces of the picture are chosen, and an
 * object exists before its pointer is handed on.
 */
#include "maps/map_scene.h"

#include <algorithm>
#include <cstdio>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/art/art_common.h"
#include "app/camera_constant_width.h"
#include "app/camera_look.h"
#include "app/landscape_scale.h"
#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "maps/bot.h"
#include "maps/depth_sort.h"
#include "maps/game_logic.h"
#include "maps/imposter_mode.h"
#include "maps/map_art.h"
#include "maps/map_data.h"
#include "maps/map_texts.h"
#include "maps/player.h"
#include "maps/room_tracker.h"
#include "maps/ship_view.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

namespace maps {

namespace {

using pf::Color;
using pf::Vec2;
using pf::ui::Place;

// The map camera shows 11.25 units across the reference screen: 64 pixels a unit.
constexpr float kCameraSize = 10.f;
constexpr float kCrewHeight = 1.3f;  // world units, feet to the top of the visor
constexpr float kFeetRadius = 0.3f;
constexpr float kReach = 1.1f;  // the imposter's extra contact area
// The reach circle and the bot's circle both sit 0.5 above their object's origin, so they meet
// once the two characters are closer than 1.1 + 0.45 = 1.55 units. Changing either radius changes
// the distance at which a bot can be killed.
constexpr float kBotRadius = 0.45f;

// A crew frame at half size, its pivot between the feet, made when first drawn (from the
// disk cache when there is one). Kept while scenes use it: every bot of a colour shares it.
pf::SpriteRef crewFrame(Color body, int frame, Vec2 pivot) {
    // The key holds colour and frame but not the pivot, so a given frame must be asked for with
    // the same pivot every time. Idle (-1) and the walk frames use the feet pivot, the dead frame
    // its own.
    static art::detail::SpriteCache<std::pair<uint32_t, int>> made;
    const uint32_t rgba = pf::packRGBA(body);
    return made.get({rgba, frame}, [&] {
        char key[48];
        std::snprintf(key, sizeof key, "map-crew-%08x-%d", rgba, frame);
        // The last argument is the picture's height in pixels divided by its height in world
        // units, so an upright figure comes out 1.3 units tall whatever kCrewPictureScale is.
        return art::detail::lazySprite(
            key, key, mapCrewWidth(frame), mapCrewHeight(frame), [body, frame] { return mapCrewPicture(body, frame); },
            pivot, (art::kCrewH / kCrewPictureScale) / kCrewHeight);
    });
}

Vec2 feetPivot() { return {0.5f, 1.f - art::kCrewFeetY / art::kCrewH}; }

// Idle, walk and (for bots) a death pose, chosen by "isWalk" and the trigger "Death".
pf::Animator* addCrewFigure(pf::GameObject* root, Color body, bool canDie, bool walkFirst) {
    // This must stay the first child of the root: Player::KillBot reaches a bot's animator through
    // child(0).
    auto* fig = root->scene()->createObject("Sprite", root);
    auto* sr = fig->addComponent<pf::SpriteRenderer>();
    sr->sortingOrder = 10;
    pf::AnimState idle;
    idle.name = "Idle";
    idle.frames = {crewFrame(body, -1, feetPivot())};
    idle.squash = 0.02f;
    idle.squashFrequency = 0.7f;
    pf::AnimState walk;
    walk.name = "Walk";
    for (int i = 0; i < art::kWalkFrames; ++i) walk.frames.push_back(crewFrame(body, i, feetPivot()));
    walk.fps = 9;
    sr->sprite = idle.frames[0];
    auto* anim = fig->addComponent<pf::Animator>();
    if (walkFirst) {
        anim->addState(walk);
        anim->addState(idle);
    } else {
        anim->addState(idle);
        anim->addState(walk);
    }
    if (canDie) {
        pf::AnimState dead;  // tipped over on its side, fading a little
        dead.name = "Dead";
        dead.frames = {crewFrame(body, kDeadFrame, {0.5f, 0.3f})};
        dead.loop = false;
        dead.fadeTo = 0.75f;
        dead.fadeDuration = 0.6f;
        anim->addState(dead);
        anim->addTransition("*", "Dead", [](pf::Animator& a) { return a.getTrigger("Death"); });
        // These two name their source state instead of using "*", so nothing leads out of Dead.
        // With "*", a killed bot, whose isWalk is set to false, would meet the Idle condition and
        // stand up again.
        anim->addTransition("Idle", "Walk", [](pf::Animator& a) { return a.getBool("isWalk"); });
        anim->addTransition("Walk", "Idle", [](pf::Animator& a) { return !a.getBool("isWalk"); });
        // Agrees with the state added first. Left false for a bot that begins in Walk, it would
        // satisfy the Walk to Idle condition at once.
        anim->setBool("isWalk", walkFirst);
    } else {
        anim->addTransition("*", "Walk", [](pf::Animator& a) { return a.getBool("isWalk"); });
        anim->addTransition("*", "Idle", [](pf::Animator& a) { return !a.getBool("isWalk"); });
    }
    return anim;
}

// Footsteps: the platform's step at a few pitches, so a walk does not tick like a clock.
std::vector<std::shared_ptr<pf::AudioClip>> footsteps() {
    // Filled on the first call and kept for the whole run; later calls return the same three clips
    // without resampling.
    static std::vector<std::shared_ptr<pf::AudioClip>> clips;
    if (!clips.empty()) return clips;
    auto base = pf::sounds::footstep();
    const float pitches[] = {1.0f, 0.9f, 1.12f};
    for (int i = 0; i < 3; ++i) {
        if (i == 0) {
            clips.push_back(base);
            continue;
        }
        const auto& in = base->samples();
        std::vector<int16_t> out;
        // Resamples by stepping through the source at the pitch and blending the two neighbouring
        // samples. At 1.12 the second output sample is 0.88 of in[1] plus 0.12 of in[2]. As the
        // sample rate is unchanged, 1000 samples become about 892 (shorter and higher), and at 0.9
        // about 1110 (longer and lower). The condition t + 1 < size keeps in[k + 1] inside the
        // data, and an empty clip gives an empty result.
        for (float t = 0; t + 1 < in.size(); t += pitches[i]) {
            size_t k = static_cast<size_t>(t);
            float f = t - k;
            out.push_back(static_cast<int16_t>(in[k] * (1 - f) + in[k + 1] * f));
        }
        clips.push_back(
            std::make_shared<pf::AudioClip>("footstep" + std::to_string(i + 1), std::move(out), base->sampleRate()));
    }
    return clips;
}

// Makes an empty text that fills its panel less a margin; the caller sets the words, or leaves
// them to a controller. The size given is the wished one: best fit may go down to 16 for a long
// translation.
pf::Text* panelText(pf::GameObject* panel, const std::string& name, float size) {
    auto* t =
        pf::ui::makeText(panel, name, "", size, Place::fill(20, 8, 20, 8), Color::white(), pf::HAlign::Center, true);
    t->style.wrap = true;
    t->style.bestFit = true;
    t->style.minSize = 16;
    t->style.outlineColor = Color(0, 0, 0, 0.35f);
    t->style.outlineWidth = 2;
    return t;
}

void addBackground(pf::Scene& scene, pf::GameObject* camera) {
    // Deep space behind the ship, carried by the camera.
    auto* bg = scene.createObject("Space", camera);
    bg->localPosition = {0, 0, 10};
    bg->localScale = {2.2f, 2.2f, 1};
    auto* sr = bg->addComponent<pf::SpriteRenderer>();
    sr->sprite = art::spaceBackground(2);
    sr->sortingOrder = -100;
}

// No GameLogic exists in this scene, so the back key and the button load scene 0 themselves
// instead of calling GoMenu. The exact error goes to the log only; the player sees a general
// message.
void buildBrokenMap(pf::Scene& scene, const std::string& error) {
    pf::log::error("map: " + error);
    app::addModeCamera(scene, Color::rgb(0x070b1e));
    app::addAdsController(scene);
    auto back = [] { pf::engine().loadScene(0); };
    app::addBackKey(scene, back);
    auto* canvas = app::makeModeCanvas(scene);
    app::addSpaceBackground(canvas, 2);
    auto* card = app::makeModePanel(canvas, "MapError", Place::centre({0, -40}, {620, 520}));
    app::makeModeLabel(card, "MapErrorText", text::kMapBroken, Place::at({0.5f, 0}, {0, 150}, {540, 200}), 40,
                       Color::white(), true);
    app::makeModeButton(card, "GoMenu", text::kMenu, back, Place::at({0.5f, 1}, {0, -100}, {360, 110}),
                        Color::rgb(0x49d16a), Color::rgb(0x1f9a45), "back");
}

}  // namespace

void buildMapScene(pf::Scene& scene) {
    std::string file = mapFileFor(scene.name());
    if (file.empty()) {
        buildBrokenMap(scene, "no map file for the scene \"" + scene.name() + "\"");
        return;
    }
    buildMapSceneFrom(scene, file);
}

void buildMapSceneFrom(pf::Scene& scene, const std::string& mapFile, bool paint) {
    std::string error;
    auto loaded = loadMap(mapFile, error);
    // Checked before anything is created, so the error card is built in a scene that holds no
    // half-made map.
    if (!loaded) {
        buildBrokenMap(scene, error);
        return;
    }
    // The reference is good only while the local loaded lives, so the handlers stored below
    // capture scene objects and never map.
    const MapData& map = *loaded;

    pf::Camera* camera = app::addModeCamera(scene, Color::rgb(0x060914), kCameraSize);
    // The camera starts on the player's spawn point. This has to come before showFor below, which
    // picks the visible pieces from where the camera stands.
    camera->gameObject().localPosition = {map.start.x, map.start.y, -10};
    // Halfway between keeping the width and keeping the height: a landscape screen still
    // shows a good part of the ship, a tall one not too much of it.
    if (auto* fit = camera->gameObject().getComponent<app::CameraConstantWidth>()) fit->WidthOrHeight = 0.5f;
    addBackground(scene, &camera->gameObject());
    app::addAdsController(scene);

    // The picture of the ship, in pieces, each made when the camera first comes near it.
    auto* picture = scene.createObject("Ship");
    auto* view = picture->addComponent<ShipView>();
    int n = 0;
    // With paint off the list is empty, so no deck objects are made and the loops over pieces do
    // nothing.
    std::vector<MapChunk> pieces = paint ? mapPieces(map) : std::vector<MapChunk>{};
    for (auto& chunk : pieces) {
        auto* o = scene.createObject("Deck" + std::to_string(n++), picture);
        o->localPosition = {chunk.centre.x, chunk.centre.y, 5};
        auto* sr = o->addComponent<pf::SpriteRenderer>();
        sr->sprite = chunk.sprite;
        sr->sortingOrder = -50;
        pf::Vec2 size = chunk.sprite->worldSize();
        // Entries go in the same order as pieces, because the painting step below matches the two
        // lists by index. The sprite is placed by its centre while the rectangle starts at its
        // lowest x and y: a piece centred at 10 and 4 wide begins at 8.
        view->pieces.push_back({sr, {chunk.centre.x - size.x / 2, chunk.centre.y - size.y / 2, size.x, size.y}});
    }
    // A scene loaded at the end of a frame is drawn before its first update: already then
    // only the pieces the camera shows.
    view->showFor(ShipView::viewOf(*camera));
    // Those are needed at once: painted side by side (on a first start) while the rest is built.
    std::vector<const MapChunk*> first;
    // Reads the enabled flags that showFor has just set, so it must run after it; earlier, the
    // flags would not yet tell which pieces the camera shows.
    for (size_t i = 0; i < pieces.size(); ++i)
        if (view->pieces[i].renderer->enabled()) first.push_back(&pieces[i]);
    paintSoon(first);

    // Walls where the floor ends, and the furniture that stands in the way.
    MapGrid grid(map);
    auto* walls = scene.createObject("Walls");
    for (const pf::Rect& r : grid.wallRects()) {
        auto* box = walls->addComponent<pf::BoxCollider2D>();
        box->size = {r.w, r.h};
        // A rectangle is stored by its corner, a box collider by its centre: x 3 and width 2 give
        // offset 4. The Walls object is never moved, so offsets serve as map coordinates.
        box->offset = {r.x + r.w / 2, r.y + r.h / 2};
    }
    auto* furniture = scene.createObject("Furniture");
    // Gathers the props of the map and of its rooms, solid or not; the test in the loop below
    // leaves out those one can walk over.
    std::vector<Prop> solid = map.props;
    for (const Room& room : map.rooms) solid.insert(solid.end(), room.props.begin(), room.props.end());
    for (const Prop& p : solid)
        if (p.solid) {
            auto* box = furniture->addComponent<pf::BoxCollider2D>();
            box->size = {p.rect.w, p.rect.h};
            box->offset = {p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2};
        }

    // Goal points, one per room, in the room table's order.
    auto* goals = scene.createObject("Goals");
    std::vector<pf::ObjectRef> objPos;
    for (size_t i = 0; i < map.rooms.size(); ++i) {
        auto* g = scene.createObject("objPos" + std::to_string(i), goals);
        g->localPosition = {map.rooms[i].goal.x, map.rooms[i].goal.y, 0};
        objPos.push_back(g);
    }

    // The character.
    const auto& colours = art::crewColors();
    auto* playerObj = scene.createObject("Player");
    playerObj->tag = "Player";
    playerObj->localPosition = {map.start.x, map.start.y, 0};
    auto* rb = playerObj->addComponent<pf::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    // Only this small circle at the feet is solid, so the body may overlap a wall or a table in
    // the picture while the feet are stopped by it.
    auto* feet = playerObj->addComponent<pf::CircleCollider2D>();
    feet->radius = kFeetRadius;
    feet->offset = {0, 0};
    auto* reach = playerObj->addComponent<pf::CircleCollider2D>();
    reach->isTrigger = true;
    reach->radius = kReach;
    reach->offset = {0, 0.5f};
    auto* steps = playerObj->addComponent<pf::AudioSource>();
    steps->volume = 0.6f;
    playerObj->addComponent<DepthSort>();
    pf::Animator* playerAnim = addCrewFigure(playerObj, colours[0].color, false, false);
    auto* player = playerObj->addComponent<Player>();
    player->speed = kCrewSpeed;
    // The functions themselves are passed, not their results: Player calls them at the first step
    // and at a kill, so a scene that needs neither sound never makes it.
    player->makeStepsSounds = footsteps;
    player->makeKillAudio = pf::sounds::kill;
    player->crImposter = reach;
    player->animPlayer = playerAnim;
    player->srPlayer = playerAnim->gameObject().getComponent<pf::SpriteRenderer>();

    // The crew to hunt, each in its own colour.
    auto* bots = scene.createObject("Bots");
    for (size_t i = 0; i < map.bots.size(); ++i) {
        const BotSpot& spot = map.bots[i];
        auto* b = scene.createObject("Bot" + std::to_string(i), bots);
        b->tag = "Bot";
        b->localPosition = {spot.start.x, spot.start.y, 0};
        auto* brb = b->addComponent<pf::Rigidbody2D>();
        // Contacts do not push a kinematic body, and its circle is a trigger, so the player can
        // walk right through a bot instead of shoving it along.
        brb->bodyType = pf::BodyType::Kinematic;
        brb->gravityScale = 0;
        brb->fixedRotation = true;
        auto* area = b->addComponent<pf::CircleCollider2D>();
        area->isTrigger = true;
        area->radius = kBotRadius;
        area->offset = {0, 0.5f};
        b->addComponent<pf::AudioSource>();  // its death sound, made at its death
        // Colour 0 belongs to the player, so bots cycle through the rest. With five colours, bots
        // 0 to 3 take colours 1 to 4 and bot 4 starts again at 1. The table needs at least two
        // colours, or the remainder would be taken by zero.
        Color body = colours[1 + i % (colours.size() - 1)].color;
        addCrewFigure(b, body, true, true);
        b->addComponent<DepthSort>();
        auto* bot = b->addComponent<Bot>();
        bot->mX = spot.mX;
        bot->X = spot.X;
        bot->mY = spot.mY;
        bot->Y = spot.Y;
    }

    auto* follow = camera->gameObject().addComponent<app::CameraLook>();
    follow->who = playerObj;

    // --- Screen chrome -----------------------------------------------------------------
    pf::GameObject* canvas = app::makeModeCanvas(scene);
    // Made ahead of the buttons because their handlers capture logic; its fields are filled in
    // further down, once the widgets they point to exist.
    auto* logicObj = scene.createObject("GameLogic");
    auto* logicSound = logicObj->addComponent<pf::AudioSource>();
    auto* logic = logicObj->addComponent<GameLogic>();
    auto goMenu = [logic] { logic->GoMenu(); };
    auto again = [logic] { logic->AgainMenu(); };

    pf::GameObject* homeButton =
        &app::makeIconButton(canvas, "HomeButton", "back", goMenu, Place::at({0, 0}, {72, 72}, {104, 104}))
             ->gameObject();
    auto* timePanel = app::makeModePanel(canvas, "TimePanel", Place::at({1, 0}, {-110, 72}, {190, 104}));
    auto* timeText = panelText(timePanel, "timeLeftText", 46);
    timeText->text = "0.00";
    auto* taskPanel = app::makeModePanel(canvas, "TaskPanel", Place::at({0.5f, 0}, {0, 190}, {690, 104}));
    auto* tasks = panelText(taskPanel, "TasksText", 34);
    // In free run the two texts go (with their panels) and the room name takes their place.
    auto* roomPanel = app::makeModePanel(canvas, "RoomPanel", Place::at({0.5f, 0}, {0, 72}, {420, 104}),
                                         Color::rgb(0x141a33, 0.9f), Color::rgb(0x4dd0a1));
    auto* roomName = panelText(roomPanel, "RoomName", 40);
    auto* tracker = roomPanel->addComponent<RoomTracker>();
    tracker->who = playerObj;
    tracker->label = roomName;
    for (auto& r : map.rooms) tracker->rooms.push_back(r.rect);
    // The table row of this map's first room. The empty check matters because front() on an empty
    // list is undefined.
    tracker->firstRow = map.rooms.empty() ? 0 : map.rooms.front().row;
    tracker->hideInFreeRun = {taskPanel, timePanel};

    auto* stick = pf::ui::makeJoystick(canvas, "Joystick", Place::at({0, 1}, {180, -240}, {280, 280}));
    player->joystick = stick;

    // The kill button, greyed until a bot is in reach.
    auto* killImage = pf::ui::makeImage(canvas, "KillButton", Place::at({1, 1}, {-160, -240}, {210, 210}),
                                        pf::ui::circleSprite(Color::rgb(0xd7263d), Color::rgb(0x5a0d17)));
    // Player::setKillButton looks this object up by the name "KillButton" and switches its Button,
    // so renaming it would leave the button grey for good.
    auto* killButton = killImage->gameObject().addComponent<pf::Button>();
    killButton->interactable = false;
    killButton->addListener([player] { player->KillBot(); });
    auto* knife =
        pf::ui::makeImage(&killImage->gameObject(), "KillIcon", Place::centre({0, -18}, {110, 110}), knifeIcon());
    // The icon lies on top of the button and must let presses through to it.
    knife->raycastTarget = false;
    auto* killLabel = app::makeModeLabel(&killImage->gameObject(), "KillText", text::kKill,
                                         Place::centre({0, 56}, {170, 44}), 32, Color::white(), true);
    killLabel->style.outlineColor = Color(0, 0, 0, 0.5f);
    killLabel->style.outlineWidth = 2;

    // The end panel over a dimmed screen.
    auto* panel = pf::ui::makePanel(canvas, "WinLosePanel", Place::fill(), Color(0, 0, 0, 0.55f));
    auto* card = app::makeModePanel(panel, "WinLoseCard", Place::centre({0, -30}, {620, 600}));
    auto* headline = panelText(card, "WinLoseText", 72);
    headline->gameObject().getComponent<pf::RectTransform>()->setAnchored({0.5f, 0}, {0, 100}, {560, 110});
    headline->style.color = Color::rgb(0xffd34d);
    auto* result = panelText(card, "ResText", 38);
    result->gameObject().getComponent<pf::RectTransform>()->setAnchored({0.5f, 0}, {0, 270}, {560, 180});
    // Wide enough for the longest language ("OTRA VEZ", "ЕЩЁ РАЗ"); both at one text size.
    auto* againButton =
        app::makeModeButton(card, "AgainMenu", text::kAgain, again, Place::at({0.5f, 1}, {-148, -100}, {284, 110}),
                            Color::rgb(0x49d16a), Color::rgb(0x1f9a45), "play");
    // Boxes 284 wide, centred 148 to either side of the middle, span -290 to -6 and 6 to 290. That
    // leaves a gap of 12 and fits the card's width of 620.
    auto* menuButton =
        app::makeModeButton(card, "GoMenu", text::kMenu, goMenu, Place::at({0.5f, 1}, {148, -100}, {284, 110}),
                            Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    app::shareTextSize({againButton, menuButton});
    panel->setActive(false);

    // On a landscape screen the corners and the top line have room: the overlay, the
    // controls and the end card grow there to stay readable and easy to press.
    for (pf::GameObject* o :
         {homeButton, timePanel, taskPanel, roomPanel, &stick->gameObject(), &killImage->gameObject(), card})
        o->addComponent<app::LandscapeScale>();

    logic->AudioS = logicSound;
    logic->makeWinAudio = pf::sounds::victory;
    logic->makeLoseAudio = pf::sounds::defeat;
    logic->player = player;
    logic->TasksText = tasks;
    logic->timeLeftText = timeText;
    // A name and a builder rather than an object: the zone does not exist until the builder is run
    // on a root. The tag is what Player::onTriggerEnter tests for, and the trigger flag lets the
    // player walk in instead of bumping against it.
    logic->WinZone = {"WinZone", [](pf::GameObject& root) {
                          root.tag = "WinZone";
                          auto* zone = root.addComponent<pf::BoxCollider2D>();
                          zone->isTrigger = true;
                          zone->size = {3.f, 3.f};
                          // A soft ring on the floor, seen once the room is found.
                          auto* mark = root.scene()->createObject("GoalMark", &root);
                          auto* sr = mark->addComponent<pf::SpriteRenderer>();
                          sr->sprite = pf::ui::circleSprite(Color::rgb(0xffd34d, 0.18f), Color::rgb(0xffd34d, 0.9f));
                          sr->sortingOrder = -40;
                          // Scales the ring to 2.4 units across whatever the sprite's own width:
                          // one 1.2 wide is scaled by 2. It stays inside the 3 unit zone, so a
                          // player standing on the ring is already in it. The lower bound prevents
                          // a division by zero.
                          float d = sr->sprite ? std::max(sr->sprite->worldSize().x, 0.01f) : 1.f;
                          mark->localScale = {2.4f / d, 2.4f / d, 1};
                          auto* anim = mark->addComponent<pf::Animator>();
                          pf::AnimState glow;
                          glow.name = "Glow";
                          glow.scalePulse = 0.06f;
                          glow.scalePulseFrequency = 1.2f;
                          anim->addState(glow);
                      }};
    logic->WinLosePanel = panel;
    logic->WinLoseText = headline;
    logic->ResText = result;
    logic->objPos = objPos;
    // Closes the circle between the two: logic holds the player, and the player calls Win on logic
    // when it enters the goal zone.
    player->gameLogic = logic;

    // Created whatever variant is stored, next to GameLogic, and given the same texts and end
    // panel. A change to those widgets therefore affects both controllers.
    auto* hunt = scene.createObject("ImposterMode");
    auto* huntSound = hunt->addComponent<pf::AudioSource>();
    auto* imposter = hunt->addComponent<ImposterMode>();
    imposter->AudioS = huntSound;
    imposter->makeWinAudio = pf::sounds::victory;
    imposter->makeLoseAudio = pf::sounds::defeat;
    imposter->player = player;
    imposter->KillButton = &killImage->gameObject();
    imposter->TasksText = tasks;
    imposter->timeLeftText = timeText;
    imposter->WinLosePanel = panel;
    imposter->WinLoseText = headline;
    imposter->ResText = result;

    app::addBackKey(scene, goMenu);
}

}  // namespace maps
