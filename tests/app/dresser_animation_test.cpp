// The animation viewer's controller with the character's real animator states.
#include <gtest/gtest.h>

#include <vector>

#include "app/dresser/animation_mode.h"
#include "app/dresser/crew_animations.h"
#include "app/localization.h"
#include "app_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "tests/support/param_names.h"

namespace {

using app::AnimationMode;

// Builds the viewer scene with a character that has the real animator states, a caption and the
// controller, then runs one frame. Tests press the button by calling ChangeAnim and read the
// animator, renderer, caption and event log.
class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        // Captions follow the stored language, so it is set before the scene loads and the tests
        // can expect English text.
        pf::Prefs::setString(app::keys::kLocalization, app::kEnglish);
        engine.registerScene(8, "AnimationViewer", [this](pf::Scene& s) {
            auto* crew = s.createObject("Player");
            renderer = crew->addComponent<pf::SpriteRenderer>();
            animator = crew->addComponent<pf::Animator>();
            app::addCrewAnimations(*animator, pf::Color::rgb(0xd7263d));
            mode = s.createObject("AnimationMode")->addComponent<AnimationMode>();
            mode->anim = animator;
            mode->CaptionText = s.createObject("CaptionText")->addComponent<pf::Text>();
        });
        // Emptied just before the load, so requests() counts only what this scene causes.
        pf::events::clear();
        ASSERT_TRUE(engine.loadSceneNow(8));
        engine.frame(1 / 60.f);
    }
    int requests() const { return pf::events::count("ad", {{"what", "show-called"}}); }

    apptest::FreshPrefs prefs;
    pf::Engine engine;
    AnimationMode* mode = nullptr;
    pf::Animator* animator = nullptr;
    pf::SpriteRenderer* renderer = nullptr;
};

// currAnim holds the animation for the next press, not the one playing. It starts at 1 while the
// animator is still at 0, so the first press leaves the idle state.
TEST_F(Viewer, StartsOnTheDefaultUntilTheFirstPress) {
    EXPECT_EQ(mode->currAnim, 1);
    EXPECT_EQ(animator->getInteger("currAnimation"), 0);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(mode->CaptionText->text, "Idle");
    EXPECT_TRUE(renderer->sprite) << "the idle state shows the standing picture";
}

TEST_F(Viewer, PressesCycleThroughTheSevenAndRequestOnEvenOnes) {
    // Press n plays animation n % 7: press 6 gives 6, press 7 goes back to 0 and press 8 gives 1.
    const int expectedValue[] = {1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0};
    // A request comes when the value just set is even and not 0. In the first round these are
    // presses 2, 4 and 6. In the second, values 2, 4 and 6 fall on presses 9, 11 and 13. Presses 7
    // and 14 set 0 and ask for nothing.
    const std::vector<int> requestAt = {2, 4, 6, 9, 11, 13};
    int expectedRequests = 0;
    for (int press = 1; press <= 14; ++press) {
        mode->ChangeAnim();
        engine.frame(1 / 60.f);
        int value = expectedValue[press - 1];
        ASSERT_EQ(animator->getInteger("currAnimation"), value) << "press " << press;
        EXPECT_EQ(animator->currentState(), app::crewAnimationState(value)) << "press " << press;
        EXPECT_EQ(mode->CaptionText->text, AnimationMode::animationName(value));
        if (std::find(requestAt.begin(), requestAt.end(), press) != requestAt.end()) ++expectedRequests;
        // The running total is checked after each press, so a request that comes one press early
        // or late fails at that press.
        EXPECT_EQ(requests(), expectedRequests) << "after press " << press;
    }
}

TEST_F(Viewer, SevenStatesDrawDistinctly) {
    // Each state, a short while in, differs from every other in frame or motion.
    struct Pose {
        pf::SpriteRef sprite;
        pf::Vec2 offset, scale;
        float rotation, alpha;
    };
    std::vector<Pose> poses;
    for (int i = 0; i < AnimationMode::kAnimations; ++i) {
        animator->setInteger("currAnimation", i);
        // All states are sampled at the same age, so a difference comes from the state and not
        // from the moment chosen.
        for (int f = 0; f < 33; ++f) engine.frame(1 / 60.f);  // 0.55 s into the state
        ASSERT_EQ(animator->currentState(), app::crewAnimationState(i));
        poses.push_back({renderer->sprite, renderer->visualOffset, renderer->visualScale, renderer->visualRotation,
                         renderer->alpha});
    }
    // Two poses count as the same only when sprite, vertical offset, horizontal scale, rotation
    // and alpha all agree within 0.001. One clear difference is enough to tell two states apart.
    auto same = [](const Pose& a, const Pose& b) {
        auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
        return a.sprite == b.sprite && near(a.offset.y, b.offset.y) && near(a.scale.x, b.scale.x) &&
               near(a.rotation, b.rotation) && near(a.alpha, b.alpha);
    };
    // Starting j after i compares each pair once and no state with itself, which makes 21 pairs
    // for seven states.
    for (int i = 0; i < AnimationMode::kAnimations; ++i)
        for (int j = i + 1; j < AnimationMode::kAnimations; ++j)
            EXPECT_FALSE(same(poses[i], poses[j]))
                << app::crewAnimationState(i) << " vs " << app::crewAnimationState(j);
    EXPECT_LT(poses[6].alpha, 0.8f) << "vanishing fades";
    EXPECT_GT(poses[3].offset.y, 0.5f) << "jumping leaves the ground";
}

TEST_F(Viewer, VanishComesBackAfterFading) {
    animator->setInteger("currAnimation", 6);
    // 100 frames are about 1.67 s, when the figure has nearly faded out. The next 40 bring it to
    // about 2.33 s, shortly after the restart, when it must be visible again without a change of
    // state.
    for (int f = 0; f < 100; ++f) engine.frame(1 / 60.f);
    EXPECT_LT(renderer->alpha, 0.05f);
    for (int f = 0; f < 40; ++f) engine.frame(1 / 60.f);  // past 2.2 s: the state restarts
    EXPECT_GT(renderer->alpha, 0.6f);
    EXPECT_EQ(animator->currentState(), "Vanish");
}

// The id is the stored language and walk is the caption expected after one press from the start,
// which plays animation 1.
struct CaptionCase {
    std::string id;
    std::string walk;
};
class ViewerCaption : public Viewer, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ViewerCaption, NamesTheAnimationInTheStoredLanguage) {
    // The scene was already built with English stored, so the press has to read the preference
    // again for the new language to show.
    pf::Prefs::setString(app::keys::kLocalization, GetParam().id);
    // A marker text shows whether the press wrote a caption. For the unknown language KLINGON it
    // must stay as it is.
    mode->CaptionText->text = "before";
    mode->ChangeAnim();
    EXPECT_EQ(mode->CaptionText->text, GetParam().walk);
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerCaption,
                         ::testing::Values(CaptionCase{app::kRussian, "Шагает"}, CaptionCase{app::kEnglish, "Walk"},
                                           CaptionCase{app::kSpanish, "Caminar"}, CaptionCase{"", "Шагает"},
                                           CaptionCase{"KLINGON", "before"}),
                         [](const auto& info) { return testsupport::languageName(info.param.id); });

// The count must go on without an animator: two presses take currAnim from 1 to 3, and the second,
// for animation 2, still makes its request.
TEST_F(Viewer, PressWithoutAnAnimatorStillCountsAndWarns) {
    mode->anim = nullptr;
    pf::log::clear();
    mode->ChangeAnim();
    mode->ChangeAnim();
    EXPECT_TRUE(pf::log::contains("no animator"));
    EXPECT_EQ(mode->currAnim, 3);
    EXPECT_EQ(requests(), 1);
}

// Valid indexes run from 0 to 6, so -1 and 7 are the nearest values outside. Both lookups answer
// with an empty string instead of reading past their names.
TEST(ViewerNames, OutOfRangeIsEmpty) {
    EXPECT_EQ(AnimationMode::animationName(-1), "");
    EXPECT_EQ(AnimationMode::animationName(7), "");
    EXPECT_EQ(app::crewAnimationState(7), "");
}

}  // namespace
