#pragma once
#include <map>
#include <optional>
#include <string>

namespace pf::ads {

// Shaped like a mobile ad SDK's client types, so a real client can stand behind the same
// interface later. Our offline service reads none of the options.

// Request-wide settings; every option left at its default means "as the service decides".
struct RequestConfiguration {
    std::optional<bool> tagForChildDirectedTreatment;
    std::optional<bool> tagForUnderAgeOfConsent;
    std::string maxAdContentRating;  // "" : unspecified
};

// One ad request. No options (targeting and keywords are not used).
class AdRequest {};

// The report MobileAds::initialize delivers once the client is ready.
struct InitializationStatus {
    bool ready = true;
    std::map<std::string, std::string> adapters;  // adapter name → state description
};

enum class AdSize { Banner };  // 320x50 dp on a phone: a 720x100 strip in our canvas units
enum class AdPosition { Bottom, Top };

// How the offline service answers loads: every one fills, none does, or every other one
// fails (counted per ad format, the first load filling).
enum class FillMode { Always, Never, Alternate };

const char* toString(FillMode m);
std::optional<FillMode> fillModeFromString(const std::string& s);

}  // namespace pf::ads
