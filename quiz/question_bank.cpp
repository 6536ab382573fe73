#include "quiz/question_bank.h"

#include "quiz/question_bank_texts.h"

namespace quiz {

namespace {

// The questions, from question_bank.json.
const auto& entries() { return text::kQuestions; }

// Question 1's answers are the numbers 0..3 on the buttons; "2" stands on button 3.
constexpr int kFirstCorrect = 3;

}  // namespace

std::vector<std::string> defaultQuestions() {
    std::vector<std::string> out(kBankRows);
    const auto& bank = entries();
    for (int k = 0; k < kBankRowsPerLanguage && k < static_cast<int>(bank.size()); ++k) {
        out[kRussianRows + k] = bank[k].ru;
        out[kEnglishRows + k] = bank[k].en;
        out[kSpanishRows + k] = bank[k].es;
    }
    return out;
}

std::vector<AnswerRow> defaultResults() {
    std::vector<AnswerRow> out(kBankRows);
    const auto& bank = entries();
    for (int k = 0; k < kBankRowsPerLanguage && k < static_cast<int>(bank.size()); ++k) {
        out[kRussianRows + k] = bank[k].ruAnswers;
        out[kEnglishRows + k] = bank[k].enAnswers;
        out[kSpanishRows + k] = bank[k].esAnswers;
    }
    return out;
}

int correctButton(int question) {
    if (question < 1 || question > kQuestionCount) return 0;
    if (question == 1) return kFirstCorrect;
    const auto& bank = entries();
    int k = question - 2;
    return k < static_cast<int>(bank.size()) ? bank[k].correct : 0;
}

const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names{
        "crew",  // question 1 (the starting picture)
        "imposter", "vent",  "meeting", "vote",    "reactor", "lights", "tasks",
        "cameras",  "wires", "card",    "shields", "map",     "report", "ship",
        "trophy",  // the result
    };
    return names;
}

}  // namespace quiz
