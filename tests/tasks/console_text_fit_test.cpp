// Every text of the hub and of the chore consoles, laid out in its own box with its own
// style, fits without breaking a word, in the three languages, including the words the
// consoles show on the way (results, completion titles, a long typed code).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hub_fixture.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "tasks/buy_drinks.h"
#include "tasks/chore_frame.h"
#include "tasks/hub_scene.h"
#include "tasks/mini_games.h"

namespace {

class ConsoleTextFit : public taskstest::ChoreFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr) << SDL_GetError();
        renderer = std::make_unique<pf::Renderer>(native);
    }
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    // The hub in `lang`, its info panel shown and every chore opened.
    void openEverything(const std::string& lang) {
        pf::Prefs::setString(app::keys::kLocalization, lang);
        engine.registerScene(3, "ChoreHub", tasks::buildChoreHub);
        ASSERT_TRUE(engine.loadSceneNow(3));
        frames(1);
        hub = engine.findObjectOfType<tasks::MiniGames>();
        ASSERT_NE(hub, nullptr);
        hub->OpenUIPanel();
        for (auto& t : hub->Tasks) t->setActive(true);
        frames(2);
    }
    void expectFits(pf::Text* t, const std::string& value) {
        pf::GameObject& o = t->gameObject();
        pf::Rect box = o.getComponent<pf::RectTransform>()->rect();
        pf::TextLayout l = renderer->layoutText(value, t->style, {box.w, box.h});
        std::string what = o.path() + ": \"" + value + "\"";
        EXPECT_LE(l.extent.x, box.w + 0.5f) << what;
        EXPECT_LE(l.extent.y, box.h + 0.5f) << what;
        EXPECT_FALSE(l.brokeWords) << what;
        EXPECT_GE(l.size, std::min(t->style.size, 18.f)) << what << " shrinks to " << l.size;
    }
    void expectEveryTextFits() {
        for (auto* t : engine.findObjectsOfType<pf::Text>())
            if (!t->text.empty()) expectFits(t, t->text);
    }

    tasks::MiniGames* hub = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<pf::Renderer> renderer;
};

class ConsoleTextFitLanguages : public ConsoleTextFit, public ::testing::WithParamInterface<taskstest::LanguageCase> {};

TEST_P(ConsoleTextFitLanguages, EveryShownTextFits) {
    openEverything(GetParam().id);
    expectEveryTextFits();
    for (auto& t : hub->Tasks) {
        auto* frame = t->getComponent<tasks::ChoreFrame>();
        ASSERT_NE(frame, nullptr);
        expectFits(frame->NameGame, GetParam().completed);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleTextFitLanguages, ::testing::ValuesIn(taskstest::kLanguages),
                         [](const auto& i) { return std::string(i.param.name); });

// The code display shows whatever is typed: the words, and a code far longer than any slot's.
TEST_F(ConsoleTextFit, TheCodeDisplayKeepsLongInputInsideItsScreen) {
    openEverything("ENGLISH");
    auto* drinks = engine.findObjectOfType<tasks::BuyDrinks>();
    ASSERT_NE(drinks, nullptr);
    pf::Text* display = drinks->currCodeText.get();
    for (const char* w : {"ОШИБКА", "ERROR", "УСПЕХ", "SUCCESS", "ÉXITO", "C4"}) expectFits(display, w);
    std::string typed;
    for (int i = 0; i < 30; ++i) typed += "A1";
    pf::Rect box = display->gameObject().getComponent<pf::RectTransform>()->rect();
    pf::TextLayout l = renderer->layoutText(typed, display->style, {box.w, box.h});
    EXPECT_LE(l.extent.x, box.w + 0.5f);
    EXPECT_LE(l.extent.y, box.h + 0.5f);
}

}  // namespace

namespace {

// The codes printed at the machine's slots are what the player has to read and type: they
// stay large enough to read at a glance.
TEST_F(ConsoleTextFit, TheSlotCodesReadWell) {
    openEverything("ENGLISH");
    int codes = 0;
    for (auto* t : engine.findObjectsOfType<pf::Text>()) {
        const std::string& name = t->gameObject().name;
        if (name.rfind("Code", 0) != 0 || name.size() != 6) continue;  // "CodeA1" .. "CodeC4"
        ++codes;
        pf::Rect box = t->gameObject().getComponent<pf::RectTransform>()->rect();
        pf::TextLayout l = renderer->layoutText(t->text, t->style, {box.w, box.h});
        EXPECT_GE(l.size, 26) << name;
    }
    EXPECT_EQ(codes, 12);
}

}  // namespace
