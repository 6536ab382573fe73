/*
 * Drives an Animator through whole engine frames and checks the state, frame sprite, offsets and
 * alpha that come out on the SpriteRenderers. The fixture builds one character with the states
 * Idle, Walk and Death and the transitions between them. Order matters there: the first state
 * added is the starting one, and the first true transition wins. Tests set parameters, call step()
 * to let the engine run frames, then read the results back. At 0.05 s a step and 10 sprite frames
 * a second, two steps make one sprite frame, so a state's time follows from the number of steps.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

using namespace pf;

namespace {

// The name is what the tests compare; the 4 x 4 opaque white pixels are the same for each frame.
SpriteRef frameSprite(const std::string& name) { return Sprite::fromImage(name, Image(4, 4, 0xffffffff)); }

// A character: a body with an Animator and a SpriteRenderer, and a visor child sprite.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setPrintLevel(LogLevel::Error);
        // The log is shared between tests, and log::contains must find messages from this test
        // alone.
        log::clear();
        engine.registerScene(0, "s", [](Scene&) {});
        engine.loadSceneNow(0);
        body = engine.createObject("Body");
        bodySprite = body->addComponent<SpriteRenderer>();
        auto* visorObj = engine.createObject("Visor", body);
        visorObj->localPosition = {0.5f, 0, 0};
        // The visor has no Animator, so the one on the body has to move it.
        visor = visorObj->addComponent<SpriteRenderer>();
        anim = body->addComponent<Animator>();

        AnimState idle;
        idle.name = "Idle";
        idle.frames = {frameSprite("idle0"), frameSprite("idle1")};
        idle.fps = 10;
        AnimState walk;
        walk.name = "Walk";
        walk.frames = {frameSprite("walk0"), frameSprite("walk1"), frameSprite("walk2")};
        walk.fps = 10;
        // One full bob a second: at 0.25 s the offset is 0.2 * sin(2 * pi * 0.25) = 0.2.
        walk.bobAmplitude = 0.2f;
        walk.bobFrequency = 1;
        AnimState death;
        death.name = "Death";
        death.frames = {frameSprite("death0"), frameSprite("death1")};
        death.fps = 10;
        death.loop = false;
        // The fade takes 1 s while the two frames last 0.2 s, so it ends long after the last frame
        // is reached.
        death.fadeTo = 0;
        death.fadeDuration = 1;
        // Idle goes in first, which makes it the starting state.
        anim->addState(idle);
        anim->addState(walk);
        anim->addState(death);
        anim->addTransition("Idle", "Walk", [](Animator& a) { return a.getBool("isWalk"); });
        anim->addTransition("Walk", "Idle", [](Animator& a) { return !a.getBool("isWalk"); });
        // "*" matches any current state. It is added last, so a true Idle or Walk transition goes
        // ahead of it.
        anim->addTransition("*", "Death", [](Animator& a) { return a.getTrigger("Death"); });
    }
    // Runs n engine frames of dt seconds each. The default is half a sprite frame at 10 fps.
    void step(float dt = 0.05f, int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Needs a sprite to be set already: a renderer's sprite is null until something assigns one.
    const std::string& spriteName() const { return bodySprite->sprite->name; }

    // Each test gets a new fixture and so a new engine. The pointers below refer to objects made
    // through it and are not deleted here.
    Engine engine;
    GameObject* body = nullptr;
    SpriteRenderer* bodySprite = nullptr;
    SpriteRenderer* visor = nullptr;
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackAndDefaultToZero) {
    EXPECT_FALSE(anim->getBool("isWalk"));
    EXPECT_EQ(anim->getInteger("currAnimation"), 0);
    EXPECT_EQ(anim->getFloat("speed"), 0.f);
    EXPECT_FALSE(anim->getTrigger("Death"));
    anim->setBool("isWalk", true);
    anim->setInteger("currAnimation", 3);
    anim->setFloat("speed", 1.5f);
    anim->setTrigger("Select");
    EXPECT_TRUE(anim->getBool("isWalk"));
    EXPECT_EQ(anim->getInteger("currAnimation"), 3);
    EXPECT_EQ(anim->getFloat("speed"), 1.5f);
    EXPECT_TRUE(anim->getTrigger("Select"));
    EXPECT_TRUE(anim->getTrigger("Select"));  // reading outside a transition keeps it
    anim->resetTrigger("Select");
    EXPECT_FALSE(anim->getTrigger("Select"));
}

TEST_F(AnimatorTest, StartsInTheFirstStateAndStepsThroughItsFrames) {
    // A frame of zero length enters the first state and shows its first sprite without moving the
    // clock.
    step(0.0f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(spriteName(), "idle0");
    step(0.05f, 3);  // 0.15 s at 10 fps: second frame
    EXPECT_EQ(spriteName(), "idle1");
    // 0.25 s * 10 fps = 2.5, so frame index 2, which wraps to 0 in a state of two frames.
    step(0.05f, 2);  // 0.25 s: looped back
    EXPECT_EQ(spriteName(), "idle0");
}

TEST_F(AnimatorTest, BoolTransitionsSwitchAndRestartTheStateClock) {
    step(0.05f, 5);
    anim->setBool("isWalk", true);
    step();
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_EQ(spriteName(), "walk0");
    // The frame that makes the switch adds none of its own time to the new state, so its first
    // sprite is shown from time 0.
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    step(0.05f, 2);
    EXPECT_EQ(spriteName(), "walk1");
    anim->setBool("isWalk", false);
    step();
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedOnlyByTheTransitionThatFires) {
    anim->setTrigger("Death");
    // Both happen in this first frame: the animator starts in Idle and the any-state transition
    // takes it on to Death.
    step();
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_FALSE(anim->getTrigger("Death"));
    // An any-state transition does not re-enter its own target: the clock keeps running.
    anim->setTrigger("Death");
    step(0.05f, 4);
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_GT(anim->stateTime(), 0.15f);
    EXPECT_TRUE(anim->getTrigger("Death"));  // nothing used it
    // Not looping: holds the last frame; the fade reaches its target.
    step(0.1f, 12);
    // Death has run for 4 * 0.05 + 12 * 0.1 = 1.4 s. That is past its two frames (0.2 s) and past
    // the 1 s fade.
    EXPECT_EQ(spriteName(), "death1");
    EXPECT_FLOAT_EQ(bodySprite->alpha, 0);
}

TEST_F(AnimatorTest, FirstTrueTransitionWinsInOrderAdded) {
    // Same condition as the Idle to Walk transition from SetUp, with another target, so the order
    // of adding is the one thing that decides.
    anim->addTransition("Idle", "Death", [](Animator& a) { return a.getBool("isWalk"); });
    anim->setBool("isWalk", true);
    step();
    EXPECT_EQ(anim->currentState(), "Walk");  // added earlier
}

TEST_F(AnimatorTest, TriggerReadByAConditionThatFailsStaysSet) {
    // The trigger stands first in the condition, so it is read as true even when "ready" then
    // makes the whole condition false. A trigger cleared on reading would be lost here.
    anim->addTransition("Idle", "Walk", [](Animator& a) { return a.getTrigger("Select") && a.getBool("ready"); });
    anim->setTrigger("Select");
    step();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->getTrigger("Select"));
    anim->setBool("ready", true);
    step();
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_FALSE(anim->getTrigger("Select"));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesFramesMotionAndTransitions) {
    anim->setBool("isWalk", true);
    step();
    // 0.25 s into Walk the bob is at its top, so the offset compared below is not zero.
    step(0.05f, 5);
    std::string name = spriteName();
    Vec2 offset = bodySprite->visualOffset;
    float t = anim->stateTime();
    engine.time().timeScale = 0;
    anim->setBool("isWalk", false);
    anim->setTrigger("Death");
    // Twenty frames of 0.05 s would be a full second of play at normal scale. Both transition
    // conditions are already true, yet neither is acted on while time stands still.
    step(0.05f, 20);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_EQ(spriteName(), name);
    EXPECT_EQ(bodySprite->visualOffset, offset);
    EXPECT_FLOAT_EQ(anim->stateTime(), t);
    engine.time().timeScale = 1;
    step();
    // Both conditions hold now; Walk -> Idle was added before the any-state one.
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->getTrigger("Death"));
    // One transition is taken per frame. The trigger left over from the frame before now fires
    // from Idle, where isWalk is false and nothing goes ahead of it.
    step();
    EXPECT_EQ(anim->currentState(), "Death");
}

TEST_F(AnimatorTest, MotionReachesChildSpritesSoThePartsMoveTogether) {
    anim->setBool("isWalk", true);
    step();
    step(0.05f, 5);  // 0.25 s into the walk: bob at its top, sin(pi / 2) = 1
    EXPECT_NEAR(bodySprite->visualOffset.y, 0.2f, 1e-3);
    EXPECT_EQ(visor->visualOffset, bodySprite->visualOffset);
    EXPECT_EQ(visor->visualRoot.get(), body);
    EXPECT_EQ(visor->sprite, nullptr);           // frames go to the animator's own sprite only
    EXPECT_EQ(body->position(), Vec3(0, 0, 0));  // the object itself never moves

    // Disabling clears the offsets at once, on the body and the child; no frame runs before the
    // checks.
    anim->setEnabled(false);
    EXPECT_EQ(visor->visualOffset, Vec2(0, 0));
    EXPECT_EQ(bodySprite->visualOffset, Vec2(0, 0));
}

TEST_F(AnimatorTest, ChildWithItsOwnAnimatorIsLeftToIt) {
    auto* pet = engine.createObject("Pet", body);
    auto* petSprite = pet->addComponent<SpriteRenderer>();
    // This Animator has no states, so it moves nothing itself. An offset on the pet could come
    // only from the body's Animator.
    pet->addComponent<Animator>();
    anim->setBool("isWalk", true);
    step();
    step(0.05f, 5);
    EXPECT_EQ(petSprite->visualOffset, Vec2(0, 0));
}

TEST_F(AnimatorTest, PlayEntersAStateAndUnknownNamesAreLogged) {
    step();
    // play() switches and shows the first frame straight away, without waiting for a step.
    anim->play("Death");
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_EQ(spriteName(), "death0");
    anim->play("Nope");
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_TRUE(log::contains("Nope"));
    // The condition is always true, so the next step tries to enter a state that was not added.
    // The animator logs the name and stays where it is.
    anim->addTransition("Death", "Missing", [](Animator&) { return true; });
    step();
    EXPECT_EQ(anim->currentState(), "Death");
    EXPECT_TRUE(log::contains("Missing"));
}

TEST_F(AnimatorTest, ProceduralMotionTerms) {
    struct Case {
        const char* what;
        AnimState s;
        float t;
        Vec2 offset, scale;
        float rotation, alpha;
    };
    // Starts from a default AnimState, so each case has a single motion term switched on and the
    // other outputs must stay neutral.
    auto st = [](auto setup) {
        AnimState s;
        s.name = "M";
        setup(s);
        return s;
    };
    Case cases[] = {
        {"hop",
         st([](AnimState& s) {
             // At two hops a second one hop lasts 0.5 s, so 0.25 s is its middle, at the full
             // height of 0.5.
             s.hopHeight = 0.5f;
             s.hopFrequency = 2;
         }),
         0.25f,
         {0, 0.5f},
         {1, 1},
         0,
         1},
        {"squash",
         st([](AnimState& s) {
             // Widening by 0.1 goes with flattening by 0.1: x is 1 + 0.1 and y is 1 - 0.1 at the
             // quarter cycle.
             s.squash = 0.1f;
             s.squashFrequency = 1;
         }),
         0.25f,
         {0, 0},
         {1.1f, 0.9f},
         0,
         1},
        {"rotate", st([](AnimState& s) { s.rotateSpeed = 90; }), 0.5f, {0, 0}, {1, 1}, 45, 1},
        {"swing",
         st([](AnimState& s) {
             s.swing = 10;
             s.swingFrequency = 1;
         }),
         0.25f,
         {0, 0},
         {1, 1},
         10,
         1},
        {"pulse",
         st([](AnimState& s) {
             s.scalePulse = 0.2f;
             s.scalePulseFrequency = 1;
         }),
         0.25f,
         {0, 0},
         {1.2f, 1.2f},
         0,
         1},
        {"fade",
         st([](AnimState& s) {
             // Halfway through the fade, alpha is 1 + (0.2 - 1) * 0.5 = 0.6.
             s.fadeTo = 0.2f;
             s.fadeDuration = 1;
         }),
         0.5f,
         {0, 0},
         {1, 1},
         0,
         0.6f},
    };
    for (auto& c : cases) {
        auto* o = engine.createObject(c.what);
        auto* sr = o->addComponent<SpriteRenderer>();
        auto* a = o->addComponent<Animator>();
        a->addState(c.s);
        // Enters the state at time 0, so the steps that follow add up to exactly the case's t.
        step(0);
        // Rounded, not cut off: 0.25 / 0.05 may come out just under 5 in floats, and a cast alone
        // would then lose a step.
        step(0.05f, static_cast<int>(std::lround(c.t / 0.05f)));
        EXPECT_NEAR(sr->visualOffset.x, c.offset.x, 1e-3) << c.what;
        EXPECT_NEAR(sr->visualOffset.y, c.offset.y, 1e-3) << c.what;
        EXPECT_NEAR(sr->visualScale.x, c.scale.x, 1e-3) << c.what;
        EXPECT_NEAR(sr->visualScale.y, c.scale.y, 1e-3) << c.what;
        EXPECT_NEAR(sr->visualRotation, c.rotation, 1e-3) << c.what;
        EXPECT_NEAR(sr->alpha, c.alpha, 1e-3) << c.what;
        engine.destroy(o);
    }
}
