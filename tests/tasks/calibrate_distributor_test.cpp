#include "tasks/calibrate_disributor_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hub_fixture.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "tasks/chore_builders.h"
#include "tasks/rotate_circle.h"

namespace {

using tasks::CalibrateDisributorLogic;
using tasks::RotateCircle;

class DistributorTest : public taskstest::ChoreFixture {
protected:
    void start(const std::string& lang = "ENGLISH", uint64_t seed = 1) {
        buildChore(tasks::buildCalibrateDistributor, lang, seed);
        logic = chore->getComponent<CalibrateDisributorLogic>();
        ASSERT_NE(logic, nullptr);
        open();
    }
    RotateCircle* dial(int i) const {
        return (i == 1 ? logic->Circle1 : i == 2 ? logic->Circle2 : logic->Circle3).get();
    }
    pf::UIImage* connector(int i) const {
        return (i == 1 ? logic->Connected1 : i == 2 ? logic->Connected2 : logic->Connected3).get();
    }
    pf::Button* dialButton(int i) const {
        return (i == 1 ? logic->ButtonYellow : i == 2 ? logic->ButtonBlue : logic->ButtonWhite).get();
    }
    static const char* buttonName(int i) { return i == 1 ? "ButtonYellow" : i == 2 ? "ButtonBlue" : "ButtonWhite"; }

    // The state table's row: which dial runs, which button is pressable, which zone is on,
    // how many connectors are shown (from the first). 0 running: the completed row.
    void expectRow(int running, int shown) {
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE("dial " + std::to_string(i));
            EXPECT_EQ(dial(i)->enabled(), i == running);
            EXPECT_EQ(dialButton(i)->interactable, i == running);
            EXPECT_EQ(connector(i)->gameObject().getComponent<pf::Collider>()->enabled(), i == running);
            EXPECT_EQ(connector(i)->enabled(), i <= shown);
        }
    }
    // Turns the current dial until its marker sits in the middle of its zone (angle 0),
    // then steps once so the contact is reported.
    void aimIntoZone(int i) {
        dial(i)->gameObject().localRotation = -dial(i)->speed * 2;  // two steps before the middle
        frames(2);
    }
    void aimAway(int i) {
        dial(i)->gameObject().localRotation = 180;
        frames(2);
    }

    CalibrateDisributorLogic* logic = nullptr;
};

TEST_F(DistributorTest, StartsOnTheFirstDialRow) {
    start();
    EXPECT_EQ(CalibrateDisributorLogic::CurrentCircle, 1);
    EXPECT_FALSE(CalibrateDisributorLogic::isTrigger);
    expectRow(1, 0);
    // Only the running dial turns; the others keep their angles.
    float a1 = dial(1)->gameObject().localRotation, a2 = dial(2)->gameObject().localRotation;
    frames(10);
    EXPECT_NEAR(dial(1)->gameObject().localRotation, a1 + 10 * dial(1)->speed, 1e-3);
    EXPECT_EQ(dial(2)->gameObject().localRotation, a2);
}

TEST_F(DistributorTest, SpeedsAreDrawnInRangeAndBothWays) {
    int negative = 0, positive = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        start("ENGLISH", seed);
        float s = dial(1)->speed;
        EXPECT_GE(std::abs(s), 3.f);
        EXPECT_LE(std::abs(s), 4.5f);
        (s < 0 ? negative : positive)++;
    }
    EXPECT_GT(negative, 3);
    EXPECT_GT(positive, 3);
}

// The marker's shape against the zone, through the physics world: in the zone the flag is
// set on every step; once the marker leaves, it is cleared.
TEST_F(DistributorTest, MarkerInTheZoneSetsTheFlagLeavingClearsIt) {
    start();
    aimIntoZone(1);
    EXPECT_TRUE(CalibrateDisributorLogic::isTrigger);
    aimAway(1);
    EXPECT_FALSE(CalibrateDisributorLogic::isTrigger);
    // A dial whose zone is off never sets it.
    dial(2)->gameObject().localRotation = 0;
    frames(2);
    EXPECT_FALSE(CalibrateDisributorLogic::isTrigger);
}

TEST_F(DistributorTest, HitsAdvanceOneDialAtATimeAndTheThirdCompletes) {
    start("ESPAÑOL");
    aimIntoZone(1);
    press("ButtonYellow");
    EXPECT_EQ(CalibrateDisributorLogic::CurrentCircle, 2);
    EXPECT_FALSE(CalibrateDisributorLogic::isTrigger);
    expectRow(2, 1);
    EXPECT_EQ(sounds("rightInput"), 1);
    press("ButtonYellow");  // no longer pressable
    EXPECT_EQ(CalibrateDisributorLogic::CurrentCircle, 2);
    EXPECT_EQ(sounds("wrongInput"), 0);

    aimIntoZone(2);
    press("ButtonBlue");
    expectRow(3, 2);
    EXPECT_EQ(sounds("rightInput"), 2);

    aimIntoZone(3);
    std::string before = title();
    float stoppedAt = dial(3)->gameObject().localRotation;
    press("ButtonWhite");
    EXPECT_EQ(CalibrateDisributorLogic::CurrentCircle, 3);
    expectRow(0, 3);
    EXPECT_EQ(sounds("rightInput"), 2) << "the completing press plays only the completion clip";
    EXPECT_EQ(sounds("choreDone"), 1);
    EXPECT_EQ(title(), "¡tarea terminada!");
    EXPECT_NE(before, title());
    EXPECT_EQ(adRequests(), 1);
    frames(20);
    EXPECT_EQ(dial(3)->gameObject().localRotation, stoppedAt);
    for (int i = 1; i <= 3; ++i) press(buttonName(i));
    EXPECT_EQ(adRequests(), 1);
    EXPECT_EQ(sounds("wrongInput"), 0);
}

TEST_F(DistributorTest, AMissOnDialThreeGoesBackToDialOneWhereItStopped) {
    start();
    aimIntoZone(1);
    press("ButtonYellow");
    float dial1Angle = dial(1)->gameObject().localRotation;
    aimIntoZone(2);
    press("ButtonBlue");
    float dial2Angle = dial(2)->gameObject().localRotation;
    aimAway(3);
    press("ButtonWhite");
    EXPECT_EQ(sounds("wrongInput"), 1);
    EXPECT_EQ(CalibrateDisributorLogic::CurrentCircle, 1);
    expectRow(1, 0);
    EXPECT_EQ(title(), "Calibrate distributor");
    // Dial 1 turns on from its angle; dial 2 keeps its own.
    EXPECT_NEAR(dial(1)->gameObject().localRotation, dial1Angle + dial(1)->speed, std::abs(dial(1)->speed) * 1.01f);
    EXPECT_EQ(dial(2)->gameObject().localRotation, dial2Angle);
    EXPECT_EQ(adRequests(), 0);
}

TEST_F(DistributorTest, PressingAsTheMarkerLeavesIsAMiss) {
    start();
    aimIntoZone(1);
    ASSERT_TRUE(CalibrateDisributorLogic::isTrigger);
    // Turn it just out of the zone: after the step the contact has ended.
    dial(1)->gameObject().localRotation = 40;
    frames(1);
    press("ButtonYellow");
    EXPECT_EQ(sounds("wrongInput"), 1);
    EXPECT_EQ(CalibrateDisributorLogic::CurrentCircle, 1);
}

TEST_F(DistributorTest, UnknownLanguageKeepsTheTitleAndStillAsksForOneAd) {
    start("KLINGON");
    std::string before = title();
    for (int i = 1; i <= 3; ++i) {
        aimIntoZone(i);
        press(buttonName(i));
    }
    EXPECT_EQ(title(), before);
    EXPECT_EQ(sounds("choreDone"), 1);
    EXPECT_EQ(adRequests(), 1);
}

}  // namespace
