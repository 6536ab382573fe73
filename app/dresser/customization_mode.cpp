/*
 * Dresses the character by random draws. Each change handler counts itself in the stored counter,
 * clicks, draws an index, remembers it and hands the sprite or colour to the target's renderer.
 * RandomChange runs the four handlers in turn and is also what start() calls, so the lists and
 * target objects must be filled in before the component starts.
 */
#include "app/dresser/customization_mode.h"

#include <cstdint>
#include <string>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"

namespace app {

CustomizationMode::CustomizationMode() : showInterstitial([] { AdsController::Show(); }) {}

void CustomizationMode::start() { RandomChange(); }

void CustomizationMode::CheckADS() {
    // The count only grows; at the largest int it stays there (a stored value can be anything).
    const int32_t stored = pf::Prefs::getInt(keys::kAds);
    pf::Prefs::setInt(keys::kAds, stored == INT32_MAX ? stored : stored + 1);
    int count = pf::Prefs::getInt(keys::kAds);
    // At the largest int, 2147483647, the remainder is 7, so a counter that has stopped there asks
    // for no more interstitials.
    if (count != 0 && count % 10 == 0 && showInterstitial) showInterstitial();
}

int CustomizationMode::drawOther(int count, int last, const char* what) const {
    if (count <= 0) {
        pf::log::warning(std::string("CustomizationMode: the ") + what + " list is empty; nothing changes");
        return -1;
    }
    if (count == 1) {
        // A redraw could never differ: keep the only entry rather than spin.
        pf::log::warning(std::string("CustomizationMode: the ") + what + " list has one entry; a change needs two");
        return 0;
    }
    // There are at least two entries here, so a redraw can differ. When `last` lies outside the
    // list, as P can after a draw from a longer one, the first draw is already accepted.
    int i = pf::Random::Range(0, count);
    while (i == last) i = pf::Random::Range(0, count);
    return i;
}

void CustomizationMode::playClick() {
    if (auto* src = gameObject().getComponent<pf::AudioSource>()) src->play();
}

void CustomizationMode::applySprite(const pf::ObjectRef& point, const pf::SpriteRef& sprite, const char* what) {
    auto* r = point ? point->getComponent<pf::SpriteRenderer>() : nullptr;
    if (!r) {
        pf::log::warning(std::string("CustomizationMode: the ") + what + " point has no sprite renderer");
        return;
    }
    r->sprite = sprite;
}

void CustomizationMode::HatsChange() {
    CheckADS();
    playClick();
    int i = drawOther(static_cast<int>(Hats.size()), H, "hats");
    if (i < 0) return;
    // Kept before the point is checked, so the index moves on even when the hat has no renderer to
    // show it.
    H = i;
    applySprite(HatPoint, Hats[i], "hat");
}

void CustomizationMode::CostumesChange() {
    CheckADS();
    playClick();
    int i = drawOther(static_cast<int>(Costumes.size()), C, "costumes");
    if (i < 0) return;
    C = i;
    applySprite(CostumePoint, Costumes[i], "costume");
}

void CustomizationMode::PetsChange() {
    CheckADS();
    playClick();
    int i = drawOther(static_cast<int>(Pets.size()), P, "pets");
    if (i < 0) return;
    P = i;
    applySprite(PetPoint, Pets[i], "pet");
}

void CustomizationMode::ColorChange() {
    CheckADS();
    playClick();
    int i = drawOther(static_cast<int>(Colors.size()), P, "colours");
    if (i < 0) return;
    P = i;
    auto* r = Player ? Player->getComponent<pf::SpriteRenderer>() : nullptr;
    if (!r) {
        pf::log::warning("CustomizationMode: the player has no sprite renderer");
        return;
    }
    r->color = Colors[i];
}

void CustomizationMode::RandomChange() {
    // Counts once for itself and once in each of the four calls, five in all: from a stored 5, the
    // colour change reaches 10 and asks for the interstitial.
    CheckADS();
    // The four single changes click too; muted here so the player hears one click.
    pf::AudioListener::setVolume(0);
    HatsChange();
    CostumesChange();
    PetsChange();
    ColorChange();
    // The volume has to be back before the click below, or the press would be silent.
    pf::AudioListener::setVolume(1);
    playClick();
}

void CustomizationMode::InMenu() { pf::engine().loadScene(0); }

}  // namespace app
