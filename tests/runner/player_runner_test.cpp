/*
 * Plays the runner scene inside the test process, following the character from the one-second wait
 * through jumps, score and rising speed to death, the lose panel and the stored record. The
 * fixture's beginRunning() leaves a run going; tests then place obstacles or set the score by hand
 * and step frames. Outcomes are read from the player's fields, the scene's texts, the event log
 * and the preferences. Tests with a table of cases build a new engine for each one, and since the
 * log and preferences are reached through global functions, they must be cleared or stored before
 * the step that depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event.h"
#include "runner/button_click.h"
#include "runner_test_support.h"

namespace {

using runnertest::kStep;
using runnertest::RunnerScene;

TEST_F(RunnerScene, WaitsOneSecondWithTheRecordShownAndTheJumpControlNotInteractable) {
    begin(app::kEnglish, 12.3456f);
    EXPECT_FALSE(player->isGame);
    EXPECT_TRUE(player->canJump);
    EXPECT_TRUE(player->canStep);
    EXPECT_EQ(player->score, 0);
    // The record is shown with two decimals, so 12.3456 rounds up to 12.35.
    EXPECT_EQ(text("hightscoreText"), "HIGH SCORE: 12.35");
    ASSERT_TRUE(player->jumpButton);
    EXPECT_FALSE(player->jumpButton->interactable);
    // Compares addresses: the field must hold the component on this very object, not just one like
    // it.
    EXPECT_EQ(&player->jumpButton->gameObject(), find("jumpButton"));
    EXPECT_EQ(player->anim, player->gameObject().child(0)->getComponent<pf::Animator>());
    EXPECT_FALSE(active("LosePanel"));
    EXPECT_TRUE(active("btnMenu"));

    // 0.9 s and then 1.1 s bracket the one-second wait, without depending on the exact step it
    // ends on.
    seconds(0.9f);
    EXPECT_FALSE(player->isGame);
    EXPECT_EQ(player->score, 0) << "no score before the run starts";
    EXPECT_FALSE(player->anim->getBool("isWalk"));
    seconds(0.2f);
    EXPECT_TRUE(player->isGame);
    EXPECT_TRUE(player->anim->getBool("isWalk"));
    EXPECT_FALSE(player->anim->getBool("isJump"));
}

TEST_F(RunnerScene, RecordLabelFollowsTheStoredLanguage) {
    struct Case {
        std::string id;
        std::string shown;
    } cases[] = {{app::kRussian, "РЕКОРД: 7"}, {"", "РЕКОРД: 7"}, {app::kSpanish, "REGISTRO: 7"}, {"DEUTSCH", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The label is written when the scene starts, so each case needs a new engine with its
        // language and record stored before the load. No physics system is added, as only that
        // label is read.
        pf::Engine e;
        pf::Prefs::setString(app::keys::kLocalization, c.id);
        pf::Prefs::setFloat(app::keys::kRunnerBest, 7);
        e.registerScene(9, "Runner", runner::buildRunnerScene);
        ASSERT_TRUE(e.loadSceneNow(9));
        e.frame(kStep);
        auto* t = e.findIncludingInactive("hightscoreText")->getComponent<pf::Text>();
        EXPECT_EQ(t->text, c.shown);
    }
}

TEST_F(RunnerScene, ScoreGrowsEveryPhysicsStepOfTheRunAndIsShownRounded) {
    beginRunning();
    float before = player->score;
    for (int i = 0; i < 10; ++i) frame();
    // Ten steps at 0.03 each.
    EXPECT_NEAR(player->score - before, 0.3f, 1e-4f);
    // Compared through the game's own displayForm(), so this checks that the label keeps up with
    // the score, not how the rounding works.
    EXPECT_EQ(text("scoreText"), runner::PlayerRunner::displayForm(player->score));
}

TEST_F(RunnerScene, TimeScaleRisesAtEachMarkAndStaysBelowTheFirst) {
    beginRunning();
    pf::time().timeScale = 1;
    // One step adds 0.03, giving 24.93, still short of the first mark.
    player->score = 24.9f;
    frame();
    EXPECT_FLOAT_EQ(pf::time().timeScale, 1) << "below 25 the scale of the start stays";
    const float marks[] = {25, 50, 100, 150, 300, 450, 600, 750, 900, 1000};
    const float scales[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.f};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(marks[i]);
        // Starting 0.02 short lets a single step of 0.03 cross: 24.98 becomes 25.01. The marks are
        // taken in rising order, so each frame runs at the scale the previous mark set.
        player->score = marks[i] - 0.02f;
        frame();  // one step (or two at a raised scale) crosses the mark
        EXPECT_GE(player->score, marks[i]);
        EXPECT_FLOAT_EQ(pf::time().timeScale, scales[i]);
    }
}

TEST_F(RunnerScene, AJumpAtTouchDownLeavesTheGroundWithTheRoadOffForATenthOfASecond) {
    beginRunning();
    ASSERT_TRUE(player->canJump);
    int jumpsBefore = sounds("jump");
    pf::GameObject* control = find("jumpButton");
    auto* click = control->getComponent<runner::ButtonClick>();
    // Only the press is sent, with no release, so the jump has to come from touch-down.
    click->onPointerDown(pf::PointerEvent{});
    EXPECT_EQ(sounds("jump"), jumpsBefore + 1);
    EXPECT_FALSE(player->canJump);
    // Contact with the road is what allows the next jump, so a road left on at take-off could
    // count as a landing straight away.
    EXPECT_FALSE(player->Road->enabled());
    EXPECT_TRUE(player->anim->getBool("isJump"));
    EXPECT_FALSE(player->anim->getBool("isWalk"));
    EXPECT_NEAR(player->rb->velocity().y, 9, 1e-3f) << "an impulse of 9 on a body of mass 1";
    float y0 = player->gameObject().position().y;

    // 0.08 s and then 0.12 s bracket the tenth of a second for which the road is off.
    seconds(0.08f);
    EXPECT_FALSE(player->Road->enabled());
    seconds(0.04f);
    EXPECT_TRUE(player->Road->enabled());
    // At 9 units a second the body climbs about one unit in 0.12 s, so half a unit leaves a wide
    // margin.
    EXPECT_GT(player->gameObject().position().y, y0 + 0.5f);

    // In the air a second press does nothing.
    player->ClickJump();
    EXPECT_EQ(sounds("jump"), jumpsBefore + 1);

    // Landing: the ground contact walks again and allows the next jump.
    seconds(1.4f);
    // 1.52 s have passed since take-off, enough for the flight to end and the ground contact to be
    // reported.
    EXPECT_NEAR(player->gameObject().position().y, runner::kGroundY, 0.05f);
    EXPECT_TRUE(player->canJump);
    EXPECT_TRUE(player->anim->getBool("isWalk"));
    EXPECT_FALSE(player->anim->getBool("isJump"));
    player->ClickJump();
    EXPECT_EQ(sounds("jump"), jumpsBefore + 2);
}

TEST_F(RunnerScene, JumpsBeforeTheRunStartsAreIgnored) {
    begin();
    seconds(0.5f);
    find("jumpButton")->getComponent<runner::ButtonClick>()->onPointerDown(pf::PointerEvent{});
    // This call goes round the control, so the refusal must come from the player itself and not
    // from jumpButton being not interactable.
    player->ClickJump();
    EXPECT_EQ(sounds("jump"), 0);
    EXPECT_TRUE(player->canJump);
    EXPECT_TRUE(player->Road->enabled());
}

TEST_F(RunnerScene, SpaceAndUpJumpLikeTheControl) {
    beginRunning();
    // The order matters: beginFrame() opens the input frame, the key event goes into it, and the
    // engine frame then reads it.
    pf::Input::beginFrame();
    pf::Input::keyDown(pf::Key::Space);
    frame();
    pf::Input::beginFrame();
    pf::Input::keyUp(pf::Key::Space);
    EXPECT_EQ(sounds("jump"), 1);
    // Lets the first jump land; a press in the air is ignored and the count would stay at 1.
    seconds(1.6f);
    ASSERT_TRUE(player->canJump);
    pf::Input::beginFrame();
    pf::Input::keyDown(pf::Key::Up);
    frame();
    EXPECT_EQ(sounds("jump"), 2);
}

TEST_F(RunnerScene, StepSoundsComeAtMostEveryFourTenthsAndNotOverTheJump) {
    beginRunning();
    spawner->stopAllCoroutines();  // no obstacles: a long clean run
    // Drops what was logged while the run was starting, so the count covers just the two seconds
    // that follow.
    pf::events::clear();
    seconds(2.0f);
    std::vector<double> at;
    for (const auto& e : pf::events::all())
        if (e.kind == "sound" && std::string(e.data["clip"]).starts_with("runnerStep")) at.push_back(e.t);
    // Two seconds at 0.4 s a step make five sounds; four to six allows for where the first one
    // falls.
    ASSERT_GE(at.size(), 4u);
    EXPECT_LE(at.size(), 6u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.4 - 1e-6);

    // While another sound plays on the same source, no step starts.
    player->audioSource->clip = player->jump;
    player->audioSource->play();
    ASSERT_TRUE(player->audioSource->isPlaying());
    // Cleared after play(), so that nothing this call logged is taken for a step.
    pf::events::clear();
    seconds(0.16f);
    EXPECT_EQ(pf::events::count("sound"), 0);
    seconds(0.5f);
    EXPECT_GE(pf::events::count("sound"), 1) << "steps again once it has ended";
}

TEST_F(RunnerScene, AnEnemyStopsTheCharacterWhereItIsEvenInTheAir) {
    beginRunning();
    spawner->stopAllCoroutines();
    // A raised scale, so that the reset to 1 on death can be seen.
    pf::time().timeScale = 1.4f;
    player->ClickJump();
    seconds(0.3f);
    float y = player->gameObject().position().y;
    ASSERT_GT(y, runner::kGroundY + 1);
    // The mine, lifted to where the character is.
    pf::GameObject* mine = obstacleAtPlayer(0);
    mine->setPosition({runner::kPlayerX, y + 0.4f, 0});
    frame();
    frame();
    EXPECT_EQ(sounds("kill"), 1);
    EXPECT_FALSE(player->isGame);
    EXPECT_FLOAT_EQ(pf::time().timeScale, 1);
    // Zero gravity is what keeps the body hanging at the height where it was hit; a hole leaves
    // gravity on instead.
    EXPECT_EQ(player->rb->gravityScale, 0);
    EXPECT_FALSE(player->gameObject().getComponent<pf::BoxCollider2D>()->enabled());
    EXPECT_TRUE(player->anim->getBool("isDeath"));
    EXPECT_FALSE(player->anim->getBool("isWalk"));
    EXPECT_FALSE(player->anim->getBool("isJump"));
    float stoppedAt = player->gameObject().position().y;
    float score = player->score;
    float mineX = mine->position().x;
    seconds(1.0f);
    EXPECT_NEAR(player->gameObject().position().y, stoppedAt, 1e-3f);
    EXPECT_EQ(player->score, score) << "no score after death";
    EXPECT_EQ(mine->position().x, mineX) << "obstacles stand still after death";
    // The fall plays once; then it lies still.
    EXPECT_EQ(player->anim->currentState(), "Dead");
    seconds(2.0f);
    EXPECT_EQ(player->anim->currentState(), "Dead");
}

TEST_F(RunnerScene, AHoleLetsTheCharacterFallThroughTheWalkway) {
    // The templates that carry the Hole tag. Each gets its own engine, because a run that has
    // ended cannot be used for the next one.
    for (int index : {2, 4, 5}) {
        SCOPED_TRACE(index);
        pf::events::clear();
        pf::Engine e;
        e.time().fixedDeltaTime = kStep;
        // An engine made by hand has no physics until it is added; the contacts and the fall
        // depend on it.
        e.addSystem(std::make_unique<pf::PhysicsSystem>());
        e.registerScene(9, "Runner", runner::buildRunnerScene);
        ASSERT_TRUE(e.loadSceneNow(9));
        // 55 frames are 1.1 s, just past the one-second wait.
        for (int i = 0; i < 55; ++i) e.frame(kStep);
        auto* p = e.findObjectOfType<runner::PlayerRunner>();
        auto* s = e.findObjectOfType<runner::Envimoment>();
        s->stopAllCoroutines();
        ASSERT_TRUE(p->isGame);
        auto at = runner::Envimoment::spawnPosition(index);
        // The height is the one the spawner would use; only x is changed, to put the hole under
        // the character at once.
        pf::GameObject* hole = e.instantiate(s->Enemys[index], {runner::kPlayerX, at->y, 0});
        EXPECT_EQ(hole->tag, "Hole");
        e.frame(kStep);
        e.frame(kStep);
        EXPECT_EQ(pf::events::count("sound", {{"clip", "fall"}}), 1);
        EXPECT_FALSE(p->isGame);
        EXPECT_EQ(p->rb->gravityScale, 1.5f) << "gravity stays on";
        EXPECT_FALSE(p->anim->getBool("isDeath"));
        float y = p->gameObject().position().y;
        for (int i = 0; i < 30; ++i) e.frame(kStep);
        EXPECT_LT(p->gameObject().position().y, y - 1) << "keeps falling";
    }
}

TEST_F(RunnerScene, TheLosePanelOpensTwoPointFourSecondsAfterDeathWithItsInterstitial) {
    // A record this low is beaten after four scoring steps of 0.03, so the run is sure to set a
    // new best.
    beginRunning(app::kEnglish, 0.1f);
    spawner->stopAllCoroutines();
    obstacleAtPlayer(3);
    frame();
    frame();
    ASSERT_FALSE(player->isGame);
    float score = player->score;
    // With the two frames above this is about 2.34 s after the obstacle was placed, and the next
    // wait brings it to 2.54 s: either side of 2.4.
    seconds(2.3f);
    EXPECT_FALSE(active("LosePanel"));
    EXPECT_EQ(pf::events::count("ad", {{"what", "show-called"}}), 0);
    seconds(0.2f);
    EXPECT_TRUE(active("LosePanel"));
    EXPECT_EQ(pf::events::count("ad", {{"what", "show-called"}}), 1);
    EXPECT_EQ(sounds("runnerLose"), 1);
    EXPECT_FALSE(active("scoreText"));
    EXPECT_FALSE(active("hightscoreText"));
    EXPECT_FALSE(active("btnMenu"));
    EXPECT_TRUE(active("Reload"));
    EXPECT_TRUE(active("Menu"));
    // A new best: stored unrounded, and shown as the record.
    EXPECT_EQ(pf::Prefs::getFloat(app::keys::kRunnerBest), score);
    std::string shown = runner::PlayerRunner::displayForm(score);
    EXPECT_EQ(text("resText"), "SCORE: " + shown + "\nHIGHT SCORE: " + shown);
}

// Death switches off the character's only shape, so a second obstacle touched in the same
// step reports nothing: one death, one lose panel, one interstitial request.
TEST_F(RunnerScene, AnEnemyAndAHoleTouchedInOneStepEndTheRunOnce) {
    beginRunning();
    spawner->stopAllCoroutines();
    obstacleAtPlayer(0);  // the mine
    obstacleAtPlayer(2);  // the breach
    frame();
    frame();
    ASSERT_FALSE(player->isGame);
    // Which of the two is touched first is left open, so the sounds are added up: exactly one of
    // them may play.
    EXPECT_EQ(sounds("kill") + sounds("fall"), 1);
    // Well past 2.4 s, so a second panel or interstitial request would have shown up by now.
    seconds(3.0f);
    EXPECT_EQ(pf::events::count("ad", {{"what", "show-called"}}), 1);
    EXPECT_EQ(sounds("runnerLose"), 1);
    EXPECT_TRUE(active("LosePanel"));
}

TEST_F(RunnerScene, TheRecordIsReplacedOnlyWhenBeaten) {
    struct Case {
        const char* name;
        float offset;  // stored record minus the run's score
        bool replaced;
    } cases[] = {{"beaten", -0.01f, true}, {"equal", 0, false}, {"higher", 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Engine e;
        e.time().fixedDeltaTime = kStep;
        e.addSystem(std::make_unique<pf::PhysicsSystem>());
        pf::Prefs::setString(app::keys::kLocalization, app::kSpanish);
        e.registerScene(9, "Runner", runner::buildRunnerScene);
        ASSERT_TRUE(e.loadSceneNow(9));
        // Runs the scene's start before the score is set by hand.
        e.frame(kStep);
        auto* p = e.findObjectOfType<runner::PlayerRunner>();
        // More decimals than the label shows, so a record stored in its rounded form, 31.23, would
        // fail the comparison below.
        p->score = 31.234567f;
        const float stored = p->score + c.offset;
        // Stored after the start has already read a record, so StartLoseMenu() has to read the
        // store again to decide.
        pf::Prefs::setFloat(app::keys::kRunnerBest, stored);
        // Saving clears the dirty mark, so dirty() afterwards tells whether StartLoseMenu() wrote
        // a record. In the equal case the value alone could not show it, both numbers being the
        // same.
        ASSERT_TRUE(pf::Prefs::save());
        p->StartLoseMenu();
        EXPECT_EQ(pf::Prefs::dirty(), c.replaced);
        float record = pf::Prefs::getFloat(app::keys::kRunnerBest);
        EXPECT_EQ(record, c.replaced ? p->score : stored);
        auto* res = e.findIncludingInactive("resText")->getComponent<pf::Text>();
        EXPECT_EQ(res->text, "PUNTAJE: 31.23\nREGISTRO: " + runner::PlayerRunner::displayForm(record));
    }
}

// A damaged store can hold a record that is no number at all: it would show as "nan" or
// "inf" and no score could ever beat it, so every later best would be lost.
TEST_F(RunnerScene, ACorruptStoredRecordIsToldAndCountsAsNoRecord) {
    struct Case {
        const char* name;
        // Any score would beat minus infinity, but it still makes no readable label, so it is
        // handled like the other two.
        float stored;
    } cases[] = {{"nan", std::nanf("")}, {"inf", INFINITY}, {"minus_inf", -INFINITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::log::clear();
        pf::Engine e;
        e.time().fixedDeltaTime = kStep;
        e.addSystem(std::make_unique<pf::PhysicsSystem>());
        pf::Prefs::setString(app::keys::kLocalization, app::kEnglish);
        pf::Prefs::setFloat(app::keys::kRunnerBest, c.stored);
        e.registerScene(9, "Runner", runner::buildRunnerScene);
        ASSERT_TRUE(e.loadSceneNow(9));
        e.frame(kStep);
        auto* record = e.findIncludingInactive("hightscoreText")->getComponent<pf::Text>();
        EXPECT_EQ(record->text, "HIGH SCORE: 0");
        // HG is the key the record is stored under, so the message tells which entry was bad.
        EXPECT_TRUE(pf::log::contains("HG"));
        auto* p = e.findObjectOfType<runner::PlayerRunner>();
        p->score = 4.5f;
        p->StartLoseMenu();
        // 4.5 > nan and 4.5 > inf are both false, so a plain comparison with the stored value
        // would keep the bad record.
        EXPECT_EQ(pf::Prefs::getFloat(app::keys::kRunnerBest), 4.5f) << "the run's score is the new record";
        auto* res = e.findIncludingInactive("resText")->getComponent<pf::Text>();
        EXPECT_EQ(res->text, "SCORE: 4.5\nHIGHT SCORE: 4.5");
    }
}

TEST_F(RunnerScene, ReloadAndMenuResetTheTimeScaleBeforeLoading) {
    beginRunning();
    pf::time().timeScale = 1.7f;
    // Only asks for the load. No frame runs before the checks, so the scale must have been reset
    // by the handler and not by the scene that comes next.
    player->Reload();
    EXPECT_FLOAT_EQ(pf::time().timeScale, 1);
    EXPECT_EQ(engine.pendingSceneLoad(), 9);
    pf::time().timeScale = 1.3f;
    player->Menu();
    EXPECT_FLOAT_EQ(pf::time().timeScale, 1);
    // The later request replaces the pending one: 9 from Reload() gives way to 0, the menu.
    EXPECT_EQ(engine.pendingSceneLoad(), 0);
    EXPECT_EQ(sounds("click"), 0) << "handlers that only load a scene play nothing";
}

}  // namespace
