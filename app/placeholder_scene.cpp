// A stand-in scene for a mode that is not built yet: its title, a "coming soon" line and
// the way back. It holds an AdsController like every mode scene.
#include <iterator>

#include "app/art/art.h"
#include "app/menu_texts.h"
#include "app/mode_chrome.h"
#include "app/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/text.h"

namespace app {

void buildPlaceholderScene(pf::Scene& scene, int index) {
    int titles = static_cast<int>(std::size(menu_text::kSceneTitles));
    if (index < 0 || index >= titles) {
        pf::log::warning("buildPlaceholderScene: no title for scene " + std::to_string(index));
        index = 0;
    }
    addModeCamera(scene, pf::Color::rgb(0x070b1e));
    addAdsController(scene);
    auto back = [] { pf::engine().loadScene(0); };
    addBackKey(scene, back);

    auto* canvas = makeModeCanvas(scene);
    addSpaceBackground(canvas, 1 + index % 3);
    auto* card = makeModePanel(canvas, "Card", pf::ui::Place::at({0.5f, 0.5f}, {0, -40}, {600, 700}));
    makeModeLabel(card, "Title", menu_text::kSceneTitles[index], pf::ui::Place::at({0.5f, 0}, {0, 90}, {520, 90}), 56,
                  pf::Color::white(), true);

    // A crew member waiting by the door: tinted body, then its details on top.
    auto* body = pf::ui::makeImage(card, "Crew", pf::ui::Place::centre({0, -10}, {220, 242}), art::crewBody(),
                                   pf::Color::rgb(0x4dd0a1), true);
    body->raycastTarget = false;
    auto* details = pf::ui::makeImage(&body->gameObject(), "CrewDetails", pf::ui::Place::fill(), art::crewDetails(),
                                      pf::Color::white(), true);
    details->raycastTarget = false;

    makeModeLabel(card, "ComingSoon", menu_text::kComingSoon, pf::ui::Place::at({0.5f, 1}, {0, -190}, {520, 80}), 40,
                  pf::Color::rgb(0xb9c6ff));
    makeModeButton(card, "InMenu", menu_text::kBackToMenu, back, pf::ui::Place::at({0.5f, 1}, {0, -80}, {360, 110}),
                   pf::Color::rgb(0x49d16a), pf::Color::rgb(0x1f9a45), "back");
}

}  // namespace app
