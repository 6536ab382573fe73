/*
 * Steps an engine by hand in frames of mostly 0.1 s and checks how ad requests are answered, shown
 * and torn down. A request goes out through an interstitial or banner handle, waits in the ad
 * service for its delay, and comes back through the handle's callbacks. The checks read three
 * things: the counters those callbacks raise, the "ad" entries in the shared event log, and the
 * overlay or banner objects found in the engine. Two tests go further, one drawing the overlay
 * into memory to look at its pixels and one sending the back key. The screen size, event log, log
 * level and input outlive a single test, so they are set or put back around the tests.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ads/ads_service.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_system.h"

using namespace pf;
using namespace pf::ads;

namespace {

// An engine with the UI and the ad service, frames of 0.1 s, ad answers after 0.5 s.
class AdsTest : public ::testing::Test {
protected:
    // The event log is shared by the whole process, so entries from an earlier test must go before
    // anything is counted. The 720 x 1280 screen is what the rects in the tests are measured
    // against. With a delay of 0.5 s and frames of 0.1 s, four frames after a load nothing has
    // come back and the fifth brings the answer; most tests run six to have one to spare.
    void SetUp() override {
        log::setPrintLevel(LogLevel::Error);
        events::clear();
        ui::setScreenSize({720, 1280});
        uiSys = engine.addSystem(std::make_unique<UISystem>());
        service = engine.addSystem(std::make_unique<AdsService>());
        service->setLoadDelay(0.5);
        engine.frame(0.1f);
    }
    // Input is not reset here, so a test that presses keys has to do that itself.
    void TearDown() override {
        ui::clearScreenSize();
        log::setPrintLevel(LogLevel::Info);
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Banners log under words of their own, such as "banner-load", so "load" here counts
    // interstitial requests.
    int ads(const std::string& what) { return events::count("ad", {{"what", what}}); }

    // An interstitial wired to count its events.
    std::unique_ptr<InterstitialAd> interstitial() {
        // The handlers write to the fixture, which outlives an ad held in a test body. The caller
        // owns the handle, and letting go of the pointer ends the ad.
        auto ad = std::make_unique<InterstitialAd>("unit-i");
        ad->onAdLoaded = [this] { ++loaded; };
        ad->onAdFailedToLoad = [this] { ++failed; };
        ad->onAdOpening = [this] { ++opened; };
        ad->onAdClosed = [this] { ++closed; };
        return ad;
    }

    // The engine takes ownership of the systems added to it; the raw pointers below are valid as
    // long as it lives.
    Engine engine;
    UISystem* uiSys = nullptr;
    AdsService* service = nullptr;
    // GoogleTest builds a new fixture object for each test, so these start from zero each time.
    int loaded = 0, failed = 0, opened = 0, closed = 0;
};

// The delay cannot be checked on the fixture's service, because SetUp has already set it by hand.
// A second service that nobody has touched shows the value from the settings.
TEST_F(AdsTest, SettingsGiveTheDefaults) {
    EXPECT_EQ(service->fillMode(), FillMode::Always);
    AdsService fresh;  // reads the shipped settings again
    EXPECT_DOUBLE_EQ(fresh.loadDelay(), 0.5);
}

TEST_F(AdsTest, ALoadAnswersAfterTheDelayInRealTime) {
    auto ad = interstitial();
    engine.time().timeScale = 0;  // a paused game does not hold ads back
    ad->loadAd(AdRequest{});
    EXPECT_EQ(ads("load"), 1);
    EXPECT_EQ(loaded, 0) << "never inside the call";
    frames(4);  // 0.4 s
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    // The fifth frame brings the total to 0.5 s, and the answer arrives within that same frame.
    frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(events::count("ad", {{"what", "loaded"}, {"unit", "unit-i"}}), 1);
    // Another full second, twice the delay, would bring out a second answer if the request were
    // still queued.
    frames(10);
    EXPECT_EQ(loaded, 1) << "answered once";
}

// The length of the list sets how many loads a case makes. Alternate begins with a filled one.
struct FillCase {
    FillMode mode;
    std::vector<bool> fills;  // outcome of successive loads
};

class FillModes : public AdsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillModes, DecideEachLoad) {
    service->setFillMode(GetParam().mode);
    auto ad = interstitial();
    for (size_t i = 0; i < GetParam().fills.size(); ++i) {
        // The counters keep adding up over the loop, so each load is judged by the difference. For
        // Alternate, the third load takes loaded from 1 to 2 and leaves failed at 1.
        int l = loaded, f = failed;
        ad->loadAd(AdRequest{});
        frames(6);
        bool filled = GetParam().fills[i];
        EXPECT_EQ(loaded - l, filled ? 1 : 0) << "load " << i;
        EXPECT_EQ(failed - f, filled ? 0 : 1) << "load " << i;
        // A failed load must also leave the handle not loaded, even when the load before it was
        // filled.
        EXPECT_EQ(ad->isLoaded(), filled) << "load " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FillModes,
                         ::testing::Values(FillCase{FillMode::Always, {true, true, true}},
                                           FillCase{FillMode::Never, {false, false, false}},
                                           FillCase{FillMode::Alternate, {true, false, true, false}}),
                         [](const auto& info) {
                             // The returned name becomes the last part of the test's name, so it
                             // must be unique and made of letters, digits or underscores.
                             switch (info.param.mode) {
                                 case FillMode::Always: return std::string("Always");
                                 case FillMode::Never: return std::string("Never");
                                 default: return std::string("Alternate");
                             }
                         });

// With one count for both formats the banner would be the second load and go unfilled. Both being
// filled shows that each format starts its own sequence.
TEST_F(AdsTest, AlternateCountsEachFormatApart) {
    service->setFillMode(FillMode::Alternate);
    auto ad = interstitial();
    BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
    ad->loadAd(AdRequest{});
    banner.loadAd(AdRequest{});
    frames(6);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_TRUE(banner.isLoaded());
}

// Covers both early cases: no request made yet, and a request still waiting. The lookup includes
// inactive objects, so an overlay built but hidden would fail as well.
TEST_F(AdsTest, ShowBeforeLoadedDoesNothing) {
    auto ad = interstitial();
    ad->show();
    ad->loadAd(AdRequest{});
    ad->show();  // still loading
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ads("opened"), 0);
    EXPECT_FALSE(service->interstitialOpen());
    EXPECT_EQ(engine.findIncludingInactive("AdClose"), nullptr);
}

TEST_F(AdsTest, ShowOpensTheOverlayAndItsCloseButtonClosesIt) {
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    frames(6);
    ad->show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ads("opened"), 1);
    EXPECT_TRUE(service->interstitialOpen());
    EXPECT_FALSE(ad->isLoaded()) << "an interstitial is shown once";
    // Showing uses up the loaded ad, so this second call must neither open another overlay nor
    // call the handler again.
    ad->show();
    EXPECT_EQ(opened, 1);

    frames(1);
    GameObject* close = engine.find("AdClose");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->getComponent<Button>(), nullptr);
    // The click goes straight to the button's handler, without a pointer or a hit test. The
    // callback, the log entry and the service's state must change inside the call; the overlay's
    // objects are only looked for one frame later.
    close->getComponent<Button>()->click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads("closed"), 1);
    EXPECT_FALSE(service->interstitialOpen());
    frames(1);
    EXPECT_EQ(engine.find("AdClose"), nullptr);
    EXPECT_EQ(engine.find("AdOverlay"), nullptr);
}

// The overlay must sit above every game canvas, however high, and swallow taps around
// the close button.
TEST_F(AdsTest, TheOverlayIsOnTopOfEverything) {
    // A button that fills the whole canvas leaves no spot where a tap could miss the game by
    // chance.
    GameObject* game = ui::makeCanvas(engine.activeScene(), "GameCanvas", 500);
    int gameTaps = 0;
    ui::makeButton(
        game, "Everything", "x", [&] { ++gameTaps; }, ui::Place::fill());
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    frames(6);
    ad->show();
    frames(1);
    Rect r;
    ASSERT_TRUE(UISystem::screenRectOf(*engine.find("AdClose"), r));
    EXPECT_GE(r.w, 80.f) << "big enough to hit";
    // The rect is in the UI's reference units while the raycast wants screen points, hence the
    // conversion.
    auto hit = uiSys->raycast(ui::referenceToScreen(r.center()));
    ASSERT_NE(hit.handler, nullptr);
    EXPECT_EQ(hit.handler->name, "AdClose");
    // An element without a handler means that the tap landed on something that has no action. Had
    // it passed through the overlay, the game's button would be the handler here.
    auto elsewhere = uiSys->raycast(ui::referenceToScreen({360, 1200}));
    EXPECT_NE(elsewhere.element, nullptr);
    EXPECT_EQ(elsewhere.handler, nullptr) << "a tap beside the close button reaches nothing";
}

TEST_F(AdsTest, TheOverlayOutlivesASceneLoad) {
    engine.registerScene(1, "Next", [](Scene& s) { s.createObject("Thing"); });
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    frames(6);
    ad->show();
    ASSERT_TRUE(engine.loadSceneNow(1));
    frames(1);
    EXPECT_NE(engine.find("AdClose"), nullptr);
    // Closing after the scene change still has to reach the handle's callback, so the link between
    // the two must survive the load.
    service->closeInterstitial();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsTest, DestroyStopsEveryCallback) {
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    ad->destroy();
    // Runs past the moment when the answer would have been due.
    frames(6);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(ads("loaded"), 0);
    EXPECT_FALSE(ad->isLoaded());
    ad->loadAd(AdRequest{});  // refused after destroy
    ad->show();
    frames(6);
    // The counters only go up, so a sum of zero means that neither callback ran.
    EXPECT_EQ(loaded + opened, 0);
}

// onAdClosed stands for a closed ad, not for a handle taken down by its owner, so destroy()
// removes the overlay without calling it.
TEST_F(AdsTest, DestroyingAShownAdRemovesItWithoutAClosedCallback) {
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    frames(6);
    ad->show();
    ad->destroy();
    EXPECT_FALSE(service->interstitialOpen());
    EXPECT_EQ(closed, 0);
    frames(1);
    EXPECT_EQ(engine.find("AdOverlay"), nullptr);
}

TEST_F(AdsTest, AHandleGoneWhileLoadingIsForgotten) {
    // The temporary handle is destroyed at the end of this statement while its request is still
    // waiting. The service must not call into it later, and the request has to leave the queue
    // too.
    interstitial()->loadAd(AdRequest{});  // the handle dies at once
    frames(6);
    EXPECT_EQ(ads("loaded"), 0);
    EXPECT_EQ(service->pendingCount(), 0u);
}

TEST_F(AdsTest, TheClosedHandlerMayDestroyTheAd) {
    auto ad = interstitial();
    // Replaces the counting handler from the fixture. The ad is torn down while its own callback
    // is still running, and the service must still finish closing and log it once.
    ad->onAdClosed = [&] {
        ad->destroy();
        ++closed;
    };
    ad->loadAd(AdRequest{});
    frames(6);
    ad->show();
    service->closeInterstitial();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads("closed"), 1);
}

// The first request would be due at 0.5 s. The second goes out at 0.3 s and is due at 0.8 s, so
// nothing has come at 0.6 s and exactly one answer has come by 0.9 s.
TEST_F(AdsTest, AReloadSupersedesTheEarlierAnswer) {
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    frames(3);
    ad->loadAd(AdRequest{});
    frames(3);
    EXPECT_EQ(loaded, 0) << "the first request no longer counts";
    frames(3);
    EXPECT_EQ(loaded, 1);
}

// The handler must not run inside initialize(), so a caller can finish its own setup first. It
// then runs once, and the later frames must not repeat it.
TEST_F(AdsTest, InitialisationCompletesOnALaterFrame) {
    int done = 0;
    MobileAds::setRequestConfiguration(RequestConfiguration{});
    MobileAds::initialize([&](InitializationStatus s) {
        EXPECT_TRUE(s.ready);
        ++done;
    });
    EXPECT_EQ(done, 0);
    engine.frame(0.0f);  // even a frame of no time is a later frame
    EXPECT_EQ(done, 1);
    frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(MobileAds::initialized());
}

TEST_F(AdsTest, ABannerShowsAtTheBottomOnceLoadedUntilDestroyed) {
    auto banner = std::make_unique<BannerView>("unit-b", AdSize::Banner, AdPosition::Bottom);
    int ok = 0;
    banner->onAdLoaded = [&] { ++ok; };
    banner->loadAd(AdRequest{});
    EXPECT_EQ(ads("banner-load"), 1);
    // At 0.2 s the load is still waiting, so no strip may exist yet. Unlike an interstitial, a
    // banner appears by itself once loaded, with no call to show it.
    frames(2);
    EXPECT_EQ(engine.find("AdBanner"), nullptr);
    frames(4);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(ads("banner-shown"), 1);
    GameObject* strip = engine.find("AdBanner");
    ASSERT_NE(strip, nullptr);
    Rect r;
    ASSERT_TRUE(UISystem::screenRectOf(*strip, r));
    // The strip spans the full width and is 100 high. Its lower edge sits on the screen's, so its
    // top is at 1180.
    EXPECT_NEAR(r.w, 720, 0.5);
    EXPECT_NEAR(r.h, 100, 0.5);
    EXPECT_NEAR(r.y + r.h, 1280, 0.5);
    banner->destroy();
    frames(1);
    EXPECT_EQ(engine.find("AdBanner"), nullptr);
    EXPECT_FALSE(service->bannerShown());
}

TEST_F(AdsTest, AFailedBannerShowsNothing) {
    service->setFillMode(FillMode::Never);
    BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
    int fail = 0;
    banner.onAdFailedToLoad = [&] { ++fail; };
    banner.loadAd(AdRequest{});
    frames(6);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(ads("banner-failed"), 1);
    EXPECT_EQ(ads("banner-shown"), 0);
    EXPECT_EQ(engine.find("AdBanner"), nullptr);
}

TEST(FillModeNames, RoundTrip) {
    for (FillMode m : {FillMode::Always, FillMode::Never, FillMode::Alternate})
        EXPECT_EQ(fillModeFromString(toString(m)), m);
    // An unknown name gives an empty result instead of falling back to some mode.
    EXPECT_FALSE(fillModeFromString("sometimes"));
}

// What the player sees: the overlay drawn offscreen. The close button must be red and
// bright at its centre; the shade dark. CREW_AD_SHOTS=<dir> keeps the picture.
TEST_F(AdsTest, TheOverlayLooksRight) {
    // SDL_ttf has to be running before the UI can draw text.
    ASSERT_EQ(TTF_Init(), 0);
    // The software renderer draws straight into this surface, so no window is needed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* native = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(native, nullptr);
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    {
        // The inner block makes the wrapper and both ads go away before the SDL renderer and
        // surface they draw with are destroyed.
        Renderer renderer(native);
        BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
        banner.loadAd(AdRequest{});
        auto ad = interstitial();
        ad->loadAd(AdRequest{});
        frames(6);
        ad->show();
        frames(1);
        // The background's channels are 0.2, 0.4 and 0.6, which add up to 1.2. The limit of 0.3
        // below therefore asks the shade to take away at least three quarters of the light.
        renderer.clear(Color::rgb(0x336699));
        uiSys->render(renderer);
        Image img = renderer.readPixels();
        if (const char* dir = std::getenv("CREW_AD_SHOTS")) {
            std::string path = std::string(dir) + "/ad_overlay.png";
            // This surface borrows the image's pixels instead of copying them, so it must be freed
            // while img is still alive. A row is four bytes for each pixel.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                                                img.width * 4, SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(s, path.c_str());
            SDL_FreeSurface(s);
        }
        Rect r;
        ASSERT_TRUE(UISystem::screenRectOf(*engine.find("AdClose"), r));
        // The sample lies 8 pixels in from the button's top left corner. Screen and surface are
        // both 720 x 1280, so the rect serves directly as pixel positions.
        Color c = unpackRGBA(img.at(static_cast<int>(r.x + 8), static_cast<int>(r.y + 8)));
        EXPECT_GT(c.r, 0.6f);
        EXPECT_LT(c.g, 0.5f);
        Color shade = unpackRGBA(img.at(10, 640));
        EXPECT_LT(shade.r + shade.g + shade.b, 0.3f) << "the game behind is dimmed";
    }
    SDL_DestroyRenderer(native);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

}  // namespace

// The back key answers an open interstitial first: it closes the ad, and the scene under
// it does not see the press.
TEST_F(AdsTest, BackKeyClosesAnOpenInterstitialAndIsConsumed) {
    auto ad = interstitial();
    ad->loadAd(AdRequest{});
    frames(6);
    ad->show();
    ASSERT_TRUE(service->interstitialOpen());

    // Adds one for each update that still sees the back press, so a press that leaked past the ad
    // would show up as 1.
    struct BackWatcher : Component {
        int presses = 0;
        void update() override { presses += Input::backPressed(); }
    };
    auto* watcher = engine.createObject("Watcher")->addComponent<BackWatcher>();
    frames(1);
    // Input is stepped by hand here: a new input frame begins, the key changes, and then the
    // engine frame reads it.
    Input::beginFrame();
    Input::keyDown(Key::Back);
    engine.frame(0.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(service->interstitialOpen());
    EXPECT_EQ(watcher->presses, 0);

    // The key is released in a frame of its own, so the next keyDown is a fresh press.
    Input::beginFrame();
    Input::keyUp(Key::Back);
    engine.frame(0.1f);
    Input::beginFrame();
    Input::keyDown(Key::Back);  // with no ad open the press reaches the game
    engine.frame(0.1f);
    EXPECT_EQ(watcher->presses, 1);
    // The key is still held at this point and TearDown leaves input alone.
    Input::reset();
}
