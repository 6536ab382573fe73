// The spawner, the scrolling obstacles and the particles, on small fixtures of their own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "runner/chastica.h"
#include "runner/envimoment.h"
#include "runner/gen_chastic.h"
#include "runner/item.h"
#include "runner/player_runner.h"

namespace {

// Both the engine's fixed step and the length of a frame, so at time scale 1 one frame is one
// physics step and 50 frames are a second.
constexpr float kStep = 0.02f;

// Scene 9 is registered with an empty builder, so a test holds only the player made here and the
// objects it adds itself.
class RunnerWorld : public ::testing::Test {
protected:
    // The fixed seed makes the random draws, and so the spawn orders and counts checked below,
    // repeat from run to run. Clearing the log keeps an earlier test's message from satisfying a
    // contains() check.
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::log::clear();
        pf::Random::seed(11);
        engine.time().fixedDeltaTime = kStep;
        engine.registerScene(9, "Runner", [](pf::Scene&) {});
        engine.loadSceneNow(9);
        // A bare runner to gate the movement: no scene start, so the run is set by hand.
        auto* o = engine.createObject("Player");
        // Items find their runner by this tag; without it they report the lack and stay put.
        o->tag = "Player";
        player = o->addComponent<runner::PlayerRunner>();
        player->setEnabled(false);
        player->isGame = true;
    }
    void frame() { engine.frame(kStep); }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, since a float division may land just under
        // it: 2.96 gives 148 frames and 0.06 gives 3.
        for (int i = 0, n = int(s / kStep + 0.5f); i < n; ++i) frame();
    }
    // Matches by prefix, so "T" gathers T0 to T7 in one call. The pointers last only as long as
    // their objects do.
    std::vector<pf::GameObject*> named(const std::string& prefix) const {
        std::vector<pf::GameObject*> out;
        engine.forEachObject([&](pf::GameObject& o) {
            if (o.name.starts_with(prefix)) out.push_back(&o);
        });
        return out;
    }
    // The builder adds no component, so a copy stays where the spawner put it and its place can
    // still be checked later.
    static pf::Prefab marker(const std::string& name) {
        return {name, [](pf::GameObject&) {}};
    }

    pf::Engine engine;
    runner::PlayerRunner* player = nullptr;
};

TEST_F(RunnerWorld, SpawnsTheFirstObstacleAfterThreeSecondsThenEveryThreeToFourNeverTheSameTwice) {
    auto* env = engine.createObject("Envimoment")->addComponent<runner::Envimoment>();
    for (int i = 0; i < 6; ++i) env->Enemys.push_back(marker("T" + std::to_string(i)));
    // 148 frames end at 2.96 s with nothing made and three more reach 3.02 s, which pins the first
    // spawn to 3 s within a few steps.
    seconds(2.96f);
    EXPECT_TRUE(named("T").empty());
    seconds(0.06f);
    ASSERT_EQ(named("T").size(), 1u);

    // Watch every spawn: its time, template and place.
    std::vector<double> times{engine.time().time};
    // The spawn already made opens both lists, so the first gap measured runs from the first
    // obstacle to the second.
    std::vector<std::string> order{named("T")[0]->name};
    std::map<std::string, int> counts;
    auto firstOnes = named("T");
    std::set<pf::GameObject*> seen(firstOnes.begin(), firstOnes.end());
    // 400 s of game time: with at most 4 s between spawns that is about a hundred of them, so the
    // floor of 90 below leaves some slack.
    for (int i = 0; i < 400 * 50; ++i) {
        frame();
        // The whole list is walked again on each frame; insert() reports true only for a pointer
        // not seen before, so an obstacle is recorded once, in the frame it appears.
        for (pf::GameObject* o : named("T"))
            if (seen.insert(o).second) {
                times.push_back(engine.time().time);
                order.push_back(o->name);
                // The digit in the name is the template's index, T3 giving 3. It stays within 0 to
                // 5, so spawnPosition() has a place to dereference.
                int index = o->name[1] - '0';
                EXPECT_EQ(o->position(), *runner::Envimoment::spawnPosition(index)) << o->name;
                EXPECT_EQ(o->rotation(), 0);
            }
    }
    ASSERT_GT(order.size(), 90u);
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_NE(order[i], order[i - 1]) << "spawn " << i;
        double gap = times[i] - times[i - 1];
        // Spawns are noticed only at the end of a frame, so a gap may read one step short or long.
        EXPECT_GE(gap, 3 - kStep) << "spawn " << i;
        EXPECT_LE(gap, 4 + kStep) << "spawn " << i;
        ++counts[order[i]];
    }
    // Each later obstacle is one of the five others, about equally often.
    ASSERT_EQ(counts.size(), 6u);
    // An even share would be a sixth of the spawns, and half of that is the floor: with 114 spawns
    // each name must come up more than 9 times.
    for (auto& [name, n] : counts) EXPECT_GT(n, int(order.size()) / 12) << name;
}

TEST_F(RunnerWorld, ATemplatePastTheSpawnTableIsChosenButMakesNothing) {
    auto* env = engine.createObject("Envimoment")->addComponent<runner::Envimoment>();
    for (int i = 0; i < 8; ++i) env->Enemys.push_back(marker("T" + std::to_string(i)));
    std::vector<int> chosen;
    int last = -1;
    for (int i = 0; i < 200 * 50; ++i) {
        frame();
        // A choice is read off as a change of enemyIndex. That misses none as long as the spawner
        // does not pick the same template twice running.
        if (env->enemyIndex != last) chosen.push_back(last = env->enemyIndex);
    }
    int inTable = 0, past = 0;
    // Indices 0 to 5 have a place in the spawn table, 6 and 7 have none, so the objects made must
    // match the first group alone.
    for (int c : chosen) (c < 6 ? inTable : past)++;
    ASSERT_GT(past, 0);
    EXPECT_EQ(static_cast<int>(named("T").size()), inTable);
    EXPECT_TRUE(named("T6").empty());
    EXPECT_TRUE(named("T7").empty());
    EXPECT_EQ(env->prevIndex, env->enemyIndex);
}

TEST_F(RunnerWorld, FewerThanTwoTemplatesAreToldAndMakeNothing) {
    auto* env = engine.createObject("Envimoment")->addComponent<runner::Envimoment>();
    env->Enemys.push_back(marker("T0"));
    // Long enough for two or three spawns, had there been a second template to alternate with.
    seconds(10);
    EXPECT_TRUE(named("T").empty());
    EXPECT_TRUE(pf::log::contains("at least two obstacle templates"));
}

TEST_F(RunnerWorld, ObstaclesSlideLeftOnlyWhileTheRunIsOnAndGoAfterPassingMinusSeven) {
    auto* o = engine.createObject("Obstacle");
    o->localPosition = {5, -2.4f, 0};
    auto* item = o->addComponent<runner::Item>();
    frame();
    EXPECT_EQ(item->player.get(), player);
    EXPECT_FLOAT_EQ(item->speed, 0.04f);
    // The direction points right although the obstacle slides left: the move is subtracted from
    // the position.
    EXPECT_EQ(item->direction, (pf::Vec3{1, 0, 0}));
    float x = o->position().x;
    frame();
    EXPECT_NEAR(o->position().x, x - 0.06f, 1e-5f) << "0.04 plus the step length";
    EXPECT_FLOAT_EQ(o->position().y, -2.4f);

    player->isGame = false;
    x = o->position().x;
    seconds(1);
    EXPECT_EQ(o->position().x, x);

    // Standing still past the line is not enough: it goes after its next move.
    o->setPosition({-7.5f, -2.4f, 0});
    pf::ObjectRef ref(o);  // the object is freed at the end of the frame that removes it
    seconds(0.5f);
    EXPECT_TRUE(ref);
    player->isGame = true;
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(RunnerWorld, WithoutARunnerTaggedPlayerAnObstacleIsToldAndStaysPut) {
    // Changed before the first frame, in which an item looks up its runner. isGame is still true,
    // so it is the failed lookup that holds the obstacle at x = 2.
    player->gameObject().tag = "Untagged";
    auto* o = engine.createObject("Obstacle");
    o->localPosition = {2, 0, 0};
    o->addComponent<runner::Item>();
    seconds(1);
    EXPECT_EQ(o->position().x, 2);
    EXPECT_TRUE(pf::log::contains("no runner tagged"));
}

TEST_F(RunnerWorld, RemovedExactlyWhenAMoveReachesMinusSeven) {
    auto* o = engine.createObject("Obstacle");
    // Two moves of 0.06 from here end on the line itself, so the test fixes that reaching -7 is
    // enough to be removed.
    o->localPosition = {-6.88f, 0, 0};
    o->addComponent<runner::Item>();
    pf::ObjectRef ref(o);
    frame();  // start + first move: -6.94
    ASSERT_TRUE(ref);
    frame();  // -7.00
    EXPECT_FALSE(ref);
}

TEST_F(RunnerWorld, AnObstacleThatWaitsAStillSecondFirst) {
    auto* o = engine.createObject("Obstacle");
    o->localPosition = {5, 0, 0};
    o->addComponent<runner::Item>()->isWait1Sec = true;
    // 49 frames end just short of the second; five more reach 1.08 s, past the wait whichever step
    // it ends on.
    seconds(0.98f);
    EXPECT_EQ(o->position().x, 5);
    seconds(0.1f);
    EXPECT_LT(o->position().x, 5);
}

TEST_F(RunnerWorld, RandomSkinSizeAndHalfTurn) {
    auto skin = [](const char* n) {
        auto s = std::make_shared<pf::Sprite>();
        s->name = n;
        return s;
    };
    std::vector<pf::SpriteRef> skins = {skin("a"), skin("b"), skin("c")};
    std::set<std::string> picked;
    int turned = 0;
    // With three skins and sixty draws, missing one of them by chance is next to impossible.
    for (int i = 0; i < 60; ++i) {
        auto* o = engine.createObject("Obstacle");
        auto* sr = o->addComponent<pf::SpriteRenderer>();
        auto* item = o->addComponent<runner::Item>();
        item->spriteRenderer = sr;
        item->Skins = skins;
        item->isRandomSkin = item->isScale = item->isRotate = true;
        frame();
        ASSERT_TRUE(sr->sprite);
        picked.insert(sr->sprite->name);
        EXPECT_GE(o->localScale.x, 0.15f);
        EXPECT_LE(o->localScale.x, 0.3f);
        EXPECT_GE(o->localScale.y, 0.5f);
        EXPECT_LE(o->localScale.y, 0.7f);
        EXPECT_EQ(o->localScale.z, 0);
        EXPECT_TRUE(o->rotation() == 180 || o->rotation() == 0) << o->rotation();
        turned += o->rotation() == 180;
        pf::Component::destroy(o);
    }
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_GE(turned, 55) << "all but r = 0 are a half turn";
}

TEST_F(RunnerWorld, ARandomSkinWithoutSkinsIsToldAndKeepsItsSprite) {
    auto* o = engine.createObject("Obstacle");
    auto* sr = o->addComponent<pf::SpriteRenderer>();
    auto keep = std::make_shared<pf::Sprite>();
    // Set beforehand, so that a pick from the empty list would show as a changed or lost sprite.
    sr->sprite = keep;
    auto* item = o->addComponent<runner::Item>();
    item->spriteRenderer = sr;
    item->isRandomSkin = true;
    frame();
    EXPECT_EQ(sr->sprite, keep);
    EXPECT_TRUE(pf::log::contains("random skin"));
}

TEST_F(RunnerWorld, ParticlesDriftRightWhateverTheRunAndGoAtFour) {
    player->isGame = false;
    std::vector<pf::GameObject*> ps;
    for (int i = 0; i < 40; ++i) {
        auto* o = engine.createObject("Chastica");
        o->addComponent<runner::Chastica>();
        ps.push_back(o);
    }
    frame();
    for (auto* o : ps) {
        auto* c = o->getComponent<runner::Chastica>();
        EXPECT_GE(c->speed, 0.001f);
        EXPECT_LE(c->speed, 0.02f);
        EXPECT_EQ(o->localScale.x, o->localScale.y);
        EXPECT_GE(o->localScale.x, 0.2f);
        EXPECT_LE(o->localScale.x, 2.f);
        EXPECT_EQ(o->localScale.z, 0);
        // The objects start at x = 0, so after one frame the position is the move itself: the
        // particle's own speed plus the step length, to the right.
        EXPECT_NEAR(o->position().x, c->speed + kStep, 1e-5f);
    }
    pf::ObjectRef last(ps[0]);
    // Even the slowest particle crosses in one frame from here: 3.99 + 0.001 + 0.02 = 4.011.
    last->setPosition({3.99f, 0, 0});
    frame();
    EXPECT_FALSE(last);
}

TEST_F(RunnerWorld, TheEmitterSendsBurstsOfThreeToFiveAroundItself) {
    auto* emitter = engine.createObject("GenChastic");
    emitter->localPosition = {-50, 1.5f, 0};  // far left: no particle reaches x = 4 here
    auto* gen = emitter->addComponent<runner::GenChastic>();
    gen->chastica = {"Chastica", [](pf::GameObject& o) { o.localRotation = 30; }};
    frame();
    auto first = named("Chastica");
    ASSERT_GE(first.size(), 3u);
    ASSERT_LE(first.size(), 5u);
    for (auto* o : first) {
        EXPECT_FLOAT_EQ(o->position().x, -50);
        EXPECT_GE(o->position().y, 1.5f - 5);
        EXPECT_LE(o->position().y, 1.5f + 5);
        EXPECT_EQ(o->rotation(), 30) << "the template's own rotation";
    }
    EXPECT_GE(gen->value, 0.5f);
    EXPECT_LE(gen->value, 1.f);
    // Bursts keep coming: over ten seconds, ten to twenty of them.
    size_t before = named("Chastica").size();
    seconds(10);
    size_t made = named("Chastica").size() - before;
    // Ten bursts of three make the lower bound and twenty bursts of five the upper one;
    // subtracting `before` leaves the first burst out.
    EXPECT_GE(made, 30u);
    EXPECT_LE(made, 100u);
}

}  // namespace
