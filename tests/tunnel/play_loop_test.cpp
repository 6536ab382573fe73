// The play loop ticked by hand: turning, scrolling, trimming, walls, drops, score, balls.
#include <gtest/gtest.h>

#include <cmath>

#include "tunnel_fixture.h"

namespace tunneltest {
namespace {

using Corvane::Direction;
using Corvane::GameState;

// The pointer stays down until lift() is called with the same id 0, so frames ticked in between
// see a held finger.
void tap() { pf::Input::pointerDown(0, {360, 900}); }
void lift() { pf::Input::pointerUp(0, {360, 900}); }

TEST_F(TunnelFixture, StartsIdleWithOnePanel) {
    begin();
    EXPECT_TRUE(gm->ready());
    EXPECT_EQ(gm->gameState, GameState::Idle);
    EXPECT_TRUE(panels[0]->activeSelf());
    // Panel 0 is the start panel; 2 belongs to play and 3 to the finished run, as later tests
    // check.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(panels[i]->activeSelf());
    ASSERT_TRUE(gm->player);
    EXPECT_EQ(gm->player->gameObject().position(), (pf::Vec3{0, 0, 0}));
    EXPECT_NE(engine.find("drop_pool"), nullptr);
    EXPECT_NE(engine.find("mesh"), nullptr);
    // Idle: nothing moves.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(gm->tunnelObject->position().y, 0.f);
}

TEST_F(TunnelFixture, EachTapTurnsOnceAndTheChannelFallsAtTheClimbRate) {
    // Equal limits take the chance out of the segment length, and 40 units leave the ball a long
    // way to go: a wall hit would stop the motion measured below.
    begin([](GameManager& g) { g.minTunnelLengthInUnits = g.maxTunnelLengthInUnits = 40; });
    gm->Play();
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_TRUE(panels[2]->activeSelf());
    frame();
    EXPECT_EQ(gm->playerDirection, Direction::Left);
    EXPECT_LT(gm->player->gameObject().position().x, 0);
    tap();
    frame();
    EXPECT_EQ(gm->playerDirection, Direction::Right);
    for (int i = 0; i < 5; ++i) frame();  // held: no more turns
    EXPECT_EQ(gm->playerDirection, Direction::Right);
    // The release gets a frame of its own, so that the next tap counts as a new press and not as
    // the old one still held.
    lift();
    frame();
    tap();
    frame();
    EXPECT_EQ(gm->playerDirection, Direction::Left);
    lift();
    // The ball stays on y = 0; the channel falls by speed x 0.7071 a second.
    float y0 = gm->tunnelObject->position().y;
    // Six frames of 0.05 make the 0.3 seconds in the expected fall. The ball's path runs at 45
    // degrees, so the climb takes cos 45 = 0.7071 of the speed.
    for (int i = 0; i < 6; ++i) frame(0.05f);
    EXPECT_EQ(gm->player->gameObject().position().y, 0.f);
    EXPECT_EQ(gm->player->gameObject().position().z, 0.f);
    EXPECT_NEAR(y0 - gm->tunnelObject->position().y, 0.3f * gm->speed * 0.70710677f, 1e-4);
}

TEST_F(TunnelFixture, ScoreRoundsHalfToEven) {
    // The score is ten points per unit the channel has fallen. -12.25 gives 122.5, which goes down
    // to the even 122, while -12.35 gives 123.5, which goes up to the even 124.
    struct Case {
        float y;
        int score;
    } cases[] = {{-12.25f, 122}, {-12.35f, 124}, {-0.04f, 0}, {-3.0f, 30}};
    // With no speed the frame leaves the channel at the height set by hand, so the score depends
    // on that height alone.
    begin([](GameManager& g) { g.speed = 0; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        gm->ChangeGameState(GameState::Playing);
        gm->tunnelObject->setPosition({0, c.y, 0});
        frame();
        EXPECT_EQ(gm->CurrentScore(), c.score);
    }
}

TEST_F(TunnelFixture, WallHitEndsTheRunWithThePreviousFramesScore) {
    begin();
    gm->Play();
    int before = -1;
    for (int i = 0; i < 2000 && gm->gameState == GameState::Playing; ++i) {
        // Read before the frame is ticked, so after the loop it holds the score from before the
        // frame that hit the wall. The limit of 2000 frames ends a run that hits nothing, and the
        // assertion below then fails.
        before = gm->CurrentScore();
        frame();
    }
    ASSERT_EQ(gm->gameState, GameState::Over);
    EXPECT_TRUE(panels[3]->activeSelf());
    EXPECT_GT(before, 0);
    EXPECT_EQ(GameManager::HighScore(), before);
    EXPECT_EQ(GameManager::TimesPlayed(), 1);
    // Stopped: the channel and the ball stay, the camera keeps easing toward the ball.
    float y = gm->tunnelObject->position().y, x = gm->player->gameObject().position().x;
    float gap = std::abs(cam->gameObject().position().x - x);
    frame();
    EXPECT_EQ(gm->tunnelObject->position().y, y);
    EXPECT_EQ(gm->player->gameObject().position().x, x);
    // The camera closes at least a tenth of the gap in one frame; the small addition allows for
    // float rounding.
    EXPECT_LE(std::abs(cam->gameObject().position().x - x), gap * 0.9f + 1e-6f);
    // A second hit in the same state records nothing.
    gm->OnBallCollision();
    EXPECT_EQ(GameManager::TimesPlayed(), 1);
}

TEST_F(TunnelFixture, WallTestCountsABallThatWentThrough) {
    begin();
    gm->player->gameObject().setPosition({0, 0, 0});
    // A wall along x from -1 to 1 at height 0.5 once laid flat: the ball of radius 0.2 at
    // the origin does not reach it; moved up to touch it, or far beyond it, it hits.
    pf::Vec2 a = GameManager::RotateVector2({-1, 0.5f}, -45), b = GameManager::RotateVector2({1, 0.5f}, -45);
    gm->tunnelObject->setPosition({0, 0, 0});
    // The top of the ball is at 0.2 and the wall at 0.5. At height 0.3 the two just touch, and
    // that already counts as a hit.
    EXPECT_FALSE(gm->CheckWallCollision(a, b));
    for (float y : {0.3f, 0.5f, 50.f, 100.5f}) {
        SCOPED_TRACE(y);
        gm->player->gameObject().setPosition({GameManager::RotateVector2({0, y}, -45), 0});
        EXPECT_TRUE(gm->CheckWallCollision(a, b));
    }
    // A ball 100 units past the wall still hits, so one long frame cannot carry it through
    // unnoticed. The reach is limited, though: 100.8 lies outside it.
    gm->player->gameObject().setPosition({GameManager::RotateVector2({0, 100.8f}, -45), 0});
    EXPECT_FALSE(gm->CheckWallCollision(a, b));
    // Crosswise the span is widened by the radius at both ends.
    gm->player->gameObject().setPosition({GameManager::RotateVector2({1.19f, 0.5f}, -45), 0});
    // The wall ends at 1 and the radius adds 0.2, so the limit is 1.2: 1.19 hits and 1.25 misses.
    EXPECT_TRUE(gm->CheckWallCollision(a, b));
    gm->player->gameObject().setPosition({GameManager::RotateVector2({1.25f, 0.5f}, -45), 0});
    EXPECT_FALSE(gm->CheckWallCollision(a, b));
}

// Puts a pooled drop into the manager's list as if the channel had laid it there. The position is
// set after the parent, so the change of parent cannot move the drop away from the given point.
pf::GameObject* placeDrop(GameManager* gm, pf::Vec3 at) {
    pf::GameObject* o = gm->dropObjectPool->GetObject();
    o->setParent(gm->tunnelObject.get(), false);
    o->setPosition(at);
    o->setActive(true);
    gm->drops.emplace_back(o->getComponent<Corvane::Drop>());
    return o;
}

TEST_F(TunnelFixture, DropsArePickedUpAtTheTwoRadii) {
    begin();
    // The two radii add up to 0.4, and a distance of exactly that much counts as touching; 0.41
    // does not. One drop lies along x and the other along y, so both axes matter.
    pf::GameObject* touching = placeDrop(gm, {0.4f, 0, 0});
    pf::GameObject* apart = placeDrop(gm, {0, 0.41f, 0});
    gm->CheckCollisions();
    EXPECT_FALSE(touching->activeSelf());
    EXPECT_TRUE(apart->activeSelf());
    ASSERT_EQ(gm->drops.size(), 1u);
    EXPECT_FLOAT_EQ(GameManager::DropsCollected(), 1);
    // A picked-up copy goes back out of the pool.
    EXPECT_EQ(gm->dropObjectPool->GetObject(), touching);
}

TEST_F(TunnelFixture, DropsBelowTheViewAreDropped) {
    begin();
    const float bottom = -6.4f;
    pf::GameObject* onEdge = placeDrop(gm, {2, bottom, 0});
    // nextafter gives the closest float under the edge, which pins the comparison: a drop exactly
    // on the edge stays, and the smallest step below it is removed.
    pf::GameObject* below = placeDrop(gm, {2, std::nextafter(bottom, -10.f), 0});
    gm->CheckDropsOffScreen();
    EXPECT_TRUE(onEdge->activeSelf());
    EXPECT_FALSE(below->activeSelf());
    EXPECT_EQ(gm->drops.size(), 1u);
}

TEST_F(TunnelFixture, LongRunsKeepTheListsShort) {
    begin([](GameManager& g) { g.speed = 8; });
    gm->Play();
    size_t most = 0;
    // Steer by the channel itself: turn when the ball passes the middle of the next corner.
    for (int i = 0; i < 60 * 40 && gm->gameState == GameState::Playing; ++i) {
        most = std::max(most, gm->tunnelVertices.size());
        frame();
        // Keep playing whatever happens to the ball: only the lists matter here.
        if (gm->gameState == GameState::Over) gm->ChangeGameState(GameState::Playing);
        // A tap comes once in 40 frames and is let go one frame later, since a finger held down
        // would turn the ball only once.
        if (i % 40 == 0) {
            tap();
        } else if (i % 40 == 1) {
            lift();
        }
    }
    // More than 60 sizes show that the channel really grew long, while the vertex list stayed
    // under 80, that is, under 20 rows of four.
    EXPECT_GT(gm->tunnelSizes.size(), 60u);
    EXPECT_LT(most, 4u * 20);
    // Two neighbouring rows are joined by 12 indices, or four triangles. A channel of 12 vertices
    // has three rows and two gaps, which makes 24 indices.
    EXPECT_EQ(gm->tunnelTriangles.size(), (gm->tunnelVertices.size() / 4 - 1) * 12);
}

TEST_F(TunnelFixture, ResetWhilePlayingStartsAfresh) {
    // A certain drop chance makes sure there are drops in the channel when Reset is called;
    // otherwise the empty list afterwards would prove nothing.
    begin([](GameManager& g) { g.dropChance = 1; });
    gm->Play();
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_FALSE(gm->drops.empty());
    // Kept only to compare addresses. It must not be dereferenced after Reset, which replaces the
    // channel.
    pf::GameObject* oldTunnel = gm->tunnelObject.get();
    gm->Reset();
    EXPECT_EQ(gm->gameState, GameState::Idle);
    EXPECT_EQ(gm->CurrentScore(), 0);
    EXPECT_TRUE(gm->drops.empty());
    EXPECT_NE(gm->tunnelObject.get(), oldTunnel);
    EXPECT_EQ(gm->tunnelVertices.size(), 12u);
    EXPECT_EQ(gm->player->gameObject().position().x, 0.f);
    EXPECT_EQ(cam->gameObject().position().x, 0.f);
    pf::GameObject* pool = engine.find("drop_pool");
    // The copies must be back under the pool and switched off, not left hanging on the channel
    // that was replaced.
    for (auto& d : gm->dropObjectPool->instantiatedObjects) {
        EXPECT_FALSE(d->activeSelf());
        EXPECT_EQ(d->parent(), pool);
    }
    frame();
    EXPECT_TRUE(oldTunnel == nullptr || engine.find("mesh") == gm->tunnelObject.get());
}

TEST_F(TunnelFixture, SwapPlayerOutOfRangeChangesNothing) {
    begin();
    gm->SwapPlayer(2);
    EXPECT_EQ(ballIndex(), 2);
    gm->player->gameObject().setPosition({1.5f, 0, 0});
    // The catalogue has four balls, so -1 and 4 are the nearest indices outside it on either side.
    for (int bad : {-1, 4}) {
        SCOPED_TRACE(bad);
        // Without clearing, the message logged for -1 would also satisfy the check for 4.
        pf::log::clear();
        gm->SwapPlayer(bad);
        EXPECT_TRUE(pf::log::contains("Player index out of range."));
        EXPECT_EQ(ballIndex(), 2);
        EXPECT_EQ(GameManager::CurrentPlayerIndex(), 2);
    }
    gm->SwapPlayer(3);
    EXPECT_EQ(ballIndex(), 3);
    EXPECT_EQ(gm->player->gameObject().position().x, 1.5f);  // in the old one's place
}

TEST_F(TunnelFixture, AStoredBallOutsideTheCatalogueFallsBackToTheFirst) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and a
    // literal of another type would break the type deduction of this list.
    for (int stored : {4, 17, -1, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        // The index is read while the scene starts, so it has to be stored before begin().
        pf::Prefs::setInt(Corvane::keys::kCurrentPlayerIndex, stored);
        begin();
        EXPECT_EQ(ballIndex(), 0);
        EXPECT_EQ(GameManager::CurrentPlayerIndex(), 0);
        EXPECT_TRUE(pf::log::contains("not in the catalogue"));
        engine.shutdown();
        SetUp();
    }
}

TEST_F(TunnelFixture, SetUpStopsOnEditorErrors) {
    // The change is made before the manager sets itself up, so it stands for a mistake made in the
    // editor. Setup then stops before the channel is built.
    begin([](GameManager& g) { g.playerInfos.clear(); });
    EXPECT_TRUE(pf::log::contains("There are no player infos!"));
    EXPECT_FALSE(gm->ready());
    EXPECT_FALSE(gm->tunnelObject);
    gm->Reset();  // a button of a mode that cannot play does nothing
    EXPECT_FALSE(gm->tunnelObject);
    engine.shutdown();
    SetUp();
    begin([](GameManager& g) { g.gameCamera->orthographic = false; });
    EXPECT_TRUE(pf::log::contains("GameCamera must be an orthographic camera!"));
    EXPECT_FALSE(gm->player);
}

}  // namespace
}  // namespace tunneltest
