#pragma once
// Shared by the runner's unit tests: the real runner scene in an engine with physics and no
// window, stepped one physics step a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "runner/envimoment.h"
#include "runner/player_runner.h"
#include "runner/runner_scene.h"
#include "tests/support/temp_dir.h"

namespace runnertest {

constexpr float kStep = 0.02f;  // the physics step: one a frame at time scale 1

class RunnerScene : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::log::clear();
        pf::Prefs::open(m_dir.path().string());
        app::AdsController::resetProcessState();
        pf::events::clear();
        pf::Input::reset();
        pf::Random::seed(5);
        engine.time().fixedDeltaTime = kStep;
        physics = engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    }
    void TearDown() override {
        pf::Input::reset();
        app::AdsController::resetProcessState();
    }

    // Stores the language (and a record, when given) and loads the scene; the first frame
    // starts every component.
    void begin(const std::string& languageId = app::kEnglish, float record = -1) {
        pf::Prefs::setString(app::keys::kLocalization, languageId);
        if (record >= 0) pf::Prefs::setFloat(app::keys::kRunnerBest, record);
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        engine.registerScene(9, "Runner", runner::buildRunnerScene);
        ASSERT_TRUE(engine.loadSceneNow(9));
        frame();
        player = engine.findObjectOfType<runner::PlayerRunner>();
        ASSERT_NE(player, nullptr);
        spawner = engine.findObjectOfType<runner::Envimoment>();
        ASSERT_NE(spawner, nullptr);
    }
    // Past the one-second wait, on the ground and running.
    void beginRunning(const std::string& languageId = app::kEnglish, float record = -1) {
        begin(languageId, record);
        seconds(1.1f);
        ASSERT_TRUE(player->isGame);
    }

    void frame() { engine.frame(kStep); }
    void seconds(float s) {
        for (int i = 0, n = int(s / kStep + 0.5f); i < n; ++i) frame();
    }
    pf::GameObject* find(const std::string& name) const { return engine.findIncludingInactive(name); }
    std::string text(const std::string& name) const {
        auto* o = find(name);
        auto* t = o ? o->getComponent<pf::Text>() : nullptr;
        return t ? t->text : "<absent>";
    }
    bool active(const std::string& name) const {
        auto* o = find(name);
        return o && o->activeInHierarchy();
    }
    int sounds(const std::string& clip) const { return pf::events::count("sound", {{"clip", clip}}); }
    // A copy of obstacle template `index` placed with its middle at the character.
    pf::GameObject* obstacleAtPlayer(int index) {
        auto at = runner::Envimoment::spawnPosition(index);
        pf::GameObject* o = engine.instantiate(spawner->Enemys[index], {runner::kPlayerX, at->y, 0});
        return o;
    }

    testsupport::TempDir m_dir;
    pf::Engine engine;
    pf::PhysicsSystem* physics = nullptr;
    runner::PlayerRunner* player = nullptr;
    runner::Envimoment* spawner = nullptr;
};

}  // namespace runnertest
