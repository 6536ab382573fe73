#pragma once
// Shared by the ad client classes and the service; not for game code.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"

namespace pf::ads {

struct InterstitialAd::State {
    std::string unit;
    InterstitialAd* owner = nullptr;  // null once the handle is destroyed or gone
    unsigned generation = 0;          // bumped by every load and by destroy: stale answers drop
    bool loading = false;
    bool loaded = false;
    bool showing = false;
};

struct BannerView::State {
    std::string unit;
    BannerView* owner = nullptr;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Bottom;
    unsigned generation = 0;
    bool loading = false;
    bool loaded = false;
};

namespace detail {

enum class Format { Interstitial, Banner };

// Decides at request time whether a load will fill (advances the Alternate count).
bool nextLoadFills(Format f);
double loadDelay();
// Runs `fn` at the first frame pump at least `delay` real seconds from now, never in the
// frame that asked.
void post(double delay, std::function<void()> fn);

void presentInterstitial(const std::shared_ptr<InterstitialAd::State>& s);
void dismissInterstitial(const InterstitialAd::State* s);  // without a closed event (destroy)
void presentBanner(const std::shared_ptr<BannerView::State>& s);
void dismissBanner(const BannerView::State* s);

void record(const std::string& what, const std::string& unit);

// Calls a copy, so the callback may destroy the handle that holds it.
inline void fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}

}  // namespace detail
}  // namespace pf::ads
