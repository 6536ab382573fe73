#pragma once
#include <functional>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"

namespace pf::ads {

// The ad client's entry point. initialize() reports completion on a later frame (the
// AdsService delivers it), never inside the call, as a real client does from its own thread.
class MobileAds {
public:
    static void setRequestConfiguration(const RequestConfiguration& cfg);
    static const RequestConfiguration& requestConfiguration();
    static void initialize(std::function<void(InitializationStatus)> done);
    static bool initialized();
};

}  // namespace pf::ads
