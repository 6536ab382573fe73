/*
 * Checks how ads behave as scenes load, run and unload, by driving an engine frame by frame and
 * counting the "ad" events that result. The interstitial is reached through static calls and is
 * shared by the whole process, while the banner view belongs to one controller. Because of that
 * shared state the fixture resets it before and after each test. A test loads a scene, runs frames
 * until something has loaded or a time has passed, and then reads the events, the static state or
 * the time scale.
 */
#include <gtest/gtest.h>

#include "app/ads_controller.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"

namespace {

using app::AdsController;

// Two scenes holding an AdsController, on the offline ad service.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The static ad state and the event log outlive a test, so both are emptied before the
        // engine gets its ad service and scenes.
        AdsController::resetProcessState();
        pf::events::clear();
        service = engine.addSystem(std::make_unique<pf::ads::AdsService>());
        service->setFillMode(pf::ads::FillMode::Always);
        for (int i = 0; i < 2; ++i)
            engine.registerScene(i, "Ads" + std::to_string(i), [this](pf::Scene& s) {
                // Runs at each scene load, so after a scene change this pointer names the
                // controller of the newest scene.
                controller = s.createObject("AdsController")->addComponent<AdsController>();
            });
    }
    // Runs while the engine member is still alive, because gtest destroys the fixture only after
    // TearDown.
    void TearDown() override { AdsController::resetProcessState(); }

    void frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Runs frames until the interstitial has loaded (a few seconds at most).
    bool waitLoaded() {
        // Gives up after 600 frames, which is 10 s of game time at 1/60 s each. The pointer is
        // tested first because there may be no interstitial yet.
        for (int i = 0; i < 600 && !(AdsController::interstitial() && AdsController::interstitial()->isLoaded()); ++i)
            engine.frame(1 / 60.f);
        // Asked again here because the loop also ends when its frames run out.
        return AdsController::interstitial() && AdsController::interstitial()->isLoaded();
    }
    static int adEvents(const std::string& what) { return pf::events::count("ad", {{"what", what}}); }
    // Game times at which interstitial loads were asked for.
    static std::vector<double> loadTimes() {
        std::vector<double> out;
        for (auto& e : pf::events::all())
            if (e.kind == "ad" && e.data.value("what", "") == "load") out.push_back(e.t);
        return out;
    }

    pf::Engine engine;
    pf::ads::AdsService* service = nullptr;
    AdsController* controller = nullptr;
};

TEST_F(AdsFixture, ShowWithNothingLoadedDoesNothing) {
    // Both early calls must be counted as "show-called" without opening anything, which gives the
    // 2 and the 0 expected below.
    AdsController::Show();  // before any controller exists
    ASSERT_TRUE(engine.loadSceneNow(0));
    AdsController::Show();  // while the first one is still loading
    frames(2);
    EXPECT_EQ(adEvents("show-called"), 2);
    EXPECT_EQ(adEvents("opened"), 0);
    EXPECT_FALSE(AdsController::onScreen());
    EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(AdsFixture, AnOpenInterstitialFreezesTimeAndItsCloseResumes) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(AdsController::isLoaded());
    // A value other than 1 tells a resume that sets the scale to 1 from one that restores the
    // earlier scale.
    engine.time().timeScale = 2.5f;  // e.g. a runner that sped up
    AdsController::Show();
    frames(2);
    EXPECT_TRUE(AdsController::onScreen());
    EXPECT_EQ(engine.time().timeScale, 0);
    // Frames still run while the ad is open, but with a time scale of 0 the game clock must not
    // move, so exact equality is expected.
    double frozen = engine.time().time;
    frames(30);
    EXPECT_EQ(engine.time().time, frozen);

    service->closeInterstitial();  // the player taps the close button
    frames(2);
    EXPECT_FALSE(AdsController::onScreen());
    EXPECT_FALSE(AdsController::isLoaded());
    EXPECT_EQ(engine.time().timeScale, 1);  // not the 2.5 from before
    // Nothing new is requested until the next check: Show finds nothing.
    AdsController::Show();
    frames(2);
    EXPECT_EQ(adEvents("opened"), 1);
}

TEST_F(AdsFixture, ChecksRunEveryTimeoutWhileNothingLoads) {
    // Set before the scene loads, so that even the first request goes unfilled.
    service->setFillMode(pf::ads::FillMode::Never);
    ASSERT_TRUE(engine.loadSceneNow(0));
    // 650 s of game time in quarter-second frames.
    frames(2600, 0.25f);
    std::vector<double> t = loadTimes();
    // Created: one request; checks at 0, 300 and 600 s each request again.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[0], 0, 0.3);
    EXPECT_NEAR(t[1], 0, 0.3);
    EXPECT_NEAR(t[2], 300, 0.3);
    EXPECT_NEAR(t[3], 600, 0.3);
}

TEST_F(AdsFixture, ALoadedInterstitialIsNotRequestedAgainByChecks) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    ASSERT_TRUE(waitLoaded());
    // The 2500 quarter-second frames below make 625 s, long enough to pass the checks at 300 s and
    // 600 s. Neither may add a load event.
    size_t before = loadTimes().size();
    frames(2500, 0.25f);
    EXPECT_EQ(loadTimes().size(), before);
    EXPECT_TRUE(AdsController::interstitial()->isLoaded());
}

TEST_F(AdsFixture, ANewScenesControllerDiscardsALoadedInterstitial) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    ASSERT_TRUE(waitLoaded());
    auto* loaded = AdsController::interstitial();
    // Unlike loadSceneNow, this asks for a change that the following frame carries out.
    engine.loadScene(1);
    frames(1);
    // Only the address of the earlier interstitial is compared. The old pointer is not followed
    // after the scene change.
    EXPECT_NE(AdsController::interstitial(), loaded);
    EXPECT_FALSE(AdsController::interstitial()->isLoaded());
    AdsController::Show();
    frames(1);
    EXPECT_EQ(adEvents("opened"), 0);
    // The fresh one loads in its turn.
    EXPECT_TRUE(waitLoaded());
}

TEST_F(AdsFixture, BannerComesAfterInitialisationOnALaterFrame) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    // No frame has run since the load, so initialisation cannot have produced a banner yet.
    EXPECT_FALSE(controller->bannerView);
    // Waits up to 120 frames, 2 s of game time, and stops as soon as the banner view exists.
    for (int i = 0; i < 120 && !controller->bannerView; ++i) frames(1);
    ASSERT_TRUE(controller->bannerView);
    EXPECT_GE(adEvents("banner-load"), 1);
}

TEST_F(AdsFixture, ABannerOutlivesItsSceneAndTheNextControllerAsksForItsOwn) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    for (int i = 0; i < 120 && adEvents("banner-shown") == 0; ++i) frames(1);
    ASSERT_EQ(adEvents("banner-shown"), 1);
    engine.loadScene(1);
    for (int i = 0; i < 120 && adEvents("banner-shown") < 2; ++i) frames(1);
    // Two loads and two showings without a destroy show that the second controller made its own
    // request, and that the scene change did not take the first banner away.
    EXPECT_EQ(adEvents("banner-destroyed"), 0);
    EXPECT_EQ(adEvents("banner-load"), 2);
    EXPECT_EQ(adEvents("banner-shown"), 2);
    EXPECT_TRUE(service->bannerShown());
}

TEST_F(AdsFixture, ChecksStopWhenTheSceneUnloads) {
    // With nothing filled, a check that was still running would ask for a load. A loaded
    // interstitial would silence the checks and the test would prove nothing.
    service->setFillMode(pf::ads::FillMode::Never);
    engine.registerScene(2, "NoAds", [](pf::Scene& s) { s.createObject("Nothing"); });
    ASSERT_TRUE(engine.loadSceneNow(0));
    frames(2);
    engine.loadScene(2);
    frames(1);
    // Counted after the frame that swaps the scenes, so requests made by the old scene are already
    // included.
    size_t before = loadTimes().size();
    frames(2500, 0.25f);
    EXPECT_EQ(loadTimes().size(), before);
}

}  // namespace
