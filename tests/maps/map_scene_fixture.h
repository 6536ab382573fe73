/*
 * Drives a whole map scene from a test. SetUp brings preferences, logs, events, input and ads to a
 * known state; begin stores the variant and language, loads the scene and runs one frame; the
 * walking helpers then set the joystick before each frame they run. Results are read back from
 * named objects and from the event log. A test that walks must call useMap first, because routes
 * are planned on m_map, not on the loaded scene.
 */
#pragma once
// A real map scene, built from a map file into an engine with physics and ads, played
// frame by frame with the scripted joystick and the kill button, the way a player would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "map_test_support.h"
#include "maps/bot.h"
#include "maps/game_logic.h"
#include "maps/imposter_mode.h"
#include "maps/map_scene.h"
#include "maps/player.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_service.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace mapstest {

class MapScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1 / 60.f;

    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::Prefs::open(m_dir.path().string());
        app::AdsController::resetProcessState();
        pf::events::clear();
        pf::log::clear();
        pf::Input::setVirtualJoystick(std::nullopt);
        // Physics steps are fixed at 0.02 seconds, slightly longer than a frame of 1/60, so some
        // frames run without a physics step.
        engine.time().fixedDeltaTime = 0.02f;
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
        // No ad is ever filled, so tests count the calls to show one instead of ads shown.
        engine.addSystem(std::make_unique<pf::ads::AdsService>())->setFillMode(pf::ads::FillMode::Never);
    }
    // The joystick is static and would otherwise stay pushed into the next test.
    void TearDown() override { pf::Input::setVirtualJoystick(std::nullopt); }

    // Loads the map scene `scene` (the shipped file unless `file` is given) in a variant and
    // language, and runs its first frame.
    void begin(const std::string& scene, int variant, const std::string& language, std::string file = "",
               uint64_t seed = 1) {
        if (file.empty()) file = maps::mapFileFor(scene);
        // Stored before the load, since the scene reads the variant and language while it starts.
        pf::Prefs::setInt(app::keys::kFreeRun, variant);
        pf::Prefs::setString(app::keys::kLocalization, language);
        pf::Random::seed(seed);
        // An empty menu at index 0 gives the menu buttons a scene to lead to.
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        // The path is captured by value because the builder runs again when a test restarts the
        // map, long after begin has returned.
        engine.registerScene(5, scene, [file](pf::Scene& s) { maps::buildMapSceneFrom(s, file, false); });
        ASSERT_TRUE(engine.loadSceneNow(5));
        frame();
    }
    void frame(float dt = kFrame) { engine.frame(dt); }
    // Runs whole frames, so the time played can exceed seconds by up to about one frame.
    void run(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds; t += dt) frame(dt);
    }

    maps::Player* player() const {
        auto* o = engine.find("Player");
        return o ? o->getComponent<maps::Player>() : nullptr;
    }
    maps::GameLogic* logic() const { return engine.findObjectOfType<maps::GameLogic>(true); }
    maps::ImposterMode* hunt() const { return engine.findObjectOfType<maps::ImposterMode>(true); }
    pf::Vec2 at() const { return player()->gameObject().position().xy(); }
    // Gives <absent> for a missing object or text, which keeps it apart from a text that is empty.
    std::string text(const std::string& name) const {
        auto* o = engine.findIncludingInactive(name);
        auto* t = o ? o->getComponent<pf::Text>() : nullptr;
        return t ? t->text : "<absent>";
    }
    // False both for a hidden object and for one that does not exist.
    bool active(const std::string& name) const {
        auto* o = engine.findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    static int sounds(const std::string& clip) { return pf::events::count("sound", {{"clip", clip}}); }
    static int adShows() { return pf::events::count("ad", {{"what", "show-called"}}); }

    // Steers along a planned route to `target` until the figure stands within `near` of it,
    // the game ends or `seconds` pass. Returns whether it got there.
    bool walkTo(pf::Vec2 target, float near = 0.3f, float seconds = 60) {
        Planner plan(m_map, 0.45f);
        auto route = plan.route(at(), target);
        size_t leg = 0;
        for (float t = 0; t < seconds; t += kFrame) {
            maps::Player* p = player();
            if (!p || !p->isGame) break;
            if ((at() - target).length() <= near) break;
            while (leg + 1 < route.size() && (route[leg] - at()).length() < 0.12f) ++leg;
            // An empty route means heading straight for the target.
            pf::Vec2 aim = leg < route.size() ? route[leg] : target;
            pf::Input::setVirtualJoystick((aim - at()).normalized());
            frame();
        }
        pf::Input::setVirtualJoystick(pf::Vec2{0, 0});
        // Allows 0.2 more than near: with the default 0.3, standing 0.5 away still counts as
        // there.
        return (at() - target).length() <= near + 0.2f;
    }

    // The hunt: heads for the nearest living bot, re-planning as it moves, and presses the
    // kill button whenever it is armed.
    void huntEveryBot(float seconds) {
        Planner plan(m_map, 0.45f);
        std::vector<pf::Vec2> route;
        size_t leg = 0;
        // Starts above the threshold of 12, so the first pass plans a route at once. A kill sets
        // it back to 1000 for the same reason.
        int sinceplan = 1000;
        for (float t = 0; t < seconds && hunt()->isGame; t += kFrame) {
            if (auto* k = engine.find("KillButton"))
                if (auto* b = k->getComponent<pf::Button>(); b && b->interactable) {
                    b->click();
                    sinceplan = 1000;
                }
            pf::GameObject* prey = nullptr;
            for (auto* o : engine.findGameObjectsWithTag("Bot"))
                if (!prey || (o->position().xy() - at()).length() < (prey->position().xy() - at()).length()) prey = o;
            // No prey left: one more frame lets the mode notice the win, which ends the loop
            // through isGame.
            if (!prey) {
                frame();
                continue;
            }
            pf::Vec2 goal = prey->position().xy();
            // Bots move, so the route is renewed every 13 frames, roughly five times a second.
            if (++sinceplan > 12) {
                route = plan.clear(at(), goal) ? std::vector<pf::Vec2>{goal} : plan.route(at(), goal);
                leg = 0;
                sinceplan = 0;
            }
            while (leg + 1 < route.size() && (route[leg] - at()).length() < 0.12f) ++leg;
            pf::Vec2 aim = leg < route.size() ? route[leg] : goal;
            // Checked every frame, so a bot in plain view is chased directly even while an older
            // route is still held.
            if (plan.clear(at(), goal)) aim = goal;
            pf::Input::setVirtualJoystick((aim - at()).normalized());
            frame();
        }
        pf::Input::setVirtualJoystick(pf::Vec2{0, 0});
    }

    void useMap(const maps::MapData& m) { m_map = m; }

    // Declared before the engine and so destroyed after it: the folder outlasts the scene built
    // from its files.
    testsupport::TempDir m_dir;
    pf::Engine engine;
    maps::MapData m_map;
};

}  // namespace mapstest
