#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/interpolate.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/offscreen.h"

using namespace pf;
using rendertest::Offscreen;

namespace {

// Moves its object a tenth of a unit right on every fixed step (`stepped` follows the same
// sums); `jumpTo` is a move made in update.
class Stepper : public Component {
public:
    bool jump = false;
    float jumpTo = 0, stepped = 0;
    void fixedUpdate() override {
        gameObject().localPosition.x += 0.1f;
        stepped += 0.1f;
    }
    void update() override {
        if (jump) gameObject().localPosition.x = jumpTo;
        jump = false;
    }
};

// 128 pixels per unit, world origin at pixel (360, 640); 60 frames a second, 50 steps.
class Interpolation : public Offscreen {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        engine = std::make_unique<Engine>();
        engine->registerScene(0, "s", [](Scene&) {});
        engine->loadSceneNow(0);
        system = engine->addSystem(std::make_unique<RenderSystem>());
        auto* camObj = engine->createObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->localPosition = {0, 0, -10};
        auto* cam = camObj->addComponent<Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = Color(0, 0, 0);
        engine->time().fixedDeltaTime = 0.02f;
        mover = engine->createObject("Mover");
        mover->localPosition = {-2, 0, 0};
        stepper = mover->addComponent<Stepper>();
        // A child sprite: the parent's drawn motion carries it.
        auto* body = engine->createObject("Body", mover);
        auto* sr = body->addComponent<SpriteRenderer>();
        sr->sprite = Sprite::fromImage("red", solid(64, 64, Color(1, 0, 0)), 128);
    }
    void TearDown() override {
        engine.reset();
        Offscreen::TearDown();
    }
    // The left edge of the red square on the middle row, in pixels (-1 when not drawn).
    int drawnLeft() {
        system->render(*renderer);
        Image img = renderer->readPixels();
        for (int x = 0; x < kW; ++x)
            if (near(at(img, x, 640), 255, 0, 0)) return x;
        return -1;
    }

    std::unique_ptr<Engine> engine;
    RenderSystem* system = nullptr;
    GameObject* mover = nullptr;
    Stepper* stepper = nullptr;
};

}  // namespace

TEST_F(Interpolation, EveryFrameShowsMotionWhileThePlaceStaysOnTheSteps) {
    for (bool interpolated : {false, true}) {
        SCOPED_TRACE(interpolated ? "interpolated" : "plain");
        mover->localPosition = {-2, 0, 0};
        stepper->stepped = -2;
        if (interpolated) mover->addComponent<Interpolate>();
        engine->frame(1.f / 60);
        std::vector<int> lefts;
        for (int i = 0; i < 30; ++i) {
            engine->frame(1.f / 60);
            lefts.push_back(drawnLeft());
            // The game reads the stepped place, exactly.
            EXPECT_EQ(mover->position().x, stepper->stepped);
        }
        int still = 0;
        for (size_t i = 1; i < lefts.size(); ++i) {
            EXPECT_GE(lefts[i], lefts[i - 1]);
            EXPECT_LE(lefts[i] - lefts[i - 1], 14);  // never more than one step (12.8 px) and rounding
            still += lefts[i] == lefts[i - 1];
        }
        if (interpolated) EXPECT_EQ(still, 0) << "a picture repeated the one before";
        else EXPECT_GE(still, 4);  // one frame in six has no step
    }
}

TEST_F(Interpolation, AMoveOutsideTheStepsIsDrawnAtOnceWhereItLands) {
    mover->addComponent<Interpolate>();
    for (int i = 0; i < 5; ++i) engine->frame(1.f / 60);
    stepper->jump = true;
    stepper->jumpTo = 1;
    engine->frame(1.f / 60);
    // Drawn where it landed (the square is half a unit wide, centred), not swept from the left.
    EXPECT_NEAR(drawnLeft(), 360 + 128 - 32, 1);
    EXPECT_FLOAT_EQ(mover->position().x, 1);
}

TEST_F(Interpolation, AScrollingTextureOffsetIsDrawnAcrossItsWrap) {
    // Checked through the drawn offsets directly: a material scrolled 0.3 a step, wrapped at 1.
    auto mat = std::make_shared<Material>();
    mat->mainTextureOffset = {0.8f, 0};
    auto* i = mover->addComponent<Interpolate>();
    i->materials = {mat};
    class Scroll : public Component {
    public:
        std::shared_ptr<Material> m;
        void fixedUpdate() override { m->mainTextureOffset.x = std::fmod(m->mainTextureOffset.x + 0.3f, 1.f); }
    };
    mover->addComponent<Scroll>()->m = mat;
    std::vector<float> seen;
    for (int f = 0; f < 12; ++f) {
        engine->frame(1.f / 60);
        seen.push_back(system->drawnTextureOffset(*mat).x);
    }
    // Unwrapped, the drawn offsets only grow, never by more than one step.
    for (size_t k = 1; k < seen.size(); ++k) {
        float d = seen[k] - seen[k - 1];
        d -= std::floor(d);
        EXPECT_GT(d, 0.f) << k;
        EXPECT_LE(d, 0.3f + 1e-4f) << k;
        EXPECT_GE(seen[k], 0.f);
        EXPECT_LT(seen[k], 1.f);
    }
}
