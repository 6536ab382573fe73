/*
 * Runs a quiz session from the first question to the ranked result. A press goes through
 * ClickResult to SwitchAnswer, which puts up the next question, scores the one just answered and
 * advances the counter; after the last question it hands over to FinishGame. The isGame flag, set
 * in start and cleared at the end, decides whether a press counts.
 */
#include "quiz/game_manager.h"

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/system/system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quiz/quiz_texts.h"

namespace quiz {

namespace {

// The total is written out here, apart from kQuestionCount, so the two have to be changed
// together.
std::string counterText(int n) { return std::to_string(n) + "/15"; }

}  // namespace

GameManager::GameManager() {
    // Handlers callable by name, as buttons and scripts know them.
    bindMethod("InMenu", [this] { InMenu(); });
    bindMethod("Rate", [this] { Rate(); });
    bindMethod("FinishGame", [this] { FinishGame(); });
    bindMethod("ReloadUIElements", [this] { ReloadUIElements(); });
}

void GameManager::start() {
    lang = app::storedLanguage();
    playClick();
    CountAnswer = 1;
    TrueResult = 0;
    isGame = true;
    setText(CountText, counterText(CountAnswer));
    if (auto q = text::kFirstQuestion.choose(lang)) setText(QuestionTextEdit, *q);
    // The language must be read before this choice; an unknown id leaves the offset as it was.
    if (auto offset = app::choose(lang, kRussianRows, kEnglishRows, kSpanishRows)) localizationSetNum = *offset;
}

void GameManager::ClickResult(int num) {
    playClick();
    SwitchAnswer(num);
}

void GameManager::SwitchAnswer(int i) {
    if (!isGame) return;
    // The question being answered; the steps below load the content of question c + 1 but score
    // against c.
    int c = CountAnswer;
    if (c < kQuestionCount) {
        setPicture(c);
        // The bank starts at question 2. With an offset of 14, answering question 3 gives row 14 +
        // 3 - 1 = 16, the third row of that block, which is question 4.
        int row = localizationSetNum + c - 1;
        if (row >= 0 && row < static_cast<int>(Questions.size())) setText(QuestionTextEdit, Questions[row]);
        else pf::log::warning("GameManager: no question text in row " + std::to_string(row) + "; the last one stays");
        if (row >= 0 && row < static_cast<int>(Results.size())) {
            for (int b = 1; b <= 4; ++b) setText(answerLabel(b), Results[row][b - 1]);
        } else {
            pf::log::warning("GameManager: no answers in row " + std::to_string(row) + "; the last ones stay");
        }
    }
    // Scored on the last question too, and before FinishGame, which prints TrueResult.
    if (i == correctButton(c)) ++TrueResult;
    // Runs after the new texts and picture are in place, so the entry animation shows the new
    // question.
    ReloadUIElements();
    CountAnswer = c + 1;
    if (CountAnswer <= kQuestionCount) setText(CountText, counterText(CountAnswer));
    else FinishGame();
}

void GameManager::FinishGame() {
    app::AdsController::Show();
    isGame = false;
    setPicture(kQuestionCount);
    if (auto result = resultText(lang, TrueResult)) setText(QuestionTextEdit, *result);
    for (int b = 1; b <= 4; ++b)
        if (auto word = text::kClosingWords[b - 1].choose(lang)) setText(answerLabel(b), *word);
}

void GameManager::ReloadUIElements() {
    // Hiding first makes a PopIn still under way restore its resting alphas before it records them
    // again on showing.
    for (const pf::ObjectRef* o :
         {&Result1Button, &Result2Button, &Result3Button, &Result4Button, &QuestionImage, &QuestionText}) {
        if (!*o) continue;
        (*o)->setActive(false);
        (*o)->setActive(true);
    }
}

void GameManager::InMenu() { pf::engine().loadScene(0); }

void GameManager::Rate() {
    playClick();
    std::string url = pf::sys::setting("links.rateApp");
    if (url.empty()) {
        pf::log::warning("GameManager: no store link set (links.rateApp)");
        return;
    }
    pf::sys::openURL(url);
}

std::optional<std::string> GameManager::rankName(const std::string& languageId, int score) {
    // Bands in order; the first whose top is not below the score applies. A score outside
    // 0..15 cannot come from play; it falls in the nearest band rather than in none.
    const text::Rank* rank = &text::kRanks.back();
    for (const auto& r : text::kRanks)
        if (score <= r.upTo) {
            // A low score is also under the later tops, so the search has to stop at the first
            // match.
            rank = &r;
            break;
        }
    return rank->name.choose(languageId);
}

std::optional<std::string> GameManager::resultText(const std::string& languageId, int score) {
    auto opening = text::kOpening.choose(languageId);
    auto middle = text::kMiddle.choose(languageId);
    auto rank = rankName(languageId, score);
    // One missing part drops the whole text, so the caller never shows half a sentence.
    if (!opening || !middle || !rank) return std::nullopt;
    return *opening + std::to_string(score) + *middle + *rank;
}

void GameManager::playClick() {
    if (auto* source = gameObject().getComponent<pf::AudioSource>()) source->play();
}

void GameManager::setText(const pf::Ref<pf::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void GameManager::setPicture(int entry) {
    if (!QuestionImage) return;
    auto* image = QuestionImage->getComponent<pf::UIImage>();
    if (!image) return;
    // Checks the range before reading the entry; a missing picture leaves the current sprite up.
    if (entry < 0 || entry >= static_cast<int>(Images.size()) || !Images[entry]) {
        pf::log::warning("GameManager: no picture at Images entry " + std::to_string(entry) + "; the last one stays");
        return;
    }
    image->sprite = Images[entry];
}

pf::Ref<pf::Text> GameManager::answerLabel(int button) const {
    switch (button) {
        case 1: return Result1Text;
        case 2: return Result2Text;
        case 3: return Result3Text;
        case 4: return Result4Text;
        default: return {};
    }
}

}  // namespace quiz
