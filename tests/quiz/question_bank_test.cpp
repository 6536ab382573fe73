/*
 * Checks the quiz's question, answer and picture tables directly, with no scene or engine running.
 * The tables hold 42 rows, three language blocks of 14, and row k of a block is question k + 2.
 * Question 1 has its own text and is tested apart. Expected buttons come from the key in the test
 * support header, which counts both questions and buttons from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/art/art.h"
#include "quiz/question_bank.h"
#include "quiz/quiz_texts.h"
#include "quiz_test_support.h"

namespace {

TEST(QuestionBank, HoldsFourteenQuestionsPerLanguageWithFourDistinctAnswers) {
    auto questions = quiz::defaultQuestions();
    auto results = quiz::defaultResults();
    ASSERT_EQ(questions.size(), 42u);
    ASSERT_EQ(results.size(), 42u);
    std::set<std::string> allQuestions;
    for (size_t row = 0; row < questions.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_FALSE(questions[row].empty());
        allQuestions.insert(questions[row]);
        std::set<std::string> answers(results[row].begin(), results[row].end());
        EXPECT_EQ(answers.size(), 4u) << "answers of a question must differ";
        EXPECT_EQ(answers.count(""), 0u);
    }
    EXPECT_EQ(allQuestions.size(), 42u) << "a question repeated, or left untranslated";
}

TEST(QuestionBank, LanguageBlocksAreInRussianEnglishSpanishOrder) {
    auto questions = quiz::defaultQuestions();
    // In UTF-8 the common Cyrillic letters start with byte D0 or D1, and neither value can be a
    // continuation byte, so Spanish accents do not match. One such letter is enough.
    auto isCyrillic = [](const std::string& s) {
        return s.find("\xD0") != std::string::npos || s.find("\xD1") != std::string::npos;
    };
    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE("question " + std::to_string(k + 2));
        EXPECT_TRUE(isCyrillic(questions[k]));
        EXPECT_FALSE(isCyrillic(questions[14 + k]));
        EXPECT_FALSE(isCyrillic(questions[28 + k]));
        // Spanish questions open with "¿" (or state a fact first and ask after it).
        EXPECT_NE(questions[28 + k].find("¿"), std::string::npos) << questions[28 + k];
        EXPECT_EQ(questions[14 + k].back(), '?') << questions[14 + k];
    }
}

TEST(QuestionBank, CorrectButtonsFollowTheKey) {
    for (int q = 1; q <= 15; ++q) EXPECT_EQ(quiz::correctButton(q), quiztest::kKey[q]) << "question " << q;
    // Numbers outside 1 to 15 must give 0, which is no button, since buttons count from 1.
    for (int q : {-1, 0, 16, 100}) EXPECT_EQ(quiz::correctButton(q), 0) << "question " << q;
}

TEST(QuestionBank, FirstQuestionIsAnsweredByItsThirdButton) {
    // Same answers in every language; the text asks for a crew member's legs: "2".
    EXPECT_EQ(quiz::text::kFirstAnswers[quiztest::kKey[1] - 1], "2");
    std::set<std::string> answers(quiz::text::kFirstAnswers.begin(), quiz::text::kFirstAnswers.end());
    EXPECT_EQ(answers.size(), 4u);
}

TEST(QuestionBank, EveryPictureIsDrawnByTheArtCode) {
    const auto& names = quiz::pictureNames();
    // Fifteen question pictures plus the trophy at index 15. This is an ASSERT because the checks
    // below index that far.
    ASSERT_GE(names.size(), 16u);
    const auto& known = art::quizPictureNames();
    for (const auto& n : names)
        EXPECT_NE(std::find(known.begin(), known.end(), n), known.end()) << n << " is not a quiz picture";
    EXPECT_EQ(names[15], "trophy");
    // One picture per question: no question shows the one before it again.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 15).size(), 15u);
}

}  // namespace
