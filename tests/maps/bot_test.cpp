// The wander rule of a bot, one physics step at a time.
#include "maps/bot.h"

#include <gtest/gtest.h>

#include "app/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/temp_dir.h"

namespace {

class BotWander : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::Prefs::open(m_dir.path().string());
        // Variant 2 is the one in which bots stay; the last test shows that 0 and 1 remove them.
        pf::Prefs::setInt(app::keys::kFreeRun, 2);
        // The same length as the frame in step(), so one call advances the physics by one fixed
        // step.
        engine.time().fixedDeltaTime = 0.02f;
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    }

    // A bot at `x`, 0 bouncing between mX 0 and X 1 (and 0..10 upwards).
    maps::Bot* make(float x, float y = 5) {
        // The builder runs during the load below and stores the new bot in the fixture, so bot is
        // null until make has been called. A second make registers scene 1 again and points bot at
        // the new object.
        engine.registerScene(1, "Halvane", [this, x, y](pf::Scene& s) {
            auto* o = s.createObject("Bot0");
            o->tag = "Bot";
            o->localPosition = {x, y, 0};
            auto* rb = o->addComponent<pf::Rigidbody2D>();
            rb->bodyType = pf::BodyType::Kinematic;
            rb->gravityScale = 0;
            // The sprite must be the first child, because flipped() looks for it at child(0).
            s.createObject("Sprite", o)->addComponent<pf::SpriteRenderer>();
            bot = o->addComponent<maps::Bot>();
            bot->mX = 0, bot->X = 1, bot->mY = 0, bot->Y = 10;
        });
        EXPECT_TRUE(engine.loadSceneNow(1));
        return bot;
    }
    void step() { engine.frame(0.02f); }
    float x() const { return bot->gameObject().position().x; }
    bool flipped() const { return bot->gameObject().child(0)->getComponent<pf::SpriteRenderer>()->flipX; }

    testsupport::TempDir m_dir;
    pf::Engine engine;
    maps::Bot* bot = nullptr;
};

// One step covers 2.7 * 0.02 = 0.054, so a bot starting at 0.99 ends the first step near 1.044,
// just past X = 1.
TEST_F(BotWander, TurnsAtTheUpperBoundInTheStepThatReachesIt) {
    make(0.99f);
    step();  // heads right and passes X
    EXPECT_FLOAT_EQ(bot->speedX, 2.7f);
    EXPECT_GT(x(), 1.f);
    EXPECT_FALSE(flipped());
    step();  // at once: back to the left
    EXPECT_FLOAT_EQ(bot->speedX, -2.7f);
    EXPECT_EQ(bot->k, 1);
    EXPECT_TRUE(flipped());
}

TEST_F(BotWander, RunsOneStepPastTheLowerBoundBeforeTurning) {
    make(0.2f);
    // One guard is shared by both loops. The trip takes about 34 steps, 15 to pass X and 19 back
    // below 0, so 100 is reached only if the bot never turns.
    int guard = 0;
    while (bot->speedX >= 0 && ++guard < 100) step();  // up to X and back
    ASSERT_FLOAT_EQ(bot->speedX, -2.7f);
    while (x() > 0 && ++guard < 100) step();
    float past = x();
    ASSERT_LE(past, 0.f);
    // This bound differs from the upper one: k falls from 1 to 0 here, and the speed changes sign
    // a step later.
    step();  // the step at the bound only resets the flag: still left
    EXPECT_FLOAT_EQ(bot->speedX, -2.7f);
    EXPECT_EQ(bot->k, 0);
    EXPECT_LT(x(), past);
    step();
    EXPECT_FLOAT_EQ(bot->speedX, 2.7f);
}

struct Outside {
    const char* name;
    float x;
    float speed;
};

class BotOutside : public BotWander, public ::testing::WithParamInterface<Outside> {};

// The bot starts at height 5, inside 0 to 10, so the vertical speed is upwards in both cases.
TEST_P(BotOutside, HeadsBackIntoItsRectangleAtOnce) {
    make(GetParam().x);
    step();
    EXPECT_FLOAT_EQ(bot->speedX, GetParam().speed);
    EXPECT_FLOAT_EQ(bot->speedY, 2.7f);
}

INSTANTIATE_TEST_SUITE_P(Sides, BotOutside,
                         ::testing::Values(Outside{"right_of_X", 3.f, -2.7f}, Outside{"left_of_mX", -3.f, 2.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotWander, AKilledBotStandsStill) {
    make(0.5f);
    step();
    // Losing the "Bot" tag is what marks a bot as killed. One step passes before the position is
    // read, so that the stop has taken effect.
    bot->gameObject().tag = "Untagged";
    step();
    float was = x();
    step();
    step();
    // Compared exactly, since even a tiny drift would mean the body still moves.
    EXPECT_EQ(x(), was);
    EXPECT_EQ(bot->rb->velocity(), pf::Vec2(0, 0));
}

TEST_F(BotWander, OtherVariantsRemoveTheBot) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        pf::Prefs::setInt(app::keys::kFreeRun, variant);
        make(0.5f);
        step();
        // Looked up by tag, because bot must not be used once its object is gone.
        EXPECT_EQ(engine.findWithTag("Bot"), nullptr);
    }
}

}  // namespace
