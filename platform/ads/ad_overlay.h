#pragma once
#include <functional>
#include <string>

#include "platform/ads/ads_service.h"
#include "platform/core/ref.h"

namespace pf {
class GameObject;
}

namespace pf::ads {

// The words of our own offline ads, in the player's language. The game gives a source
// (setAdTextSource) that reads the language it stores; shown ads follow a change at once.
// Without one, the English below.
struct AdTexts {
    std::string title = "Crew Arcade — Advertisement";
    std::string headline = "Starlane Racers";
    std::string body = "Race the comets with your crew. Free to play!";
    std::string unitLabel = "ad unit: ";  // before the ad-unit id
    std::string bannerText = "Starlane Racers — race the comets!";
    std::string bannerTag = "Ad";
    bool operator==(const AdTexts&) const = default;
};
void setAdTextSource(std::function<AdTexts()> source);
AdTexts currentAdTexts();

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
