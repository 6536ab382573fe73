#include "app/ad_words.h"

#include "app/localization.h"
#include "platform/ads/ad_overlay.h"

namespace app {

namespace {

pf::ads::AdTexts russian() {
    pf::ads::AdTexts t;
    t.title = "Crew Arcade — реклама";
    t.body = "Обгоняй кометы вместе с экипажем. Играй бесплатно!";
    t.unitLabel = "рекламный блок: ";
    t.bannerText = "Starlane Racers — обгони кометы!";
    t.bannerTag = "Реклама";
    return t;
}

pf::ads::AdTexts spanish() {
    pf::ads::AdTexts t;
    t.title = "Crew Arcade — Publicidad";
    t.body = "Corre contra los cometas con tu tripulación. ¡Juega gratis!";
    t.unitLabel = "bloque de anuncios: ";
    t.bannerText = "Starlane Racers — ¡corre contra los cometas!";
    t.bannerTag = "Anuncio";
    return t;
}

}  // namespace

void installAdWords() {
    pf::ads::setAdTextSource([] {
        static const pf::ads::AdTexts ru = russian(), en{}, es = spanish();
        return choose(storedLanguage(), ru, en, es).value_or(en);
    });
}

}  // namespace app
