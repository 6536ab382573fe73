#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_system.h"

namespace uitest {

using namespace pf;

// An engine with the UI system, a scene built by the test, and pointer input fed frame by
// frame the way the backend feeds it.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        log::clear();
        log::setPrintLevel(LogLevel::Error);
        ui::setScreenSize({720, 1280});
        ui = engine.addSystem(std::make_unique<UISystem>());
    }
    void TearDown() override {
        engine.shutdown();
        Input::reset();
        ui::clearScreenSize();
    }

    // Builds the scene with `build` (its root canvas is passed in) and runs one frame.
    void build(std::function<void(Scene&, GameObject* canvas)> fn, Vec2 screen = {720, 1280}) {
        ui::setScreenSize(screen);
        engine.registerScene(0, "ui", [fn](Scene& s) { fn(s, ui::makeCanvas(s, "Canvas")); });
        engine.loadSceneNow(0);
        frame();
    }

    void frame() { engine.frame(1.f / 60); }

    // Each call is one frame: the feed, then the frame.
    void down(Vec2 screen, int id = 0) {
        Input::beginFrame();
        Input::pointerDown(id, screen);
        frame();
    }
    void move(Vec2 screen, int id = 0) {
        Input::beginFrame();
        Input::pointerMove(id, screen);
        frame();
    }
    void up(Vec2 screen, int id = 0) {
        Input::beginFrame();
        Input::pointerUp(id, screen);
        frame();
    }
    void tap(Vec2 screen) {
        down(screen);
        up(screen);
    }
    // Screen point at the centre of a named element, as the scripted runner aims.
    Vec2 centreOf(const std::string& name) {
        GameObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        Rect r;
        if (!o || !UISystem::screenRectOf(*o, r)) {
            ADD_FAILURE() << "no rect for " << name;
            return {};
        }
        return ui::referenceToScreen(r.center());
    }
    void tap(const std::string& name) { tap(centreOf(name)); }

    Engine engine;
    UISystem* ui = nullptr;
};

inline void expectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

}  // namespace uitest
