/*
 * Keeps one interstitial for the whole process and one banner per controller. On awake a
 * controller requests an interstitial, starts a repeating check that replaces one that isn't
 * loaded, and initializes the ad client, whose completion leads to the banner a frame later. Ad
 * callbacks update the static flags and the game's time scale, so these outlast the controller
 * that requested the ad.
 */
#include "app/ads_controller.h"

#include "app/ad_words.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/system/system.h"

namespace app {

std::unique_ptr<pf::ads::InterstitialAd> AdsController::s_interstitial;
std::vector<std::unique_ptr<pf::ads::BannerView>> AdsController::s_leftBanners;
bool AdsController::_done = false;
bool AdsController::_open = false;

namespace {
std::string interstitialUnit() { return pf::sys::setting("ads.interstitialUnit", "crew-interstitial-test"); }
std::string bannerUnit() { return pf::sys::setting("ads.bannerUnit", "crew-banner-test"); }
}  // namespace

AdsController::AdsController() {
    // The name must match the one given to invokeRepeating in awake.
    bindMethod("Check", [this] { Check(); });
}

AdsController::~AdsController() = default;

pf::ads::InterstitialAd* AdsController::interstitial() { return s_interstitial.get(); }

void AdsController::resetProcessState() {
    if (s_interstitial) s_interstitial->destroy();
    s_interstitial.reset();
    _done = false;
    _open = false;
}

void AdsController::awake() {
    installAdWords();  // before anything is shown
    RequestInterstitial();
    if (timeout <= 0) {
        pf::log::warning("AdsController: timeout must be positive; using 300 s");
        timeout = 300;
    }
    // Runs after the timeout is corrected, so the period is positive: a timeout of 0 repeats every
    // 300 s.
    invokeRepeating("Check", 0, static_cast<float>(timeout));
    pf::ads::MobileAds::setRequestConfiguration(pf::ads::RequestConfiguration{});
    // The completion may come after this scene has ended: act only while we live.
    std::weak_ptr<pf::LifeToken> alive = lifeToken();
    pf::ads::MobileAds::initialize([this, alive](pf::ads::InitializationStatus status) {
        auto token = alive.lock();
        // The token may still be held elsewhere after its owner ends, so its flag is tested as
        // well before `this` is used.
        if (token && token->alive) HandleInitCompleteAction(status);
    });
}

void AdsController::Show() {
    pf::events::record("ad", {{"what", "show-called"}, {"loaded", s_interstitial && s_interstitial->isLoaded()}});
    if (s_interstitial && s_interstitial->isLoaded()) s_interstitial->show();
}

void AdsController::RequestInterstitial() {
    // A fresh interstitial every time, even over a loaded one that was never shown.
    if (s_interstitial) s_interstitial->destroy();
    s_interstitial = std::make_unique<pf::ads::InterstitialAd>(interstitialUnit());
    // The handlers capture no controller, because the interstitial can outlive the one that made
    // it. They are set before loadAd so that no result is missed.
    s_interstitial->onAdLoaded = [] { InterstitialLoaded(); };
    s_interstitial->onAdFailedToLoad = [] { InterstitialFailedToLoad(); };
    s_interstitial->onAdOpening = [] { InterstitialOpened(); };
    s_interstitial->onAdClosed = [] { InterstitialClosed(); };
    s_interstitial->loadAd(CreateAdRequest());
}

void AdsController::RequestBannerAd() {
    DestroyBannerAds();
    bannerView =
        std::make_unique<pf::ads::BannerView>(bannerUnit(), pf::ads::AdSize::Banner, pf::ads::AdPosition::Bottom);
    bannerView->loadAd(CreateAdRequest());
}

void AdsController::DestroyBannerAds() {
    if (!bannerView) return;
    bannerView->destroy();
    bannerView.reset();
}

void AdsController::onDestroy() {
    // Moving the view out keeps it from being destroyed with this component.
    if (bannerView) s_leftBanners.push_back(std::move(bannerView));
}

pf::ads::AdRequest AdsController::CreateAdRequest() { return pf::ads::AdRequest{}; }

void AdsController::Check() {
    // A failed or closed ad waits for the next tick: with 300 s, one closed at 310 s is replaced
    // at 600 s, unless another controller awakes sooner.
    if (!(s_interstitial && s_interstitial->isLoaded())) RequestInterstitial();
}

void AdsController::HandleInitCompleteAction(const pf::ads::InitializationStatus& initstatus) {
    (void)initstatus;
    startCoroutine(bannerNextFrame());
}

pf::Task AdsController::bannerNextFrame() {
    co_await pf::nextFrame();
    RequestBannerAd();
}

void AdsController::InterstitialLoaded() { _done = true; }

void AdsController::InterstitialFailedToLoad() {}

void AdsController::InterstitialOpened() {
    _open = true;
    pf::time().timeScale = 0;
}

void AdsController::InterstitialClosed() {
    // Destroyed but not reset: this runs inside a handler the object owns, and freeing it would
    // free that handler mid-call.
    if (s_interstitial) s_interstitial->destroy();
    _open = false;
    _done = false;
    // Time returns to 1, whatever the scale was before the ad opened.
    pf::time().timeScale = 1;
}

}  // namespace app
