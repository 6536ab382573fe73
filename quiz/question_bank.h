#pragma once
#include <array>
#include <string>
#include <vector>

// The quiz content: questions 2 to 15 in the three languages, laid out the way GameManager
// reads them (three blocks of 14 rows: Russian 0-13, English 14-27, Spanish 28-41; row
// block + k holds question k + 2), the correct button of each question and the picture
// names for art::quizPicture.
namespace quiz {

inline constexpr int kQuestionCount = 15;
inline constexpr int kBankRowsPerLanguage = kQuestionCount - 1;  // question 1 is not in the bank
inline constexpr int kBankRows = 3 * kBankRowsPerLanguage;

// Row offset of each language block in the bank.
inline constexpr int kRussianRows = 0;
inline constexpr int kEnglishRows = kBankRowsPerLanguage;
inline constexpr int kSpanishRows = 2 * kBankRowsPerLanguage;

using AnswerRow = std::array<std::string, 4>;

// 42 question texts.
std::vector<std::string> defaultQuestions();
// 42 rows of four answer texts (buttons 1 to 4).
std::vector<AnswerRow> defaultResults();

// The button (1 to 4) that answers question `question` (1 to 15) correctly; 0 outside that
// range, so a stray number never counts.
int correctButton(int question);

// Picture names of the Images list: entry n (1 to 14) shows with question n + 1, entry 15
// at the result; entry 0 is question 1's picture (the starting sprite).
const std::vector<std::string>& pictureNames();

}  // namespace quiz
