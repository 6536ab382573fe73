#pragma once
// Shared by the card, manifold and temperature chore tests: an engine with the UI and
// physics systems, a fresh preference store with a chosen language, and helpers to feed
// pointer input and read sounds and ad requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "app/mode_chrome.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_texts.h"
#include "tests/support/temp_dir.h"

namespace choretest {

struct LanguageCase {
    const char* name;
    std::string id;
    std::string completed;  // the title after completion ("" : the title is kept)
};

// The completion title by stored language id; an unknown id keeps the chore's own title.
inline const std::vector<LanguageCase> kLanguages{
    {"russian", app::kRussian, tasks::text::kCompleted.ru},
    {"english", app::kEnglish, tasks::text::kCompleted.en},
    {"spanish", app::kSpanish, tasks::text::kCompleted.es},
    {"none_stored", "", tasks::text::kCompleted.ru},
    {"unknown", "DEUTSCH", ""},
};
// Test names show the case by its name.
inline void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
inline std::string caseName(const ::testing::TestParamInfo<LanguageCase>& i) { return i.param.name; }

class ChoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::Input::reset();
        pf::ui::setScreenSize({720, 1280});
        pf::Prefs::open(m_dir.path().string());
        app::AdsController::resetProcessState();
        pf::events::clear();
        pf::Random::seed(7);
        ui = engine.addSystem(std::make_unique<pf::UISystem>());
        physics = engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    }
    void TearDown() override {
        engine.shutdown();
        pf::Input::reset();
        pf::ui::clearScreenSize();
        app::AdsController::resetProcessState();
    }

    void setLanguage(const std::string& id) { pf::Prefs::setString(app::keys::kLocalization, id); }

    // Builds scene 3 with `fn` (a mode camera and a canvas are made first) and runs a frame.
    void build(std::function<void(pf::Scene&, pf::GameObject* canvas)> fn) {
        engine.registerScene(3, "ChoreHub", [fn](pf::Scene& s) {
            app::addModeCamera(s, pf::Color::rgb(0x070b1e));
            fn(s, app::makeModeCanvas(s));
        });
        ASSERT_TRUE(engine.loadSceneNow(3));
        frame();
    }

    void frame(float dt = 1.f / 60) { engine.frame(dt); }
    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    pf::GameObject* find(const std::string& name) const { return engine.findIncludingInactive(name); }
    std::string text(const std::string& name) const {
        auto* o = find(name);
        auto* t = o ? o->getComponent<pf::Text>() : nullptr;
        return t ? t->text : "<absent>";
    }

    // Pointer input as the backend feeds it: one change per frame, in screen pixels.
    void down(pf::Vec2 screen) {
        pf::Input::beginFrame();
        pf::Input::pointerDown(0, screen);
        frame();
    }
    void moveTo(pf::Vec2 screen) {
        pf::Input::beginFrame();
        pf::Input::pointerMove(0, screen);
        frame();
    }
    void up(pf::Vec2 screen) {
        pf::Input::beginFrame();
        pf::Input::pointerUp(0, screen);
        frame();
    }
    // Centre of a UI element on screen, as the scripted runner aims.
    pf::Vec2 centreOf(const std::string& name) {
        pf::GameObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        pf::Rect r;
        if (!o || !pf::UISystem::screenRectOf(*o, r)) {
            ADD_FAILURE() << "no rect for " << name;
            return {};
        }
        return pf::ui::referenceToScreen(r.center());
    }
    void tap(const std::string& name) {
        pf::Vec2 p = centreOf(name);
        down(p);
        up(p);
    }
    // A press on `from`, moved in `steps` frames to `to`, released there.
    void drag(pf::Vec2 from, pf::Vec2 to, int steps) {
        down(from);
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (float(i) / steps));
        up(to);
    }

    static std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& e : pf::events::all())
            if (e.kind == "sound") out.push_back(e.data.value("clip", ""));
        return out;
    }
    static int interstitialRequests() { return pf::events::count("ad", {{"what", "show-called"}}); }

    testsupport::TempDir m_dir;
    pf::Engine engine;
    pf::UISystem* ui = nullptr;
    pf::PhysicsSystem* physics = nullptr;
};

}  // namespace choretest
