/*
 * Draws the offline ads as UI canvases in the engine's persistent scene, one for a full-screen
 * interstitial and one for a banner strip. Showing an ad first removes the previous one of its
 * kind, then builds a canvas with panels and empty labels, and attaches an AdWords component that
 * fills the labels in. On each update AdWords compares the current texts with the ones shown,
 * which is how a language change reaches an ad already up. The presenter holds the canvases
 * through Refs and destroys them on hide or in its own destructor.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/render/paint.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

namespace pf::ads {

namespace {

// The sample ad's picture: a ringed planet and a small ship over a starfield.
SpriteRef adPicture() {
    static SpriteRef sprite = [] {
        const int w = 560, h = 400;
        Image img(w, h);
        Painter p(img);
        p.fillRoundedRect({0, 0, float(w), float(h)}, 28,
                          Fill::linear({0, 0}, Color::rgb(0x1b1f5e), {0, float(h)}, Color::rgb(0x3a0f4f)));
        paintStars(p, {0, 0, float(w), float(h)}, 90, 7, 2.0f);
        Vec2 c{360, 210};
        p.fillEllipse(c, {150, 34}, Color::rgb(0xffd27a, 0.55f), -14);  // ring behind
        p.fillCircle(c, 92, Fill::radial({330, 180}, 120, Color::rgb(0xff9f6b), Color::rgb(0xa23a6e)));
        p.setBlend(Blend::Atop);
        p.fillEllipse({360, 190}, {100, 12}, Color::rgb(0xffffff, 0.18f), -14);
        p.fillEllipse({360, 236}, {100, 10}, Color::rgb(0x000000, 0.15f), -14);
        p.setBlend(Blend::Normal);
        // The near half of the ring passes in front of the planet.
        std::vector<Vec2> front;
        const float tilt = -14 * 3.14159265f / 180;
        // Walks half of an ellipse with the same 150 by 34 radii and tilt as the ring behind, so
        // the two line up. At i = 24 the angle is a quarter turn, e is {0, 34}, and the point
        // lands near {368, 243}, against the planet's centre at {360, 210}.
        for (int i = 0; i <= 48; ++i) {
            float a = 3.14159265f * static_cast<float>(i) / 48;
            Vec2 e{150 * std::cos(a), 34 * std::sin(a)};
            front.push_back(
                {c.x + e.x * std::cos(tilt) - e.y * std::sin(tilt), c.y + e.x * std::sin(tilt) + e.y * std::cos(tilt)});
        }
        p.polyline(front, 7, Color::rgb(0xffe3a3, 0.95f));
        // The ship: a capsule body, a window and a flame.
        Vec2 s{150, 250};
        p.fillEllipse({s.x - 62, s.y}, {34, 12}, Color::rgb(0xffb347, 0.85f));
        p.fillCapsule({s.x - 40, s.y}, {s.x + 40, s.y}, 24, Color::rgb(0xe8ecf8));
        p.fillCircle({s.x + 14, s.y - 4}, 10, Color::rgb(0x59c3ff));
        p.fillPolygon(std::vector<Vec2>{{s.x - 30, s.y - 18}, {s.x - 52, s.y - 42}, {s.x - 10, s.y - 20}},
                      Color::rgb(0xff5c7a));
        p.fillPolygon(std::vector<Vec2>{{s.x - 30, s.y + 18}, {s.x - 52, s.y + 42}, {s.x - 10, s.y + 20}},
                      Color::rgb(0xff5c7a));
        return Sprite::fromImage("ad-picture", std::move(img));
    }();
    return sprite;
}

std::function<AdTexts()>& textSource() {
    // A function-local static is constructed on first use, so a source can be set even while other
    // statics are still being initialised.
    static std::function<AdTexts()> source;
    return source;
}

// Keeps an ad's labels in the words of the current texts (the language may change while a
// banner is up, in the settings).
class AdWords : public Component {
public:
    // Pairs a label with the AdTexts field it shows, so apply can treat them all in one loop; a
    // label whose Text is gone is skipped.
    struct Label {
        Ref<Text> text;
        std::string AdTexts::*field;
    };
    std::vector<Label> labels;
    std::string suffix;  // after the unit label: the ad-unit id

    void apply(const AdTexts& t) {
        // Remembered so update can tell a real change from the same words and leave the labels
        // alone otherwise.
        m_shown = t;
        for (auto& l : labels)
            if (Text* x = l.text.get()) x->text = t.*l.field + (l.field == &AdTexts::unitLabel ? suffix : "");
    }
    void update() override {
        AdTexts now = currentAdTexts();
        if (!(now == m_shown)) apply(now);
    }

private:
    AdTexts m_shown;
};

GameObject* makeLayer(const std::string& name, int sortOrder) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    GameObject* canvas = ui::makeCanvas(e->persistentScene(), name, sortOrder);
    e->dontDestroyOnLoad(canvas);
    return canvas;
}

}  // namespace

void setAdTextSource(std::function<AdTexts()> source) { textSource() = std::move(source); }

AdTexts currentAdTexts() { return textSource() ? textSource()() : AdTexts{}; }

UiAdPresenter::~UiAdPresenter() {
    hideInterstitial();
    hideBanner();
}

// The close callback goes to the button and nothing here hides the overlay on a tap, so the
// callback has to lead back to hideInterstitial. With no engine the call ends without an overlay,
// and close is never called.
void UiAdPresenter::showInterstitial(const std::string& adUnitId, std::function<void()> close) {
    hideInterstitial();
    GameObject* canvas = makeLayer("AdOverlay", kOverlaySortOrder);
    if (!canvas) return;
    m_overlay = canvas;
    using ui::Place;
    ui::makePanel(canvas, "AdShade", Place::fill(), Color::rgb(0x05070f, 0.94f));
    GameObject* card = ui::makePanel(canvas, "AdCard", Place::centre({0, 20}, {620, 860}), Color::rgb(0x141a33));
    Text* title = ui::makeText(card, "AdTitle", "", 30, Place::top({0, 56}, {560, 60}), Color::rgb(0xc9d3ff),
                               HAlign::Center, true);
    ui::makeImage(card, "AdPicture", Place::top({0, 300}, {560, 400}), adPicture());
    Text* headline =
        ui::makeText(card, "AdHeadline", "", 48, Place::top({0, 560}, {560, 70}), Color::white(), HAlign::Center, true);
    Text* body = ui::makeText(card, "AdBody", "", 28, Place::top({0, 640}, {540, 80}), Color::rgb(0xaab4dd));
    body->style.wrap = true;
    Text* unit = ui::makeText(card, "AdUnit", "", 20, Place::bottom({0, -40}, {560, 36}), Color::rgb(0x6f7aa8));
    for (Text* t : {title, headline, body, unit}) {
        t->style.bestFit = true;
        t->style.minSize = 14;
    }
    auto* words = canvas->addComponent<AdWords>();
    words->labels = {
        {title, &AdTexts::title}, {headline, &AdTexts::headline}, {body, &AdTexts::body}, {unit, &AdTexts::unitLabel}};
    // Set before apply, which reads it; update rewrites the labels only when the texts differ, so
    // a later suffix would not appear by itself.
    words->suffix = adUnitId;
    words->apply(currentAdTexts());
    // Large and away from the corner, so it is easy to hit and clear of notches.
    Button* closeButton =
        ui::makeButton(canvas, "AdClose", "×", std::move(close), Place::at({1, 0}, {-86, 96}, {100, 100}),
                       Color::rgb(0xe4475b), Color::white(), 64);
    (void)closeButton;
}

void UiAdPresenter::hideInterstitial() {
    // The Ref may be empty, or the engine already gone at shutdown; in either case just the Ref is
    // cleared.
    if (GameObject* o = m_overlay.get(); o && Engine::current()) Engine::current()->destroy(o);
    m_overlay = nullptr;
}

void UiAdPresenter::showBanner(const std::string& adUnitId, AdPosition position) {
    hideBanner();
    GameObject* canvas = makeLayer("AdBannerCanvas", kBannerSortOrder);
    if (!canvas) return;
    m_banner = canvas;
    using ui::Place;
    // The offset is half the strip's height of 100, down from the top edge or up from the bottom
    // one.
    Place place = position == AdPosition::Top ? Place::top({0, 50}, {720, 100}) : Place::bottom({0, -50}, {720, 100});
    GameObject* banner = ui::makePanel(canvas, "AdBanner", place, Color::rgb(0xf4f1ff));
    ui::makeImage(banner, "AdBannerIcon", Place::at({0, 0.5f}, {62, 0}, {84, 84}),
                  ui::circleSprite(Color::rgb(0x7b5cff)));
    // The side margins keep the text off its neighbours: the icon reaches 62 + 42 = 104 from the
    // left, under 120, and the tag 64 + 55 = 119 from the right, under 130.
    Text* text = ui::makeText(banner, "AdBannerText", "", 28, Place::fill(120, 0, 130, 0), Color::rgb(0x1d2547),
                              HAlign::Left, true);
    Text* tag =
        ui::makeText(banner, "AdBannerTag", "", 22, Place::at({1, 0.5f}, {-64, 0}, {110, 40}), Color::rgb(0x8a84a8));
    for (Text* t : {text, tag}) {
        t->style.bestFit = true;
        t->style.minSize = 14;
    }
    auto* words = canvas->addComponent<AdWords>();
    words->labels = {{text, &AdTexts::bannerText}, {tag, &AdTexts::bannerTag}};
    words->apply(currentAdTexts());
    (void)adUnitId;
}

void UiAdPresenter::hideBanner() {
    if (GameObject* o = m_banner.get(); o && Engine::current()) Engine::current()->destroy(o);
    m_banner = nullptr;
}

}  // namespace pf::ads
