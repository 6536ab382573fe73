// Every text the card, manifold and temperature consoles can show, laid out in its own box
// with its own style, fits at a size that reads well on a phone, in the three languages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "chore_panel_fixture.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "tasks/chore_builders.h"
#include "tasks/chore_texts.h"

namespace {

// Builds the three chore consoles in one scene, all active, and measures candidate strings against
// their labels with a real renderer backed by an off-screen 720x1280 SDL surface. Each check takes
// the label's own style and box, lays out the given string, and looks at the resulting size,
// extent and word breaks. The string is passed straight to the layout instead of being set on the
// label, so one label can be tried with every message it may have to carry.
class ChoreTextFit : public choretest::ChoreFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because build() loads a scene and runs a frame, which need
        // the engine's systems in place.
        ChoreFixture::SetUp();
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr) << SDL_GetError();
        renderer = std::make_unique<pf::Renderer>(native);
        build([](pf::Scene&, pf::GameObject* canvas) {
            tasks::buildSwipeCard(canvas)->setActive(true);
            tasks::buildUnlockManifolds(canvas)->setActive(true);
            tasks::buildRecordTemperature(canvas)->setActive(true);
        });
    }
    void TearDown() override {
        // Teardown runs from user to used: the wrapper holds the native renderer, which draws into
        // the surface, and SDL itself goes last.
        renderer.reset();
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
        SDL_Quit();
        ChoreFixture::TearDown();
    }
    void expectFits(const std::string& label, const std::string& value, float minSize) {
        pf::GameObject* o = find(label);
        // A missing label ends only this call, so the remaining strings are still measured.
        ASSERT_NE(o, nullptr) << label;
        auto* t = o->getComponent<pf::Text>();
        pf::Rect box = o->getComponent<pf::RectTransform>()->rect();
        pf::TextLayout l = renderer->layoutText(value, t->style, {box.w, box.h});
        // The layout may shrink text to make it fit, so fitting the box is not enough: a line that
        // fits only below minSize fails here.
        EXPECT_GE(l.size, minSize) << label << ": \"" << value << "\" shrinks to " << l.size;
        EXPECT_LE(l.extent.x, box.w + 0.5f) << label << ": \"" << value << "\"";
        EXPECT_LE(l.extent.y, box.h + 0.5f) << label << ": \"" << value << "\"";
        EXPECT_FALSE(l.brokeWords) << label << ": \"" << value << "\"";
    }
    void expectFitsEveryLanguage(const std::string& label, const app::Localized& l, float minSize) {
        for (const std::string* v : {&l.ru, &l.en, &l.es}) expectFits(label, *v, minSize);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<pf::Renderer> renderer;
};

TEST_F(ChoreTextFit, EveryLineFitsReadably) {
    using namespace tasks::text;
    for (const auto* l : {&kSwipeInstruction, &kSwipeTooSlow, &kSwipeSuccess})
        expectFitsEveryLanguage("textInfo", *l, 30);
    expectFitsEveryLanguage("ManifoldsHint", kManifoldsHint, 28);
    expectFitsEveryLanguage("TemperatureHint", kTemperatureHint, 28);
    expectFitsEveryLanguage("ReadingCaption", kReadingCaption, 26);
    expectFitsEveryLanguage("LogCaption", kLogCaption, 26);
    // The widest readings and logged values there can be.
    for (const char* v : {"-499°", "499°", "-10°"}) expectFits("readingTemperatureText", v, 48);
    for (const char* v : {"-518", "517", "-1999"}) expectFits("currTemperatureText", v, 48);
}

}  // namespace
