#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace pf::ads {

// A banner for one ad unit at an edge of the screen, shown once it has loaded, until
// destroyed. A failed load is reported and not retried.
class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    std::function<void()> onAdLoaded;
    std::function<void()> onAdFailedToLoad;

    void loadAd(const AdRequest& request);
    void destroy();

    const std::string& adUnitId() const;
    AdSize size() const;
    AdPosition position() const;
    bool isLoaded() const;

    struct State;

private:
    std::shared_ptr<State> m;
};

}  // namespace pf::ads
