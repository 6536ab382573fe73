#pragma once
// Shared by the hub's and the chores' unit tests: an engine with physics, a canvas at the
// reference size and one chore (or the whole hub) built by its real builder, ticked by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tests/support/temp_dir.h"

namespace taskstest {

class ChoreFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // one physics step a frame

    ChoreFixture() {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        engine.time().fixedDeltaTime = kFrame;
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
        pf::ui::setScreenSize({720, 1280});
        pf::Prefs::open(m_dir.path().string());
        app::AdsController::resetProcessState();
        pf::events::clear();
        pf::log::clear();
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
    }
    ~ChoreFixture() override {
        engine.shutdown();
        pf::ui::clearScreenSize();
        app::AdsController::resetProcessState();
    }

    // Builds scene 3 with `build(canvas)` making the chore object, under language `lang`
    // ("-" leaves the key absent), then runs one frame. The chore is not opened yet.
    void buildChore(const std::function<pf::GameObject*(pf::GameObject*)>& build, const std::string& lang = "ENGLISH",
                    uint64_t seed = 1) {
        if (lang != "-") pf::Prefs::setString(app::keys::kLocalization, lang);
        pf::Random::seed(seed);
        engine.registerScene(3, "ChoreHub", [this, build](pf::Scene& s) {
            canvas = pf::ui::makeCanvas(s, "Canvas");
            chore = build(canvas);
        });
        ASSERT_TRUE(engine.loadSceneNow(3));
        frames(1);
    }
    // Opens the chore as the hub does, and runs a frame (its set-up).
    void open() {
        chore->setActive(true);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Runs frames for `seconds` of game time.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    pf::GameObject* find(const std::string& name) const {
        pf::GameObject* o = chore ? chore->find(name) : nullptr;
        if (!o) o = engine.findIncludingInactive(name);
        return o;
    }
    pf::Button* button(const std::string& name) const {
        auto* o = find(name);
        return o ? o->getComponent<pf::Button>() : nullptr;
    }
    // Presses a button as a tap would (blocked when it is not pressable), then a frame.
    void press(const std::string& name) {
        auto* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        frames(1);
    }
    std::string title() const {
        auto* o = find("NameGame");
        return o && o->getComponent<pf::Text>() ? o->getComponent<pf::Text>()->text : "<none>";
    }
    static int sounds(const std::string& clip) { return pf::events::count("sound", {{"clip", clip}}); }
    static int adRequests() { return pf::events::count("ad", {{"what", "show-called"}}); }
    static pf::Rect rectOf(pf::GameObject* o) {
        pf::Rect r;
        pf::layoutRectOf(*o, r);
        return r;
    }

    pf::Engine engine;
    pf::GameObject* canvas = nullptr;
    pf::GameObject* chore = nullptr;

private:
    testsupport::TempDir m_dir;
};

// The three languages and the completion title each shows; plus an unknown id.
struct LanguageCase {
    const char* name;
    std::string id;
    std::string completed;
};
inline const LanguageCase kLanguages[] = {
    {"Russian", "РУССКИЙ", "задание выполнено!"},
    {"English", "ENGLISH", "task completed!"},
    {"Spanish", "ESPAÑOL", "¡tarea terminada!"},
};

}  // namespace taskstest
