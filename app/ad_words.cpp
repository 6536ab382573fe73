#include "app/ad_words.h"

#include "app/ad_words_texts.h"
#include "app/localization.h"
#include "platform/ads/ad_overlay.h"

namespace app {

void installAdWords() {
    pf::ads::setAdTextSource([] {
        // An unknown language keeps the English defaults.
        const std::string language = storedLanguage();
        pf::ads::AdTexts t;
        using namespace ad_text;
        kTitle.apply(t.title, language);
        kBody.apply(t.body, language);
        kUnitLabel.apply(t.unitLabel, language);
        kBannerText.apply(t.bannerText, language);
        kBannerTag.apply(t.bannerTag, language);
        return t;
    });
}

}  // namespace app
