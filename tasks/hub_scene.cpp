#include "tasks/hub_scene.h"

#include <array>
#include <functional>
#include <string>

#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/closes_on_back.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "tasks/chore_art.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_frame.h"
#include "tasks/chore_sounds.h"
#include "tasks/chore_texts.h"
#include "tasks/mini_games.h"
#include "tasks/wide_console.h"

namespace tasks {

namespace {

using pf::Color;
using pf::ui::Place;

struct HubEntry {
    const char* handler;  // the button's name: scripts aim at it
    void (MiniGames::*open)();
    pf::GameObject* (*build)(pf::GameObject*);
    Color top, bottom;
};

// In the hub's order: entry i opens Tasks[i].
const std::array<HubEntry, 7> kEntries{{
    {"OpenCalibrateDisributor", &MiniGames::OpenCalibrateDisributor, buildCalibrateDistributor, Color::rgb(0xffc93d),
     Color::rgb(0xd98a12)},
    {"OpenPrimeShileds", &MiniGames::OpenPrimeShileds, buildPrimeShields, Color::rgb(0x5aa9ff), Color::rgb(0x2a62d0)},
    {"UnlockManifolds", &MiniGames::UnlockManifolds, buildUnlockManifolds, Color::rgb(0x3fd6b6), Color::rgb(0x17917b)},
    {"RecordTemperature", &MiniGames::RecordTemperature, buildRecordTemperature, Color::rgb(0xff8a5b),
     Color::rgb(0xd2492a)},
    {"StartReactor", &MiniGames::StartReactor, buildStartReactor, Color::rgb(0x7ee05a), Color::rgb(0x3c9e2a)},
    {"SwipeCard", &MiniGames::SwipeCard, buildSwipeCard, Color::rgb(0xb88bff), Color::rgb(0x7446d6)},
    {"BuyDrinks", &MiniGames::BuyDrinks, buildBuyDrinks, Color::rgb(0xff6f9f), Color::rgb(0xc8356a)},
}};

// The buttons sit in a list centred on the screen (on the reference screen its first button
// is centred 250 units from the top), so a taller screen spreads the hub evenly.
constexpr float kButtonStep = 122;
constexpr float kListHeight = kButtonStep * 7;
constexpr float kListCentreY = 250 - kButtonStep / 2 + kListHeight / 2 - 640;  // from the screen's middle
constexpr pf::Vec2 kButtonSize{600, 106};
// On a wide screen: two columns under the title row, four buttons at the left, three and the
// hint strip at the right.
constexpr float kWideTop = 130;
constexpr float kWideColumnStep = 624;
constexpr int kWideRows = 4;

}  // namespace

void buildChoreHub(pf::Scene& scene) {
    app::addModeCamera(scene, Color::rgb(0x070b1e));
    app::addAdsController(scene);
    pf::GameObject* canvas = app::makeModeCanvas(scene);
    wide::useWideCanvas(canvas);
    const bool isWide = wide::active();
    app::addSpaceBackground(canvas, 2);

    // The hub screen carries the controller and its sound source.
    pf::GameObject* hub = pf::ui::makeObject(canvas, "MiniGames", Place::fill());
    auto* source = hub->addComponent<pf::AudioSource>();
    source->playOnAwake = false;
    auto* games = hub->addComponent<MiniGames>();
    games->hubSound = sounds::hubChime();
    source->clip = games->hubSound;

    app::makeModeLabel(hub, "HubTitle", text::kHubTitle,
                       isWide ? Place::top({0, 66}, {420, 80}) : Place::top({0, 150}, {420, 80}), 60, Color::white(),
                       true)
        ->style.outlineWidth = 3;
    app::makeModeButton(
        hub, "Menu", text::kMenu, [games] { games->Menu(); }, Place::at({0, 0}, {112, 66}, {196, 88}),
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "back");
    app::makeModeButton(
        hub, "OpenUIPanel", {"?", "?", "?"}, [games] { games->OpenUIPanel(); }, Place::at({1, 0}, {-70, 66}, {92, 88}),
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870), "", 48);

    const float wideListHeight = kButtonStep * kWideRows;
    pf::GameObject* list = pf::ui::makeObject(
        hub, "ChoreList",
        isWide ? Place::top({0, kWideTop + wideListHeight / 2}, {kWideColumnStep + kButtonSize.x, wideListHeight})
               : Place::centre({0, kListCentreY}, {kButtonSize.x, kListHeight}));
    auto buttonPlace = [isWide](size_t i) {
        if (!isWide) return Place::top({0, kButtonStep * (static_cast<float>(i) + 0.5f)}, kButtonSize);
        float col = static_cast<float>(i / kWideRows), row = static_cast<float>(i % kWideRows);
        return Place::at({0, 0}, {kButtonSize.x / 2 + kWideColumnStep * col, kButtonStep * (row + 0.5f)}, kButtonSize);
    };
    std::vector<pf::Button*> choreButtons;
    for (size_t i = 0; i < kEntries.size(); ++i) {
        const HubEntry& e = kEntries[i];
        auto open = e.open;
        pf::Button* b = app::makeModeButton(
            list, e.handler, *text::kTitles[i], [games, open] { (games->*open)(); }, buttonPlace(i), e.top, e.bottom,
            "", 38);
        // The chore's own icon in a badge at the left; the label makes room for it.
        pf::GameObject* o = &b->gameObject();
        auto* icon = pf::ui::makeImage(o, std::string(e.handler) + "Icon", Place::at({0, 0.5f}, {58, -3}, {80, 80}),
                                       pictures::choreIcon(static_cast<int>(i)), Color::white(), true);
        icon->raycastTarget = false;
        if (auto* label = o->find(std::string(e.handler) + "Text")) {
            if (auto* rt = label->getComponent<pf::RectTransform>()) rt->setStretch(106, 6, 12, 6);
            // A long title takes two lines at the list's size rather than shrinking alone.
            if (auto* t = label->getComponent<pf::Text>()) {
                t->style.wrap = true;
                t->style.lineSpacing = 0.92f;
            }
        }
        choreButtons.push_back(b);
    }
    app::shareTextSize(choreButtons);

    // The hint strip (the hub only hides it) and the info panel (shown and hidden).
    // On a wide screen it takes the right column's last place.
    const Place hintPlace =
        isWide ? Place::top({kWideColumnStep / 2, kWideTop + kButtonStep * (kWideRows - 0.5f)}, {600, 112})
               : Place::bottom({0, -174}, {600, 112});
    pf::GameObject* hint = app::makeModePanel(hub, "TasksPanel", hintPlace);
    app::makeModeLabel(hint, "HintText", text::kHint, Place::fill(24, 10, 116, 10), 32, Color::rgb(0xd8e0ff));
    app::makeIconButton(
        hint, "CloseTasksPanelPanel", "close", [games] { games->CloseTasksPanelPanel(); },
        Place::at({1, 0.5f}, {-58, 0}, {92, 92}));
    games->TasksPanel = hint;

    auto* infoBackdrop = pf::ui::makeImage(hub, "UIPanel", Place::fill(), nullptr, Color(0.01f, 0.02f, 0.06f, 0.8f));
    pf::GameObject* info = &infoBackdrop->gameObject();
    pf::GameObject* card = app::makeModePanel(
        info, "InfoCard",
        isWide ? Place::centre({0, -wide::bannerStrip(canvas) / 2}, {600, 640}) : Place::centre({0, -20}, {600, 640}));
    app::makeModeLabel(card, "InfoTitle", text::kInfoTitle, Place::top({0, 70}, {520, 70}), 48, Color::white(), true);
    app::makeModeLabel(card, "InfoText", text::kInfoBody, Place::fill(44, 130, 44, 150), 34, Color::rgb(0xd8e0ff));
    app::makeModeButton(
        card, "CloseUIPanel", text::kInfoClose, [games] { games->CloseUIPanel(); }, Place::bottom({0, -75}, {320, 100}),
        Color::rgb(0x49d16a), Color::rgb(0x1f9a45));
    info->addComponent<pf::ClosesOnBack>()->close = [games] { games->CloseUIPanel(); };
    info->setActive(false);
    games->UIPanel = info;

    // Back closes the info card first (above), then an open chore (the hub reloads, as its
    // close button does), else goes to the menu.
    app::addBackKey(scene, [games] {
        for (auto& t : games->Tasks)
            if (t && t->activeSelf()) {
                pf::engine().loadScene(kHubScene);
                return;
            }
        games->Menu();
    });

    // The chores above everything else of the hub.
    for (size_t i = 0; i < kEntries.size(); ++i) games->Tasks.push_back(kEntries[i].build(canvas));
}

}  // namespace tasks
