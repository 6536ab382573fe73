#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace app {

// The dresser's controller: one random change of hat, costume, pet or body colour per
// button, or all four at once. Every change counts in the stored `ADS` counter, and each
// change that brings it to a positive multiple of ten asks for an interstitial.
//
// The pet and the colour share the last-index field P, so a colour drawn right after a pet
// never takes the pet's index and the next pet avoids the colour's index.
class CustomizationMode : public pf::Component {
public:
    std::vector<pf::SpriteRef> Hats;
    std::vector<pf::SpriteRef> Costumes;
    std::vector<pf::SpriteRef> Pets;
    std::vector<pf::Color> Colors;
    pf::ObjectRef Player;  // its SpriteRenderer takes the body colour
    pf::ObjectRef HatPoint;
    pf::ObjectRef CostumePoint;
    pf::ObjectRef PetPoint;
    int H = 0;
    int C = 0;
    int P = 0;

    // The interstitial request; AdsController::Show unless a test watches the moment.
    std::function<void()> showInterstitial;

    CustomizationMode();

    void HatsChange();
    void CostumesChange();
    void PetsChange();
    void ColorChange();
    void RandomChange();
    void CheckADS();
    void InMenu();

    void start() override;

private:
    // Index in [0, count) different from `last`; -1 (logged) when the list is empty.
    int drawOther(int count, int last, const char* what) const;
    void playClick();
    void applySprite(const pf::ObjectRef& point, const pf::SpriteRef& sprite, const char* what);
};

}  // namespace app
