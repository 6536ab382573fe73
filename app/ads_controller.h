#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace pf::ads {
class InterstitialAd;
class BannerView;
class AdRequest;
struct InitializationStatus;
}  // namespace pf::ads

namespace app {

// Advertising pacing. Each scene that shows ads holds one; it keeps the one interstitial of
// the process loaded (re-requesting it every `timeout` seconds while it is missing) and
// shows a banner. Any mode asks for an interstitial with AdsController::Show(), which shows
// one only if it is loaded and never waits. An open interstitial freezes game time.
class AdsController : public pf::Component {
public:
    AdsController();
    ~AdsController() override;

    int timeout = 300;  // seconds between availability checks
    std::unique_ptr<pf::ads::BannerView> bannerView;

    // Shows the interstitial if one is loaded; otherwise does nothing.
    static void Show();
    static bool isLoaded() { return _done; }
    static bool onScreen() { return _open; }

    void RequestInterstitial();
    void RequestBannerAd();
    void DestroyBannerAds();
    static pf::ads::AdRequest CreateAdRequest();
    void Check();
    void HandleInitCompleteAction(const pf::ads::InitializationStatus& initstatus);

    // Registered on each interstitial; they touch only process-wide state.
    static void InterstitialLoaded();
    static void InterstitialFailedToLoad();
    static void InterstitialOpened();
    static void InterstitialClosed();

    static pf::ads::InterstitialAd* interstitial();
    // Drops the process-wide interstitial and flags (between tests, or at shutdown).
    static void resetProcessState();

    void awake() override;
    // The banner outlives its scene: a scene that ends leaves its banner to the ad client
    // (the next scene's controller asks for its own).
    void onDestroy() override;

private:
    pf::Task bannerNextFrame();

    static std::unique_ptr<pf::ads::InterstitialAd> s_interstitial;
    static std::vector<std::unique_ptr<pf::ads::BannerView>> s_leftBanners;
    static bool _done;
    static bool _open;
};

}  // namespace app
