/*
 * Runs the tunnel controller inside a real engine, one frame at a time, with the process-wide
 * state set to known values for each test. A test calls begin() first, which registers the scenes,
 * loads the tunnel and runs one frame; after that each frame() call advances the game. The scene's
 * builder fills cam, gm and panels, which point at objects the scene holds, so they are of use
 * only between begin() and TearDown().
 */
#pragma once
// A tunnel controller in a scene of its own: a camera, the GameManager with small tuning
// values and plain ball and drop templates, ticked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ads_controller.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "tests/support/temp_dir.h"
#include "tunnel/drop.h"
#include "tunnel/game_manager.h"
#include "tunnel/player.h"

namespace tunneltest {

using Corvane::GameManager;

class TunnelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::log::clear();
        pf::events::clear();
        pf::Input::reset();
        pf::Prefs::open(m_dir.path().string());
        pf::Camera::setScreenSizeOverride(720, 1280);
        app::AdsController::resetProcessState();
        // Widths, lengths and drops are drawn from this generator, so the same calls build the
        // same channel in every run.
        pf::Random::seed(12345);
    }
    void TearDown() override {
        engine.shutdown();
        pf::Camera::setScreenSizeOverride(0, 0);
        pf::Input::reset();
    }

    // The controller as the builder would wire it, before its scene starts. `tweak` may
    // change any field before the first frame.
    void begin(const std::function<void(GameManager&)>& tweak = {}, int balls = 4) {
        // ShowPlayerSelectScreen() loads scene 0, so an empty one has to exist.
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        // The builder runs when the scene loads, not here, so tweak and balls are captured by
        // value.
        engine.registerScene(12, "Tunnel", [this, tweak, balls](pf::Scene& s) {
            auto* camObj = s.createObject("Main Camera");
            camObj->localPosition = {0, 0, -10};
            cam = camObj->addComponent<pf::Camera>();
            cam->orthographic = true;
            cam->orthographicSize = 6.4f;
            auto* o = s.createObject("GameManager");
            gm = o->addComponent<GameManager>();
            gm->gameCamera = cam;
            gm->speed = 5;
            gm->scoreMultiplier = 10;
            // AddTunnel draws from 0.01 to 1 against this, so no drop appears unless tweak raises
            // it.
            gm->dropChance = 0;
            gm->dropCollectAmount = 1;
            gm->dropEdgePadding = 0.05f;
            gm->dropTemplate = {"Drop",
                                [](pf::GameObject& r) { r.addComponent<Corvane::Drop>()->collisionSize = 0.2f; }};
            gm->unitSize = 0.5f;
            gm->textureSize = 2;
            gm->minTunnelSizeInUnits = 2;
            gm->maxTunnelSizeInUnits = 4;
            gm->minTunnelLengthInUnits = 2;
            gm->maxTunnelLengthInUnits = 4;
            // Balls 1 and 2 start locked and the others open, so four balls give the first stored
            // unlock list "0;3".
            for (int i = 0; i < balls; ++i)
                gm->playerInfos.push_back({{"Player",
                                            [i](pf::GameObject& r) {
                                                r.tag = "Player";
                                                r.addComponent<Corvane::Player>()->collisionSize = 0.2f;
                                                r.addComponent<BallMark>()->index = i;
                                            }},
                                           i == 1 || i == 2,
                                           7.5f,
                                           nullptr,
                                           pf::Color::white()});
            panels.clear();
            for (const char* name : {"startUI", "playerSelectUI", "gameUI", "overUI"})
                panels.push_back(s.createObject(name));
            gm->startUI = panels[0];
            gm->playerSelectUI = panels[1];
            gm->gameUI = panels[2];
            gm->overUI = panels[3];
            if (tweak) tweak(*gm);
        });
        // A failed assertion here leaves only begin(); the test itself goes on, without the first
        // frame.
        ASSERT_TRUE(engine.loadSceneNow(12));
        frame();
    }

    // The input's new frame begins after the engine's step, so a tap set before the call is still
    // there when update() looks.
    void frame(float dt = 1 / 60.f) {
        engine.frame(dt);
        pf::Input::beginFrame();
    }

    // Which catalogue entry the ball in the scene was made from.
    struct BallMark : pf::Component {
        int index = -1;
    };
    int ballIndex() const {
        auto* m = gm->player ? gm->player->gameObject().getComponent<BallMark>() : nullptr;
        return m ? m->index : -1;
    }

    // Declared before the engine, so it is destroyed after it.
    testsupport::TempDir m_dir;
    pf::Engine engine;
    pf::Camera* cam = nullptr;
    GameManager* gm = nullptr;
    std::vector<pf::GameObject*> panels;
};

}  // namespace tunneltest
