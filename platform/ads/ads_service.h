#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/engine.h"

namespace pf::ads {

// Puts ads on screen. The default one draws them with UI canvases in the kept-alive scene;
// tests may swap in another.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // A full-screen interstitial above everything, with a close button that calls `close`.
    virtual void showInterstitial(const std::string& adUnitId, std::function<void()> close) = 0;
    virtual void hideInterstitial() = 0;
    virtual void showBanner(const std::string& adUnitId, AdPosition position) = 0;
    virtual void hideBanner() = 0;
};

// The offline stand-in for the ad network. Each frame (beginFrame) it delivers the client's
// pending completions whose time has come: initialisation on the next frame, loads after
// `loadDelay` seconds of real (unscaled) time, filled or not by the fill mode. It also owns
// what is on screen: the open interstitial (until closed) and the loaded banner.
// Events recorded (kind "ad", field "what"): load, loaded, failed, opened, closed,
// banner-load, banner-shown, banner-failed, banner-destroyed.
class AdsService : public System {
public:
    // Fill mode and load delay from the settings ("ads.fill", "ads.loadDelay").
    AdsService();
    ~AdsService() override;
    static AdsService* current();

    void setFillMode(FillMode mode);
    FillMode fillMode() const;
    void setLoadDelay(double seconds);
    double loadDelay() const;

    void setPresenter(std::unique_ptr<AdPresenter> presenter);
    AdPresenter* presenter() const { return m_presenter.get(); }

    void beginFrame() override;

    bool interstitialOpen() const;
    // Closes the open interstitial as the player's tap on its close button does.
    void closeInterstitial();
    bool bannerShown() const;
    // Completions not yet delivered.
    size_t pendingCount() const;

private:
    std::unique_ptr<AdPresenter> m_presenter;
    AdsService* m_previous = nullptr;
};

}  // namespace pf::ads
