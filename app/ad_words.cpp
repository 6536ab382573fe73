#include "app/ad_words.h"

#include "app/localization.h"
#include "platform/ads/ad_overlay.h"

namespace app {

namespace {

// The ad stand-in's words; the English ones are the stand-in's own defaults. The headline
// is a name and the same in every language.
const Localized kTitle{"Crew Arcade — реклама", "Crew Arcade — Advertisement", "Crew Arcade — Publicidad"};
const Localized kBody{"Обгоняй кометы вместе с экипажем. Играй бесплатно!",
                      "Race the comets with your crew. Free to play!",
                      "Corre contra los cometas con tu tripulación. ¡Juega gratis!"};
const Localized kUnitLabel{"рекламный блок: ", "ad unit: ", "bloque de anuncios: "};
const Localized kBannerText{"Starlane Racers — обгони кометы!", "Starlane Racers — race the comets!",
                            "Starlane Racers — ¡corre contra los cometas!"};
const Localized kBannerTag{"Реклама", "Ad", "Anuncio"};

}  // namespace

void installAdWords() {
    pf::ads::setAdTextSource([] {
        // An unknown language keeps the English defaults.
        const std::string language = storedLanguage();
        pf::ads::AdTexts t;
        kTitle.apply(t.title, language);
        kBody.apply(t.body, language);
        kUnitLabel.apply(t.unitLabel, language);
        kBannerText.apply(t.bannerText, language);
        kBannerTag.apply(t.bannerTag, language);
        return t;
    });
}

}  // namespace app
