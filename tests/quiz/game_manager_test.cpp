/*
 * Plays the quiz controller from its first question to the closing screen and checks texts,
 * pictures, score, clicks and interstitial requests. begin() stores the language, loads a
 * hand-built scene and runs a frame, after which `gm` may be used; press() answers and runs one
 * more frame. The question bank holds 14 rows per language, for questions 2 to 15, so question n
 * is at the language's offset + n - 2. Prefs, events, log and ads state are shared between tests,
 * so SetUp() resets them each time.
 */
#include "quiz/game_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quiz/pop_in.h"
#include "quiz_test_support.h"

namespace {

// A GameManager wired to plain widgets: objects with texts, a picture with an image, and
// the click source on the controller's object. No canvas or renderer is needed.
class QuizGame : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::Prefs::open(m_dir.path());
        app::AdsController::resetProcessState();
        pf::events::clear();
        pf::log::clear();
        // Sixteen pictures: 0 to 14 go with the fifteen questions and 15 with the closing screen.
        // The names let picture() tell which one is shown.
        for (int i = 0; i < 16; ++i) {
            auto s = std::make_shared<pf::Sprite>();
            s->name = "picture" + std::to_string(i);
            pictures.push_back(s);
        }
    }

    // Builds the scene and runs the first frame (the controller's start).
    void begin(const std::string& languageId, int imageCount = 16) {
        // For an empty id nothing is written, so the controller meets prefs without a language
        // entry. The write comes before the load because the first frame already reads the
        // language.
        if (!languageId.empty()) pf::Prefs::setString(app::keys::kLocalization, languageId);
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        engine.registerScene(1, "Quiz", [this, imageCount](pf::Scene& s) { build(s, imageCount); });
        ASSERT_TRUE(engine.loadSceneNow(1));
        engine.frame(1 / 60.f);
    }

    void build(pf::Scene& s, int imageCount) {
        auto* o = s.createObject("GameManager");
        auto* src = o->addComponent<pf::AudioSource>();
        // The clip has to be in place before the first frame, since the controller clicks once at
        // its start.
        src->clip = pf::sounds::click();
        gm = o->addComponent<quiz::GameManager>();
        // Pointers to the controller's separate fields, so that one loop can create and assign all
        // four buttons and labels in order.
        std::array<pf::ObjectRef*, 4> buttons{&gm->Result1Button, &gm->Result2Button, &gm->Result3Button,
                                              &gm->Result4Button};
        std::array<pf::Ref<pf::Text>*, 4> labels{&gm->Result1Text, &gm->Result2Text, &gm->Result3Text,
                                                 &gm->Result4Text};
        for (int n = 0; n < 4; ++n) {
            auto* b = s.createObject("Result" + std::to_string(n + 1) + "Button");
            b->addComponent<quiz::PopIn>();
            auto* t = s.createObject("Result" + std::to_string(n + 1) + "Text", b)->addComponent<pf::Text>();
            t->text = std::to_string(n);  // question 1's answers, as the scene sets them
            *buttons[n] = b;
            *labels[n] = t;
        }
        auto* q = s.createObject("QuestionText");
        auto* qt = s.createObject("QuestionTextEdit", q)->addComponent<pf::Text>();
        // A marker text: it survives only if the controller writes no question, which is how the
        // unknown language is recognised.
        qt->text = "authored";
        gm->QuestionText = q;
        gm->QuestionTextEdit = qt;
        auto* img = s.createObject("QuestionImage");
        img->addComponent<pf::UIImage>()->sprite = pictures[0];
        gm->QuestionImage = img;
        gm->CountText = s.createObject("CountText")->addComponent<pf::Text>();
        // A smaller imageCount leaves the later entries out; it must not exceed the sixteen
        // pictures made in SetUp().
        gm->Images.assign(pictures.begin(), pictures.begin() + imageCount);
    }

    // Buttons are numbered from 1, as the handler expects. The handler is called directly, since
    // the buttons here carry no click component.
    void press(int button) {
        gm->ClickResult(button);
        engine.frame(1 / 60.f);
    }
    void play(const std::vector<int>& presses) {
        for (int b : presses) press(b);
    }

    std::string question() const { return gm->QuestionTextEdit->text; }
    std::string count() const { return gm->CountText->text; }
    std::array<std::string, 4> answers() const {
        return {gm->Result1Text->text, gm->Result2Text->text, gm->Result3Text->text, gm->Result4Text->text};
    }
    std::string picture() const {
        auto& sprite = gm->QuestionImage->getComponent<pf::UIImage>()->sprite;
        return sprite ? sprite->name : "none";
    }
    static int clicks() { return pf::events::count("sound", {{"clip", "click"}}); }
    // Counts requests for an interstitial, whether or not an ad was there to show.
    static int showCalls() { return pf::events::count("ad", {{"what", "show-called"}}); }

    quiztest::TempDir m_dir;
    pf::Engine engine;
    quiz::GameManager* gm = nullptr;
    std::vector<pf::SpriteRef> pictures;
};

TEST_F(QuizGame, AllCorrectInEnglishEndsAsProfessional) {
    begin(app::kEnglish);
    EXPECT_EQ(count(), "1/15");
    EXPECT_EQ(question(), "How many legs does a crewmate have?");
    play(quiztest::pressesFor(15));
    EXPECT_EQ(gm->TrueResult, 15);
    EXPECT_EQ(question(), "TEST IS OVER!\nYOU EARNED 15 OF 15\nRANK: PROFESSIONAL GAMER");
    EXPECT_EQ(answers(), (std::array<std::string, 4>{"THANKS", "FOR", "PARTICIPATING", "<3"}));
    EXPECT_EQ(count(), "15/15");
    EXPECT_EQ(picture(), "picture15");
    // The counter moves on with each answer and ends one past the last question, while the text on
    // screen stops at 15/15.
    EXPECT_EQ(gm->CountAnswer, 16);
    EXPECT_FALSE(gm->isGame);
    EXPECT_EQ(showCalls(), 1);
}

TEST_F(QuizGame, EachPressShowsTheNextQuestionOfTheLanguageBlock) {
    begin(app::kSpanish);
    // Spanish is the third block, after two blocks of 14 rows, so it starts at 2 * 14 = 28.
    EXPECT_EQ(gm->localizationSetNum, 28);
    EXPECT_EQ(question(), "¿Cuántas piernas tiene un tripulante?");
    auto bankQuestions = quiz::defaultQuestions();
    auto bankAnswers = quiz::defaultResults();
    // After answer c, question c + 1 is on screen: answer 1 brings row 28 and answer 14 brings row
    // 41, the last of the block. The fifteenth answer is left out because it brings the result,
    // not a question.
    for (int c = 1; c < 15; ++c) {
        SCOPED_TRACE("after answer " + std::to_string(c));
        // Wrong answers only, which shows that the quiz moves on regardless of the answer and that
        // the score stays at 0.
        press(quiztest::wrongButton(c));
        EXPECT_EQ(question(), bankQuestions[28 + c - 1]);
        EXPECT_EQ(answers(), bankAnswers[28 + c - 1]);
        EXPECT_EQ(picture(), "picture" + std::to_string(c));
        EXPECT_EQ(count(), std::to_string(c + 1) + "/15");
        EXPECT_EQ(showCalls(), 0) << "no interstitial before the end";
    }
    EXPECT_EQ(gm->TrueResult, 0);
}

TEST_F(QuizGame, AnswerThreeCountsOnTheFirstQuestionOnly) {
    begin(app::kEnglish);
    // Button 3 is right for question 1. The same button then fails on question 2, so the right
    // button goes with the question on screen.
    press(3);
    EXPECT_EQ(gm->TrueResult, 1);
    press(3);  // question 2 is answered by button 2
    EXPECT_EQ(gm->TrueResult, 1);
    press(4);  // question 3: button 4
    EXPECT_EQ(gm->TrueResult, 2);
}

TEST_F(QuizGame, PressesAfterTheEndOnlyClick) {
    begin(app::kRussian);
    play(quiztest::pressesFor(7));
    std::string result = question();
    auto closing = answers();
    int clicksBefore = clicks();
    // All four buttons are tried, so the one that was right for the last question can't add a
    // point or ask for a second interstitial.
    for (int b = 1; b <= 4; ++b) press(b);
    EXPECT_EQ(clicks(), clicksBefore + 4);
    EXPECT_EQ(question(), result);
    EXPECT_EQ(answers(), closing);
    EXPECT_EQ(count(), "15/15");
    EXPECT_EQ(gm->TrueResult, 7);
    EXPECT_EQ(gm->CountAnswer, 16);
    EXPECT_EQ(showCalls(), 1);
    EXPECT_EQ(answers(), (std::array<std::string, 4>{"СПАСИБО", "ЗА", "ПРОХОЖДЕНИЕ", "ТЕСТА"}));
}

TEST_F(QuizGame, EveryHandlerButInMenuClicks) {
    begin(app::kEnglish);
    EXPECT_EQ(clicks(), 1) << "the scene start clicks once";
    press(1);
    EXPECT_EQ(clicks(), 2);
    gm->Rate();
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(pf::events::count("url"), 1);
    gm->InMenu();
    EXPECT_EQ(clicks(), 3);
    // No frame has run since InMenu(), so the menu is still only waiting to be loaded.
    EXPECT_EQ(engine.pendingSceneLoad(), 0);
}

TEST_F(QuizGame, UnknownLanguageKeepsTheAuthoredTexts) {
    begin("KLINGON");
    EXPECT_EQ(question(), "authored");
    EXPECT_EQ(count(), "1/15");
    EXPECT_EQ(gm->localizationSetNum, 0) << "the offset keeps its default";
    // With the offset left at 0, the presses walk through the first block of the bank. Question 15
    // is at row 0 + 15 - 2 = 13, and with no result text to replace it, that row stays on screen.
    play(quiztest::pressesFor(15));
    // The last question's text and answers stay: there is no result text for this id.
    EXPECT_EQ(question(), quiz::defaultQuestions()[13]);
    EXPECT_EQ(answers(), quiz::defaultResults()[13]);
    EXPECT_EQ(count(), "15/15");
    EXPECT_EQ(showCalls(), 1);
}

TEST_F(QuizGame, EmptyLanguageIdReadsAsRussian) {
    begin("");
    EXPECT_EQ(question(), "Сколько ног у члена экипажа?");
    // One press leads to question 2, which is the first row of the Russian block, row 0.
    press(1);
    EXPECT_EQ(question(), quiz::defaultQuestions()[0]);
}

TEST_F(QuizGame, MissingPicturesWarnAndKeepTheLastOne) {
    begin(app::kEnglish, 5);
    // Entries 0 to 4 exist, so the fifth answer is the first to miss its picture. The quiz must
    // still run to the result, with the last picture left in place.
    play(quiztest::pressesFor(15));
    EXPECT_EQ(picture(), "picture4");
    EXPECT_TRUE(pf::log::contains("Images entry 5"));
    EXPECT_EQ(question(), "TEST IS OVER!\nYOU EARNED 15 OF 15\nRANK: PROFESSIONAL GAMER");
}

TEST_F(QuizGame, ShortBankWarnsAndKeepsTheLastQuestion) {
    begin(app::kEnglish);
    // Rows 0 to 15 remain. The English block starts at row 14, so only questions 2 and 3 are left
    // of it. Questions and answers are cut to the same length to keep the rows paired.
    gm->Questions.resize(16);  // the English block stops after question 3
    gm->Results.resize(16);
    // The third answer moves on to question 4, whose row 16 is gone, so the text of question 3
    // stays. The count still goes up with each answer and reads 5/15 after the next press.
    play({3, 2, 4});
    std::string third = question();
    EXPECT_EQ(third, quiz::defaultQuestions()[15]);
    press(4);
    EXPECT_EQ(question(), third);
    EXPECT_TRUE(pf::log::contains("row 16"));
    EXPECT_EQ(count(), "5/15");
}

TEST_F(QuizGame, EachAnswerReplaysTheEntryAnimation) {
    begin(app::kEnglish);
    // Half a second of frames lets the animation of the scene start finish, so that the one seen
    // below can only come from the answer.
    for (int f = 0; f < 30; ++f) engine.frame(1 / 60.f);
    auto* pop = gm->Result2Button->getComponent<quiz::PopIn>();
    ASSERT_FALSE(pop->playing());
    EXPECT_FLOAT_EQ(gm->Result2Button->localScale.x, 1);

    // Called directly and not through press(), which would run a frame; this way the scale is seen
    // just as the animation restarts.
    gm->ClickResult(1);
    EXPECT_TRUE(pop->playing());
    EXPECT_LT(gm->Result2Button->localScale.x, 1);

    // It runs on game time: a stopped clock (an open interstitial) holds it.
    engine.time().timeScale = 0;
    // Half a second of frames with the clock stopped. The same number finishes the animation once
    // the clock runs again, so only the time scale can be holding it.
    for (int f = 0; f < 30; ++f) engine.frame(1 / 60.f);
    EXPECT_TRUE(pop->playing());
    engine.time().timeScale = 1;
    for (int f = 0; f < 30; ++f) engine.frame(1 / 60.f);
    EXPECT_FALSE(pop->playing());
    EXPECT_FLOAT_EQ(gm->Result2Button->localScale.x, 1);
}

// Score → rank, played through, in every language; band edges included.
struct RankCase {
    std::string lang;
    int score;
    // The whole closing text, so a wrong score, label or line break fails as well as a wrong rank.
    std::string expected;
};

class QuizRanks : public QuizGame, public ::testing::WithParamInterface<RankCase> {};

TEST_P(QuizRanks, ResultNamesTheBandOfTheScore) {
    begin(GetParam().lang);
    // Plays all fifteen questions with exactly this many right answers, so the rank is reached
    // through real scoring and not by setting TrueResult.
    play(quiztest::pressesFor(GetParam().score));
    EXPECT_EQ(gm->TrueResult, GetParam().score);
    EXPECT_EQ(question(), GetParam().expected);
    EXPECT_EQ(showCalls(), 1);
}

std::vector<RankCase> rankCases() {
    struct Band {
        // Both ends belong to the band.
        int from, to;
        const char *ru, *en, *es;
    };
    // The bands follow on from each other from 0 to 15 without a gap. Sixteen scores in three
    // languages give 48 cases.
    const Band bands[] = {
        {0, 2, "МЕЧТА ВРАЖЕСКОЙ КОМАНДЫ", "DREAM OF AN ENEMY TEAM", "SUEÑO DE UN EQUIPO ENEMIGO"},
        {3, 4, " НУБИК", "NOOB", "MAL JUGADOR"},
        {5, 6, "СЕРЕДНЯЧОК", "MEDIUM", "MEDIO"},
        {7, 8, "ОБУЧАЮЩИЙСЯ", "STUDENT", "ESTUDIANTE"},
        {9, 10, "ПОНИМАЮЩИЙ ИГРУ", "UNDERSTANDING THE GAME", "ENTENDIENDO EL JUEGO"},
        {11, 12, "ЗНАЮЩИЙ", "KNOWING", "CONOCIMIENTO"},
        {13, 14, "СКИЛЛОВАНЫЙ", "SKILLY", "EXPERTO"},
        {15, 15, "ПРОИГРОК", "PROFESSIONAL GAMER", "GAMER PROFESIONAL"},
    };
    std::vector<RankCase> out;
    for (const auto& b : bands)
        for (int s = b.from; s <= b.to; ++s) {
            std::string n = std::to_string(s);
            out.push_back({app::kRussian, s, "ТЕСТ ОКОНЧЕН!\nВЫ ЗАРАБОТАЛИ " + n + " ИЗ 15\nОЦЕНКА: " + b.ru});
            out.push_back({app::kEnglish, s, "TEST IS OVER!\nYOU EARNED " + n + " OF 15\nRANK: " + b.en});
            out.push_back({app::kSpanish, s, "¡LA PRUEBA TERMINÓ!\nUSTED GANÓ " + n + " DE 15\nRANGO: " + b.es});
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllScores, QuizRanks, ::testing::ValuesIn(rankCases()),
                         [](const ::testing::TestParamInfo<RankCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the language becomes a short code, as in "en_15".
                             std::string l = info.param.lang == app::kRussian   ? "ru"
                                             : info.param.lang == app::kEnglish ? "en"
                                                                                : "es";
                             return l + "_" + std::to_string(info.param.score);
                         });

TEST(QuizResultText, RussianNoobHasTwoBlanksAfterTheLabel) {
    for (int score : {3, 4}) {
        auto text = quiz::GameManager::resultText(app::kRussian, score);
        // Stops here if there is no text, since the lines below dereference the result.
        ASSERT_TRUE(text);
        // The first search asks for at least two blanks before the rank and the second rules out a
        // third. One blank ends the label and the other belongs to the rank's own text.
        EXPECT_NE(text->find("ОЦЕНКА:  НУБИК"), std::string::npos) << *text;
        EXPECT_EQ(text->find("ОЦЕНКА:   "), std::string::npos) << *text;
    }
}

}  // namespace
