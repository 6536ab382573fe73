#pragma once
#include "platform/ads/ads_service.h"
#include "platform/core/ref.h"

namespace pf {
class GameObject;
}

namespace pf::ads {

// Draws ads with UI canvases in the kept-alive scene, so they survive scene loads:
//   "AdOverlay"  (sortOrder 10000) a dark full-screen panel that swallows every tap, a
//                sample ad card and the close button "AdClose";
//   "AdBannerCanvas" (sortOrder 9000) the banner "AdBanner", a 720x100 strip at the bottom.
class UiAdPresenter : public AdPresenter {
public:
    static constexpr int kOverlaySortOrder = 10000;
    static constexpr int kBannerSortOrder = 9000;

    ~UiAdPresenter() override;
    void showInterstitial(const std::string& adUnitId, std::function<void()> close) override;
    void hideInterstitial() override;
    void showBanner(const std::string& adUnitId, AdPosition position) override;
    void hideBanner() override;

private:
    Ref<GameObject> m_overlay;
    Ref<GameObject> m_banner;
};

}  // namespace pf::ads
