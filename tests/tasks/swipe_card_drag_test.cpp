// The card chore as built for the hub, played with pointer drags: the card follows the
// finger and its contact shape meets the reader's checkpoints in the physics world.
#include <gtest/gtest.h>

#include "chore_panel_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "tasks/card.h"
#include "tasks/chore_builders.h"
#include "tasks/swipe_card.h"

namespace {

using choretest::ChoreFixture;

class SwipeDrag : public ChoreFixture {
protected:
    void open(const std::string& languageId = app::kEnglish, pf::Vec2 screen = {720, 1280}) {
        pf::ui::setScreenSize(screen);
        pf::Camera::setScreenSizeOverride(int(screen.x), int(screen.y));
        setLanguage(languageId);
        build([this](pf::Scene&, pf::GameObject* canvas) { root = tasks::buildSwipeCard(canvas); });
        root->setActive(true);
        frame();
        chore = root->getComponent<tasks::SwipeCard>();
        ASSERT_NE(chore, nullptr);
        pf::events::clear();
    }
    void TearDown() override {
        ChoreFixture::TearDown();
        pf::Camera::setScreenSizeOverride(0, 0);
    }
    // The slot's left end, where a swipe starts (left of the first checkpoint).
    pf::Vec2 slotStart() {
        pf::Vec2 first = centreOf("SwipePoints0");
        pf::Vec2 second = centreOf("SwipePoints1");
        return {first.x - (second.x - first.x) * 0.9f, first.y};
    }
    // Takes the card out of its wallet to the slot's left end: across below the reader,
    // then up into the slot.
    void insertCard() {
        pf::Vec2 from = centreOf("Card");
        pf::Vec2 below{slotStart().x, from.y};
        down(from);
        for (int i = 1; i <= 8; ++i) moveTo(from + (below - from) * (i / 8.f));
        for (int i = 1; i <= 8; ++i) moveTo(below + (slotStart() - below) * (i / 8.f));
        up(slotStart());
    }
    // One swipe along the slot in `frames` frames of 1/60 s.
    void swipe(int frames) { drag(centreOf("Card"), centreOf("SwipePoints4"), frames); }

    pf::GameObject* root = nullptr;
    tasks::SwipeCard* chore = nullptr;
};

TEST_F(SwipeDrag, TheCardFollowsTheFingerFromTheWalletIntoTheDragLayer) {
    open();
    pf::GameObject* card = find("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent()->name, "Wallet");
    pf::Vec2 from = centreOf("Card");
    pf::Vec2 to{300, 520};
    down(from);
    moveTo(from + pf::Vec2{20, -20});
    EXPECT_EQ(card->parent(), find("DragParent"));
    EXPECT_EQ(text("textInfo"), "Swipe the card");
    moveTo(to);
    pf::Vec2 at = centreOf("Card");
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.y, to.y, 0.5f);
    up(to);
    // Released: the card stays where it was let go.
    frames(5);
    EXPECT_NEAR(centreOf("Card").x, to.x, 0.5f);
    // Its contact shape is under it in the world, as the main camera sees it.
    pf::Vec2 screenOfShape = pf::Camera::main()->worldToScreenPoint(card->position());
    EXPECT_NEAR(screenOfShape.x, to.x, 1.f);
    EXPECT_NEAR(screenOfShape.y, to.y, 1.f);
}

TEST_F(SwipeDrag, ASwipeAtAFittingSpeedCompletesTheChore) {
    open();
    chore->_countdownMax = 0.2f;  // the strictest draw
    insertCard();
    EXPECT_EQ(chore->currentSwipePointIndex(), 0) << "the slot's end lies outside the first checkpoint";
    EXPECT_FLOAT_EQ(find("ReaderProgress")->getComponent<pf::RectTransform>()->sizeDelta.x, 0);
    swipe(18);  // 0.3 s along the slot
    EXPECT_FALSE(chore->isGame);
    EXPECT_EQ(text("textInfo"), "Success");
    EXPECT_EQ(text("NameGame"), "task completed!");
    EXPECT_EQ(interstitialRequests(), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"choreDone"});
    // The reader says so too: a full bar and the green lamp.
    frame();
    EXPECT_TRUE(find("ReaderLampGreen")->activeInHierarchy());
    EXPECT_FALSE(find("ReaderLampRed")->activeInHierarchy());
    EXPECT_FLOAT_EQ(find("ReaderProgress")->getComponent<pf::RectTransform>()->sizeDelta.x, 352);

    // The card no longer follows the finger.
    pf::Vec2 rest = centreOf("Card");
    drag(rest, {360, 900}, 10);
    EXPECT_NEAR(centreOf("Card").x, rest.x, 0.5f);
    EXPECT_NEAR(centreOf("Card").y, rest.y, 0.5f);
    EXPECT_EQ(interstitialRequests(), 1);
}

TEST_F(SwipeDrag, ATooSlowSwipeShowsTheErrorAndANewDragTheInstruction) {
    open();
    chore->_countdownMax = 0.7f;  // the most lenient draw
    insertCard();
    swipe(360);  // six seconds along the slot
    EXPECT_TRUE(chore->isGame);
    EXPECT_EQ(text("textInfo"), "Error");
    auto heard = sounds();
    EXPECT_GE(std::count(heard.begin(), heard.end(), "wrongInput"), 1);
    EXPECT_FALSE(find("ReaderLampGreen")->activeInHierarchy());
    EXPECT_EQ(interstitialRequests(), 0);

    // Back to the start and a quick swipe: the new drag puts the instruction back first.
    down(centreOf("Card"));
    moveTo(centreOf("Card") + pf::Vec2{-10, 0});
    EXPECT_EQ(text("textInfo"), "Swipe the card");
    pf::Vec2 from = centreOf("Card");
    for (int i = 1; i <= 12; ++i) moveTo(from + (slotStart() - from) * (float(i) / 12));
    up(slotStart());
    swipe(15);
    EXPECT_FALSE(chore->isGame);
    EXPECT_EQ(text("textInfo"), "Success");
}

TEST_F(SwipeDrag, ASwipeFromRightToLeftDoesNotComplete) {
    open();
    chore->_countdownMax = 0.7f;
    drag(centreOf("Card"), centreOf("SwipePoints4") + pf::Vec2{60, 0}, 12);
    drag(centreOf("Card"), slotStart(), 20);
    EXPECT_TRUE(chore->isGame);
    EXPECT_LE(chore->currentSwipePointIndex(), 1);
}

struct ScreenCase {
    const char* name;
    pf::Vec2 size;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class SwipeDragScreens : public SwipeDrag, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SwipeDragScreens, TheSwipeWorksOnEveryScreenShape) {
    open(app::kSpanish, GetParam().size);
    chore->_countdownMax = 0.2f;
    insertCard();
    swipe(18);
    EXPECT_FALSE(chore->isGame);
    EXPECT_EQ(text("textInfo"), "Éxito");
    EXPECT_EQ(text("NameGame"), "¡tarea terminada!");
}

INSTANTIATE_TEST_SUITE_P(Screens, SwipeDragScreens,
                         ::testing::Values(ScreenCase{"portrait", {720, 1280}}, ScreenCase{"wide", {1280, 720}},
                                           ScreenCase{"tall", {1080, 2340}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

TEST_F(SwipeDrag, TheRedLampFlashesWhenASwipeRunsOutOfTime) {
    open();
    chore->_countdownMax = 0.3f;
    insertCard();
    pf::Vec2 from = centreOf("Card");
    down(from);
    for (int i = 1; i <= 10; ++i) moveTo(from + pf::Vec2{10.f * i, 0});  // into the first checkpoint
    ASSERT_EQ(chore->currentSwipePointIndex(), 1);
    EXPECT_GT(find("ReaderProgress")->getComponent<pf::RectTransform>()->sizeDelta.x, 0);
    frames(20);  // the finger rests: too slow
    EXPECT_EQ(text("textInfo"), "Error");
    EXPECT_TRUE(find("ReaderLampRed")->activeInHierarchy());
    EXPECT_FLOAT_EQ(find("ReaderProgress")->getComponent<pf::RectTransform>()->sizeDelta.x, 0);
    frames(60);
    EXPECT_FALSE(find("ReaderLampRed")->activeInHierarchy());
    up(centreOf("Card"));
}

}  // namespace
