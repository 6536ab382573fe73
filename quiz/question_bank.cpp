#include "quiz/question_bank.h"

#include "quiz/question_bank_texts.h"

namespace quiz {

namespace {

// The questions, from question_bank.json.
const auto& entries() { return text::kQuestions; }

// Question 1's answers are the numbers 0..3 on the buttons; "2" stands on button 3.
constexpr int kFirstCorrect = 3;

}  // namespace

namespace {

// The bank laid out in three language blocks: `pick(entry, language)` (0 Russian, 1 English,
// 2 Spanish) gives the row of one question.
template <class Row, class Pick>
std::vector<Row> byLanguage(Pick pick) {
    std::vector<Row> out(kBankRows);
    const auto& bank = entries();
    for (int k = 0; k < kBankRowsPerLanguage && k < static_cast<int>(bank.size()); ++k) {
        out[kRussianRows + k] = pick(bank[k], 0);
        out[kEnglishRows + k] = pick(bank[k], 1);
        out[kSpanishRows + k] = pick(bank[k], 2);
    }
    return out;
}

}  // namespace

std::vector<std::string> defaultQuestions() {
    return byLanguage<std::string>([](const text::QuestionEntry& e, int language) -> const std::string& {
        return language == 0 ? e.ru : language == 1 ? e.en : e.es;
    });
}

std::vector<AnswerRow> defaultResults() {
    return byLanguage<AnswerRow>([](const text::QuestionEntry& e, int language) -> const AnswerRow& {
        return language == 0 ? e.ruAnswers : language == 1 ? e.enAnswers : e.esAnswers;
    });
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
