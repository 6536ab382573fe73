#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace pf::ads {

// A full-screen ad for one ad unit: load it, and once loaded show it once. Events come on
// the main thread: loaded / failed-to-load from the AdsService's frame pump, opening from
// show(), closed when the player taps the close button. After destroy() (or the object's
// end) no event is delivered any more.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void()> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;

    void loadAd(const AdRequest& request);
    // Loaded and not yet shown: an interstitial is shown once.
    bool isLoaded() const;
    // Opens it full screen if loaded; otherwise does nothing.
    void show();
    void destroy();

    const std::string& adUnitId() const;
    bool isShowing() const;

    // Shared with the service, which outlives or predeceases the handle either way.
    struct State;

private:
    std::shared_ptr<State> m;
};

}  // namespace pf::ads
