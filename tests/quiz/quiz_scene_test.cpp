/*
 * Plays the quiz inside the test process, on an engine without a window, and checks its wiring,
 * texts, button motion, navigation and recorded events. A test calls begin() first, which stores
 * the language, loads the scene and finds its controller; the other helpers then look widgets up
 * by name. A tap is a direct click on the button followed by one frame. A second fixture adds a
 * software renderer to measure whether texts fit their boxes.
 */
#include "quiz/quiz_scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/ads_controller.h"
#include "app/back_key.h"
#include "app/localization.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quiz/game_manager.h"
#include "quiz/question_bank.h"
#include "quiz/quiz_texts.h"
#include "quiz_test_support.h"

namespace {

// The real quiz scene, built and started in an engine without a window.
class QuizScene : public ::testing::Test {
protected:
    // Preferences, ad state and the event log are reached through static calls and not through the
    // engine, so each test resets them to keep its event counts its own.
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::Prefs::open(m_dir.path());
        app::AdsController::resetProcessState();
        pf::events::clear();
    }
    void TearDown() override { app::AdsController::resetProcessState(); }

    void begin(const std::string& languageId) {
        pf::Prefs::setString(app::keys::kLocalization, languageId);
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        engine.registerScene(1, "Quiz", quiz::buildQuizScene);
        ASSERT_TRUE(engine.loadSceneNow(1));
        engine.frame(1 / 60.f);
        gm = engine.findObjectOfType<quiz::GameManager>();
        ASSERT_NE(gm, nullptr);
    }
    // Searches hidden objects too, so a widget can be checked whether or not it is showing.
    pf::GameObject* find(const std::string& name) const { return engine.findIncludingInactive(name); }
    // Gives "<absent>" both when the object is missing and when it has no text component.
    std::string text(const std::string& name) const {
        auto* o = find(name);
        auto* t = o ? o->getComponent<pf::Text>() : nullptr;
        return t ? t->text : "<absent>";
    }
    // Clicks the button component itself, so no pointer position or hit test is involved. The
    // frame afterwards lets the scene react before the next check.
    void tap(const std::string& name) {
        auto* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* b = o->getComponent<pf::Button>();
        ASSERT_NE(b, nullptr) << name;
        b->click();
        engine.frame(1 / 60.f);
    }

    quiztest::TempDir m_dir;
    pf::Engine engine;
    // Borrowed from the loaded scene, not owned. It is null until begin() has run.
    quiz::GameManager* gm = nullptr;
};

TEST_F(QuizScene, WiresTheControllerToTheNamedWidgets) {
    begin(app::kEnglish);
    for (int n = 1; n <= 4; ++n) {
        std::string b = "Result" + std::to_string(n) + "Button";
        std::string t = "Result" + std::to_string(n) + "Text";
        ASSERT_NE(find(b), nullptr) << b;
        ASSERT_NE(find(t), nullptr) << t;
        EXPECT_EQ(find(t)->parent(), find(b)) << t << " labels its button";
        EXPECT_EQ(text(t), quiz::text::kFirstAnswers[n - 1]);
    }
    // Compares identities, not names: the controller must hold the very objects found in the
    // scene.
    EXPECT_EQ(gm->Result1Button.get(), find("Result1Button"));
    EXPECT_EQ(gm->Result4Button.get(), find("Result4Button"));
    EXPECT_EQ(&gm->Result3Text->gameObject(), find("Result3Text"));
    EXPECT_EQ(&gm->QuestionTextEdit->gameObject(), find("QuestionTextEdit"));
    EXPECT_EQ(&gm->CountText->gameObject(), find("CountText"));
    EXPECT_EQ(gm->QuestionImage.get(), find("QuestionImage"));
    EXPECT_EQ(gm->QuestionText.get(), find("QuestionText"));
    // One picture for each of the fifteen questions and one for the end.
    EXPECT_GE(gm->Images.size(), 16u);
    for (auto& img : gm->Images) EXPECT_NE(img, nullptr);
    EXPECT_NE(find("InMenu"), nullptr);
    EXPECT_NE(find("Rate"), nullptr);
    EXPECT_NE(engine.findObjectOfType<app::AdsController>(), nullptr);

    EXPECT_EQ(text("QuestionTextEdit"), "How many legs does a crewmate have?");
    EXPECT_EQ(text("CountText"), "1/15");
}

TEST_F(QuizScene, TappedButtonsPlayTheQuizToTheEnd) {
    begin(app::kEnglish);
    for (int b : quiztest::pressesFor(15)) tap("Result" + std::to_string(b) + "Button");
    EXPECT_EQ(text("QuestionTextEdit"), "TEST IS OVER!\nYOU EARNED 15 OF 15\nRANK: PROFESSIONAL GAMER");
    EXPECT_EQ(text("CountText"), "15/15");
    EXPECT_EQ(text("Result4Text"), "<3");
    // The ad is requested once, at the end, and not once per question.
    EXPECT_EQ(pf::events::count("ad", {{"what", "show-called"}}), 1);
    // The labels of the buttons, shown again on every question, kept the closing words.
    for (int f = 0; f < 30; ++f) engine.frame(1 / 60.f);
    EXPECT_EQ(text("Result1Text"), "THANKS");
}

TEST_F(QuizScene, AnswerButtonsSlideBackToTheirPlaceOnEachQuestion) {
    begin(app::kEnglish);
    // Thirty frames at 1/60 make half a second, enough for the first question's own slide to
    // finish. Reading the rest position earlier would record a button still on its way.
    for (int f = 0; f < 30; ++f) engine.frame(1 / 60.f);
    auto* rt = find("Result2Button")->getComponent<pf::RectTransform>();
    pf::Vec2 rest = rt->anchoredPosition;
    float restScale = find("Result2Button")->localScale.x;
    // Button 1 is a wrong answer to question 1, whose key is 3, but the next question comes up all
    // the same and starts a new slide.
    tap("Result1Button");
    EXPECT_NE(rt->anchoredPosition.x, rest.x) << "the button starts off its place";
    EXPECT_EQ(find("Result2Button")->localScale.x, restScale) << "sliced buttons are never scaled";
    for (int f = 0; f < 30; ++f) engine.frame(1 / 60.f);
    // Compared exactly, so the slide must end on the resting position itself and not merely near
    // it.
    EXPECT_EQ(rt->anchoredPosition, rest);
}

TEST_F(QuizScene, MenuButtonAndBackKeyGoToTheMenu) {
    begin(app::kSpanish);
    tap("InMenu");
    EXPECT_EQ(engine.activeSceneIndex(), 0);

    // The first half ended in the menu, so the quiz is loaded again and its back key handler
    // looked up afresh.
    ASSERT_TRUE(engine.loadSceneNow(1));
    engine.frame(1 / 60.f);
    auto* back = engine.findObjectOfType<app::BackKey>();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->onBack);
    back->onBack();
    // Calling the handler directly runs no frame, unlike tap(), so one is run here before the
    // scene index is read.
    engine.frame(1 / 60.f);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

TEST_F(QuizScene, RateOpensTheStoreLink) {
    begin(app::kRussian);
    tap("Rate");
    ASSERT_EQ(pf::events::count("url"), 1);
    // The event's data is searched as a whole dump, so the check does not depend on the field that
    // holds the link.
    for (auto& e : pf::events::all()) {
        if (e.kind == "url") {
            EXPECT_NE(e.data.dump().find("https://"), std::string::npos) << e.data.dump();
        }
    }
}

// Every text the quiz can show, laid out in its widget's box with its own style, must fit at
// a size that reads well on a phone (canvas units: the 720-wide reference screen).
class QuizTextFit : public QuizScene {
protected:
    void SetUp() override {
        QuizScene::SetUp();
        // Zero starts no SDL subsystem. The renderer draws into a 720 by 1280 surface in memory,
        // so no display is needed.
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr) << SDL_GetError();
        renderer = std::make_unique<pf::Renderer>(native);
    }
    // Takes things down in reverse order: the wrapper before the SDL renderer it was built on,
    // that renderer before the surface it draws to, and the base fixture last.
    void TearDown() override {
        renderer.reset();
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
        SDL_Quit();
        QuizScene::TearDown();
    }
    // Lays the value out with the widget's style and box but does not put it on the widget. The
    // layout may shrink the text, so the final size is held to minSize. The half unit allows for
    // rounding: a box 600 wide accepts up to 600.5. Needs begin() first, and a label that names a
    // text widget.
    void expectFits(const std::string& label, const std::string& value, float minSize) {
        auto* t = find(label)->getComponent<pf::Text>();
        pf::Rect box = find(label)->getComponent<pf::RectTransform>()->rect();
        pf::TextLayout l = renderer->layoutText(value, t->style, {box.w, box.h});
        EXPECT_GE(l.size, minSize) << label << ": \"" << value << "\" shrinks to " << l.size;
        EXPECT_LE(l.extent.x, box.w + 0.5f) << label << ": \"" << value << "\"";
        EXPECT_LE(l.extent.y, box.h + 0.5f) << label << ": \"" << value << "\"";
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<pf::Renderer> renderer;
};

TEST_F(QuizTextFit, EveryQuestionAnswerAndResultFitsReadably) {
    // The scene is started once, in English; texts of the other languages are passed in as plain
    // values.
    begin(app::kEnglish);
    auto questions = quiz::defaultQuestions();
    auto answers = quiz::defaultResults();
    for (size_t row = 0; row < questions.size(); ++row) {
        expectFits("QuestionTextEdit", questions[row], 30);
        for (int b = 0; b < 4; ++b) expectFits("Result" + std::to_string(b + 1) + "Text", answers[row][b], 24);
    }
    for (const auto& id : {app::kRussian, app::kEnglish, app::kSpanish}) {
        // Scores from none right to all right, to reach differently worded results. The returned
        // value is dereferenced, so the ids must be ones resultText() knows.
        for (int score : {0, 3, 9, 15}) expectFits("QuestionTextEdit", *quiz::GameManager::resultText(id, score), 30);
        auto first = quiz::text::kFirstQuestion.choose(id);
        expectFits("QuestionTextEdit", *first, 30);
        for (int b = 0; b < 4; ++b) {
            const auto& w = quiz::text::kClosingWords[b];
            expectFits("Result" + std::to_string(b + 1) + "Text", *w.choose(id), 24);
        }
    }
    // The longest counter, with two digits on both sides.
    expectFits("CountText", "15/15", 30);
}

}  // namespace
