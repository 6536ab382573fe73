#include "quiz/quiz_scene.h"

#include <array>
#include <string>

#include "app/ads_controller.h"
#include "app/art/art.h"
#include "app/mode_chrome.h"
#include "app/text_size_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"
#include "quiz/game_manager.h"
#include "quiz/pop_in.h"
#include "quiz/question_bank.h"
#include "quiz/quiz_texts.h"

namespace quiz {

namespace {

using pf::Color;
using pf::ui::Place;

// Layout in reference units (720x1280 portrait, y down from the top edge). The bottom
// strip stays free for the banner.
constexpr float kTopBarY = 66;
constexpr float kPictureY = 290;
constexpr pf::Vec2 kPictureSize{480, 320};  // the pictures' own size: drawn 1:1
constexpr float kQuestionY = 572;
constexpr pf::Vec2 kQuestionSize{668, 196};
constexpr float kFirstAnswerY = 740;
constexpr float kAnswerStep = 108;
constexpr pf::Vec2 kAnswerSize{640, 94};  // the last one ends 115 units above the bottom edge

// One gradient per answer button, so the four read apart at a glance.
struct ButtonColors {
    Color top, bottom;
};
constexpr std::array<ButtonColors, 4> kAnswerColors{{
    {Color::rgb(0x4f8dff), Color::rgb(0x2a55d0)},
    {Color::rgb(0x2fc7a6), Color::rgb(0x17917b)},
    {Color::rgb(0xffa23d), Color::rgb(0xdd6b12)},
    {Color::rgb(0xf0609a), Color::rgb(0xbe2f6c)},
}};

pf::Text* makeAnswerButton(pf::GameObject* canvas, int n, GameManager* gm) {
    std::string name = "Result" + std::to_string(n) + "Button";
    float y = kFirstAnswerY + (n - 1) * kAnswerStep;
    const auto& colors = kAnswerColors[n - 1];
    auto* image =
        pf::ui::makeImage(canvas, name, Place::top({0, y}, kAnswerSize), art::button(colors.top, colors.bottom));
    image->sliced = true;
    pf::GameObject* o = &image->gameObject();
    auto* button = o->addComponent<pf::Button>();
    button->addListener([gm, n] { gm->ClickResult(n); });
    auto* pop = o->addComponent<PopIn>();
    pop->style = PopIn::Style::Slide;
    pop->slideFrom = n % 2 ? -80.f : 80.f;  // alternate sides, so the row reads as four answers
    pop->delay = 0.04f * (n - 1);

    // The label is driven by the GameManager alone (no localization component: showing the
    // button again must not put an older text back).
    auto* label = pf::ui::makeText(o, "Result" + std::to_string(n) + "Text", text::kFirstAnswers[n - 1], 36,
                                   Place::fill(28, 8, 28, 8), Color::white(), pf::HAlign::Center, true);
    label->style.wrap = true;
    label->style.bestFit = true;
    label->style.minSize = 18;
    label->style.outlineColor = Color(0, 0, 0, 0.35f);
    label->style.outlineWidth = 2;
    return label;
}

}  // namespace

void buildQuizScene(pf::Scene& scene) {
    app::addModeCamera(scene, Color::rgb(0x0b1030));
    app::addAdsController(scene);
    pf::GameObject* canvas = app::makeModeCanvas(scene);
    app::addSpaceBackground(canvas, 1);

    // The controller, with the click every handler plays.
    pf::GameObject* gmObject = scene.createObject("GameManager");
    auto* click = gmObject->addComponent<pf::AudioSource>();
    click->clip = pf::sounds::click();
    click->playOnAwake = false;
    auto* gm = gmObject->addComponent<GameManager>();

    // Top bar: menu, counter, rate.
    auto* menu = app::makeModeButton(
        canvas, "InMenu", text::kMenu, [gm] { gm->InMenu(); }, {{0, 0}, {112, kTopBarY}, {196, 88}},
        Color::rgb(0x6a7ba8), Color::rgb(0x3c4870));
    auto* rate = app::makeModeButton(
        canvas, "Rate", text::kRate, [gm] { gm->Rate(); }, {{1, 0}, {-112, kTopBarY}, {196, 88}}, Color::rgb(0xffc93d),
        Color::rgb(0xe08a12));
    app::shareTextSize({menu, rate});
    pf::GameObject* counterPanel = app::makeModePanel(canvas, "CountPanel", {{0.5f, 0}, {0, kTopBarY}, {184, 88}});
    auto* count = pf::ui::makeText(counterPanel, "CountText", "1/15", 44, Place::fill(8, 4, 8, 4), Color::white(),
                                   pf::HAlign::Center, true);
    count->style.bestFit = true;
    count->style.minSize = 20;

    // The picture (each one is drawn with its own rounded frame).
    for (const auto& name : pictureNames()) gm->Images.push_back(art::quizPicture(name));
    auto* picture = pf::ui::makeImage(canvas, "QuestionImage", Place::top({0, kPictureY}, kPictureSize), gm->Images[0],
                                      Color::white(), true);
    picture->raycastTarget = false;
    picture->gameObject().addComponent<PopIn>();

    // The question (and, at the end, the result) on its own panel.
    pf::GameObject* questionPanel =
        app::makeModePanel(canvas, "QuestionText", {{0.5f, 0}, {0, kQuestionY}, kQuestionSize});
    auto* question = pf::ui::makeText(questionPanel, "QuestionTextEdit", text::kFirstQuestion.en, 42,
                                      Place::fill(28, 18, 28, 18), Color::white(), pf::HAlign::Center, true);
    question->style.wrap = true;
    question->style.bestFit = true;
    question->style.minSize = 20;
    question->style.lineSpacing = 1.05f;
    auto* questionPop = questionPanel->addComponent<PopIn>();
    questionPop->style = PopIn::Style::Slide;  // a sliced panel: fade in place, no scaling
    questionPop->slideFrom = 0;

    std::array<pf::Text*, 4> labels{};
    for (int n = 1; n <= 4; ++n) labels[n - 1] = makeAnswerButton(canvas, n, gm);

    gm->Result1Button = labels[0]->gameObject().parent();
    gm->Result2Button = labels[1]->gameObject().parent();
    gm->Result3Button = labels[2]->gameObject().parent();
    gm->Result4Button = labels[3]->gameObject().parent();
    gm->Result1Text = labels[0];
    gm->Result2Text = labels[1];
    gm->Result3Text = labels[2];
    gm->Result4Text = labels[3];
    gm->QuestionText = questionPanel;
    gm->QuestionImage = &picture->gameObject();
    gm->QuestionTextEdit = question;
    gm->CountText = count;

    app::addBackKey(scene, [gm] { gm->InMenu(); });
}

}  // namespace quiz
