// Scene 0: the main menu. Portrait, composed for 720x1280; a taller screen adds room above
// and below (the title hangs from the top, the links sit on the bottom, the rest is centred).
#include <functional>
#include <iterator>
#include <map>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/dont_destroy.h"
#include "app/install_entry.h"
#include "app/localization.h"
#include "app/main_menu.h"
#include "app/menu_texts.h"
#include "app/mode_chrome.h"
#include "app/persistent_music.h"
#include "app/scenes.h"
#include "app/text_size_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/system/recording.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

namespace app {

namespace {

using pf::Color;
using pf::Vec2;

// Gradient ends for the buttons; the helpers take the top colour before the bottom one.
const Color kGreenTop = Color::rgb(0x49d16a), kGreenBottom = Color::rgb(0x1f9a45);
const Color kBlueTop = Color::rgb(0x4f8dff), kBlueBottom = Color::rgb(0x2a55d0);
const Color kPurpleTop = Color::rgb(0x9a6bff), kPurpleBottom = Color::rgb(0x5b36c9);
const Color kRedTop = Color::rgb(0xff6b6b), kRedBottom = Color::rgb(0xc93636);
const Color kGreyTop = Color::rgb(0x6d7a99), kGreyBottom = Color::rgb(0x434d68);

pf::UIImage* image(pf::GameObject* parent, const std::string& name, const Place& p, pf::SpriteRef sprite,
                   Color tint = Color::white()) {
    auto* img = pf::ui::makeImage(parent, name, p, std::move(sprite), tint, true);
    // These pictures are decoration, so they must not take taps meant for a control beneath them.
    img->raycastTarget = false;
    return img;
}

// A hidden full-screen overlay: a dimmer that swallows taps, and a card in the middle.
struct Overlay {
    // MainMenu switches the root on and off, and everything under it follows. Contents are
    // parented to the card, so their places are measured from the card and not from the screen.
    pf::GameObject* root;
    pf::GameObject* card;
};
Overlay makeOverlay(pf::GameObject* canvas, const std::string& name, Vec2 cardSize, float cardY = 0) {
    // The dimmer catches taps, so nothing behind the panel can be pressed.
    auto* root = pf::ui::makePanel(canvas, name, pf::ui::Place::fill(), Color(0.02f, 0.03f, 0.08f, 0.74f));
    auto* card = makeModePanel(root, name + "Card", pf::ui::Place::centre({0, cardY}, cardSize));
    // Overlays start hidden; MainMenu shows one by activating its root, which is why the root is
    // what gets wired into the menu's panel fields.
    root->setActive(false);
    return {root, card};
}

// Creates the close button at the card's top-right corner.
void closeCorner(pf::GameObject* card, const std::string& name, Vec2 cardSize, std::function<void()> fn) {
    // Anchored to the corner itself, so the same offsets suit a card of any size. The centre is 58
    // units in and the button is 96 wide, which leaves 58 - 48 = 10 units to both edges.
    makeIconButton(card, name, "close", std::move(fn), pf::ui::Place::at({1, 0}, {-58, 58}, {96, 96}), kRedTop,
                   kRedBottom);
    (void)cardSize;
}

}  // namespace

// Builds the scene from back to front: the background, the main screen, then the overlays, so that
// a later overlay covers what was made before it. The button callbacks hold the raw menu pointer,
// so the menu object must live as long as the buttons do.
void buildMainMenu(pf::Scene& scene) {
    addModeCamera(scene, Color::rgb(0x070b1e));

    // The menu object first, so every button below can be wired to it.
    auto* menuObj = scene.createObject("MainMenu");
    auto* menu = menuObj->addComponent<MainMenu>();
    auto* click = menuObj->addComponent<pf::AudioSource>();
    click->clip = pf::sounds::click();
    // The clip is for taps only; without this the source could sound as soon as the menu opens.
    click->playOnAwake = false;
    menu->click = click;

    // The one music object of the whole run.
    auto* audio = scene.createObject("Audio");
    audio->tag = "Audio";
    audio->addComponent<DontDestroy>();
    auto* music = audio->addComponent<pf::AudioSource>();
    music->loop = true;
    // The source has no clip at this point, so it must not start by itself. PersistentMusic gets a
    // function instead of a finished clip, and the music is synthesized only when that function is
    // called.
    music->playOnAwake = false;
    music->volume = 0.6f;
    audio->addComponent<PersistentMusic>()->makeClip = [] { return pf::sounds::musicLoop(); };

    addAdsController(scene);
    addBackKey(scene, [menu] { menu->OnBack(); });

    auto* canvas = makeModeCanvas(scene);
    addSpaceBackground(canvas, 0);

    // Main screen.
    image(canvas, "TitleLogo", pf::ui::Place::at({0.5f, 0}, {0, 215}, {660, 300}), art::titleLogo());
    const Color crew[] = {Color::rgb(0xe8413c), Color::rgb(0x3b6cf2), Color::rgb(0xf5d33b)};
    // Gives x = -170, 0, 170 and y = -170, -190, -170: the middle figure is larger and stands 20
    // units higher.
    for (int i = 0; i < 3; ++i) {
        float x = (i - 1) * 170.f, y = -170.f + (i == 1 ? -20.f : 0.f);
        Vec2 size = i == 1 ? Vec2{190, 190} : Vec2{160, 160};
        image(canvas, "Crew" + std::to_string(i), {{0.5f, 0.5f}, {x, y}, size}, art::crewBody(), crew[i]);
        // Same place and size as the body but untinted, and created after it, so the details keep
        // their own colours on top of the coloured body.
        image(canvas, "Crew" + std::to_string(i) + "Details", {{0.5f, 0.5f}, {x, y}, size}, art::crewDetails());
    }
    makeModeButton(
        canvas, "ModesPanelOpen", menu_text::kPlay, [menu] { menu->ModesPanelOpen(); },
        pf::ui::Place::at({0.5f, 0.5f}, {0, 40}, {460, 140}), kGreenTop, kGreenBottom, "play");
    // The pair fills one row: this button spans x from -341 to -7 and the next from 7 to 341, a
    // gap of 14 units inside a 720-wide canvas.
    auto* settingsOpen = makeModeButton(
        canvas, "SettingsPanelOpen", menu_text::kSettings, [menu] { menu->SettingsPanelOpen(); },
        pf::ui::Place::at({0.5f, 0.5f}, {-174, 210}, {334, 104}), kBlueTop, kBlueBottom, "settings", 32);
    auto* policyOpen = makeModeButton(
        canvas, "OpenPolicy", menu_text::kPolicy, [menu] { menu->OpenPolicy(); },
        pf::ui::Place::at({0.5f, 0.5f}, {174, 210}, {334, 104}), kPurpleTop, kPurpleBottom, "policy", 32);
    // The two labels differ in length and would shrink to fit separately; sharing one size keeps
    // the row even.
    shareTextSize({settingsOpen, policyOpen});

    makeModeLabel(canvas, "LinksTitle", menu_text::kLinksTitle, pf::ui::Place::at({0.5f, 1}, {0, -300}, {500, 44}), 28,
                  Color::rgb(0xb9c6ff));
    struct Link {
        // Used only as the button's object name; the call itself goes through fn, so the two must
        // be kept in agreement by hand.
        const char* handler;
        const char* icon;
        void (MainMenu::*fn)();
        Color top, bottom;
    };
    const Link links[] = {
        {"YouTube", "video", &MainMenu::YouTube, Color::rgb(0xff5a5a), Color::rgb(0xc42b2b)},
        {"OtherGames", "store", &MainMenu::OtherGames, Color::rgb(0x3fcf8e), Color::rgb(0x1d8f5c)},
        {"ImInVk", "social", &MainMenu::ImInVk, Color::rgb(0x5a8dff), Color::rgb(0x2d5bc9)},
        {"ImposterVantor", "app", &MainMenu::ImposterVantor, Color::rgb(0xffa94d), Color::rgb(0xd9731f)},
    };
    for (int i = 0; i < 4; ++i) {
        // Copied out because the links array ends with this function, while the callback is kept
        // by the button.
        auto fn = links[i].fn;
        // The centres are at x = -210, -70, 70 and 210. Vertically the icons span 154 to 266 units
        // above the bottom, which keeps them clear of the 110-unit banner strip.
        makeIconButton(
            canvas, links[i].handler, links[i].icon, [menu, fn] { (menu->*fn)(); },
            pf::ui::Place::at({0.5f, 1}, {(i - 1.5f) * 140.f, -210}, {112, 112}), links[i].top, links[i].bottom);
    }

    // Modes panel: every mode, two columns.
    Vec2 modesCard{680, 1000};
    // Raised by 40 units: on a 1280-high canvas the card runs from 100 to 1100, leaving 180 units
    // below it.
    auto modes = makeOverlay(canvas, "ModesPanel", modesCard, -40);
    menu->ModesPanel = modes.root;
    // Shifted 10 units left and kept to 440 wide, so the title ends at 550 on the 680-wide card,
    // before the close button that starts at 574.
    makeModeLabel(modes.card, "ModesTitle", menu_text::kModesTitle, pf::ui::Place::at({0.5f, 0}, {-10, 70}, {440, 64}),
                  44, Color::white(), true);
    closeCorner(modes.card, "ModesPanelClose", modesCard, [menu] { menu->ModesPanelClose(); });
    // The text table names its handlers as strings, and this map turns them into methods. A name
    // in kModes that has no entry here makes at() throw while the scene is being built.
    const std::map<std::string, void (MainMenu::*)()> handlers = {
        {"TestMode", &MainMenu::TestMode},
        {"CustomizationMode", &MainMenu::CustomizationMode},
        {"MiniGamesMode", &MainMenu::MiniGamesMode},
        {"PuzzleMode", &MainMenu::PuzzleMode},
        {"MapSelectPanelOpen", &MainMenu::MapSelectPanelOpen},
        {"MapFreeSelectPanelOpen", &MainMenu::MapFreeSelectPanelOpen},
        {"MapImposterSelectPanelOpen", &MainMenu::MapImposterSelectPanelOpen},
        {"AnimationMode", &MainMenu::AnimationMode},
        {"RunnerMode", &MainMenu::RunnerMode},
        {"ThreeMatchMode", &MainMenu::ThreeMatchMode},
        {"ZigZagMode", &MainMenu::ZigZagMode},
    };
    // Indexed in step with kModes, and so is tileBottom. A new mode row needs a colour in both
    // arrays, because the loop reads them without a bounds check.
    const Color tileTop[] = {kBlueTop,
                             kPurpleTop,
                             kGreenTop,
                             Color::rgb(0xffb347),
                             Color::rgb(0x4fc3f7),
                             Color::rgb(0x4dd0a1),
                             kRedTop,
                             Color::rgb(0xf06ecb),
                             Color::rgb(0xffd54f),
                             Color::rgb(0x7986ff),
                             Color::rgb(0x26c6da)};
    const Color tileBottom[] = {kBlueBottom,          kPurpleBottom,        kGreenBottom,        Color::rgb(0xe07b12),
                                Color::rgb(0x1f88c9), Color::rgb(0x1c9470), kRedBottom,          Color::rgb(0xb8369a),
                                Color::rgb(0xd9a21b), Color::rgb(0x4450cc), Color::rgb(0x0d8fa3)};
    int count = static_cast<int>(std::size(menu_text::kModes));
    std::vector<pf::Button*> modeButtons;
    for (int i = 0; i < count; ++i) {
        const auto& m = menu_text::kModes[i];
        int row = i / 2, col = i % 2;
        // With an odd count the last tile has no neighbour and is centred. For 11 modes, i = 10
        // gives row 5, x = 0 and y = 190 + 700 = 890, so the tile ends at 950 on the 1000-high
        // card.
        bool alone = (i == count - 1) && (count % 2 == 1);
        float x = alone ? 0.f : (col == 0 ? -162.f : 162.f);
        float y = 190 + row * 140.f;
        auto fn = handlers.at(m.handler);
        modeButtons.push_back(makeModeButton(
            modes.card, m.handler, m.label, [menu, fn] { (menu->*fn)(); },
            pf::ui::Place::at({0.5f, 0}, {x, y}, {308, 120}), tileTop[i], tileBottom[i], m.icon, 30));
    }
    // All the mode tiles get one text size, whichever label is the longest.
    shareTextSize(modeButtons);

    // Map-select panel: the four ships.
    Vec2 mapsCard{620, 820};
    auto maps = makeOverlay(canvas, "MapSelectPanel", mapsCard);
    menu->MapSelectPanel = maps.root;
    makeModeLabel(maps.card, "MapsTitle", menu_text::kMapsTitle, pf::ui::Place::at({0.5f, 0}, {-10, 70}, {400, 64}), 44,
                  Color::white(), true);
    closeCorner(maps.card, "MapSelectPanelClose", mapsCard, [menu] { menu->MapSelectPanelClose(); });
    // The same name lookup for the ships; these handlers load a scene straight away, while the map
    // variant was stored when this panel was opened.
    const std::map<std::string, void (MainMenu::*)()> mapHandlers = {
        {"HalvaneMode", &MainMenu::HalvaneMode},
        {"OstrelMode", &MainMenu::OstrelMode},
        {"QuarnMode", &MainMenu::QuarnMode},
        {"AirshipMode", &MainMenu::AirshipMode},
    };
    const Color mapTop[] = {Color::rgb(0x4fc3f7), Color::rgb(0x81c784), Color::rgb(0xffb74d), Color::rgb(0xba68c8)};
    const Color mapBottom[] = {Color::rgb(0x1f88c9), Color::rgb(0x3f8f43), Color::rgb(0xd9801b), Color::rgb(0x7b3a91)};
    std::vector<pf::Button*> mapButtons;
    // The count is fixed, so kMaps and both colour arrays must hold at least four rows. The
    // centres run from 210 to 690, and the last button ends at 755 on the 820-high card.
    for (int i = 0; i < 4; ++i) {
        const auto& m = menu_text::kMaps[i];
        auto fn = mapHandlers.at(m.handler);
        mapButtons.push_back(makeModeButton(
            maps.card, m.handler, m.label, [menu, fn] { (menu->*fn)(); },
            pf::ui::Place::at({0.5f, 0}, {0, 210 + i * 160.f}, {460, 130}), mapTop[i], mapBottom[i], "map"));
    }
    shareTextSize(mapButtons);

    // Settings panel: sound toggle and language.
    const bool recording = pf::recording::offered();
    Vec2 setCard{620, recording ? 690.f : 560.f};
    auto settings = makeOverlay(canvas, "SettingsPanel", setCard);
    menu->SettingsPanel = settings.root;
    makeModeLabel(settings.card, "SettingsTitle", menu_text::kSettings,
                  pf::ui::Place::at({0.5f, 0}, {-10, 70}, {400, 64}), 44, Color::white(), true);
    closeCorner(settings.card, "SettingsPanelClose", setCard, [menu] { menu->SettingsPanelClose(); });
    makeModeLabel(settings.card, "SoundLabel", menu_text::kSound, pf::ui::Place::at({0.5f, 0}, {0, 160}, {460, 44}), 30,
                  Color::rgb(0xb9c6ff));
    // The sound label is written by the menu itself, so it carries no LoaclizationController.
    auto* sound = makeModeButton(
        settings.card, "SoundCheck", Localized{}, [menu] { menu->SoundCheck(); },
        pf::ui::Place::at({0.5f, 0}, {0, 240}, {460, 110}), kBlueTop, kBlueBottom, "sound");
    // Relies on makeModeButton naming the label after the button plus "Text". The lookup must come
    // before the rename below, and its result is used without a null check.
    auto* soundText = sound->gameObject().find("SoundCheckText")->getComponent<pf::Text>();
    soundText->gameObject().name = "SoundText";
    menu->SoundText = soundText;

    makeModeLabel(settings.card, "LanguageLabel", menu_text::kLanguage,
                  pf::ui::Place::at({0.5f, 0}, {0, 350}, {460, 44}), 30, Color::rgb(0xb9c6ff));
    // Filled before the drop-down is made, since its options take their pictures from here;
    // LocalizationSelect later uses the option index to pick from the same list.
    for (int i = 0; i < 3; ++i) menu->Flags.push_back(art::flag(i));
    // Option texts are the language ids themselves, in the flags' order.
    auto* dd =
        pf::ui::makeDropdown(settings.card, "DropDownValue",
                             {{kRussian, menu->Flags[0]}, {kEnglish, menu->Flags[1]}, {kSpanish, menu->Flags[2]}},
                             pf::ui::Place::at({0.5f, 0}, {0, 430}, {460, 104}));
    // The flag is the menu's to set (on a language pick), not the drop-down's.
    if (auto* bg = dd->gameObject().getComponent<pf::UIImage>()) {
        bg->sprite = art::button(Color::rgb(0xf7f9ff), Color::rgb(0xcfd8f5));
        bg->sliced = true;
        bg->color = Color::white();
    }
    // The pointer is kept before the field is cleared: the drop-down then has no caption picture
    // to overwrite, and the listener below hands the image to LocalizationSelect.
    pf::UIImage* flag = dd->captionImage;
    dd->captionImage = nullptr;
    if (flag) flag->sprite = menu->Flags[0];
    if (dd->captionText) {
        dd->captionText->style.bold = true;
        dd->captionText->style.bestFit = true;
    }
    auto* arrow = pf::ui::makeText(&dd->gameObject(), "Arrow", "▼", 28,
                                   pf::ui::Place::at({1, 0.5f}, {-40, 0}, {44, 44}), Color::rgb(0x1d2547));
    // Taps on the arrow must reach the drop-down underneath.
    arrow->raycastTarget = false;
    // The starting index and the starting flag agree: Russian.
    dd->setValueWithoutNotify(0);
    // The reported index is ignored, because LocalizationSelect reads it from DropDownValue. That
    // field therefore has to be set before the first change. Adding the listener after the
    // starting value also keeps setup from counting as a language pick.
    dd->addListener([menu, flag](int) { menu->LocalizationSelect(flag); });
    menu->DropDownValue = dd;
    addInstallEntry(settings.card);

    if (recording) {
        auto* save = makeModeButton(
            settings.card, "SaveRecording", menu_text::kSaveRecording, [] { pf::recording::save(); },
            pf::ui::Place::at({0.5f, 0}, {0, 590}, {460, 96}), kGreenTop, kGreenBottom, "", 30);
        // Saving does not pass through a MainMenu method, so playClick is never reached; the
        // button carries its own click source and a second listener for it.
        auto* click = save->gameObject().addComponent<pf::AudioSource>();
        click->clip = pf::sounds::click();
        save->addListener([click] { click->play(); });
        // Under the language list, which opens downwards over it.
        save->gameObject().setSiblingIndex(dd->gameObject().siblingIndex());
    }

    // Policy panel: a short privacy text.
    Vec2 polCard{640, 720};
    auto policy = makeOverlay(canvas, "PolicyPanel", polCard);
    menu->PolicyPanel = policy.root;
    auto* polTitle = makeModeLabel(policy.card, "PolicyTitle", menu_text::kPolicyTitle,
                                   pf::ui::Place::at({0.5f, 0}, {0, 78}, {440, 100}), 40, Color::white(), true);
    (void)polTitle;
    closeCorner(policy.card, "ClosePolicy", polCard, [menu] { menu->ClosePolicy(); });
    // The box spans 160 to 650 on the 720-high card, below a title that ends at 128. A translation
    // too long at size 34 is shrunk, down to 16 at the least.
    auto* body = makeModeLabel(policy.card, "PolicyText", menu_text::kPolicyBody,
                               pf::ui::Place::at({0.5f, 0}, {0, 405}, {540, 490}), 34, Color::rgb(0xdde4ff));
    // A shorter translation then starts right under the title instead of floating in the middle of
    // the box.
    body->style.vAlign = pf::VAlign::Top;
    body->style.lineSpacing = 1.15f;
}

}  // namespace app
