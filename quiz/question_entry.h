#pragma once
#include <string>

#include "quiz/question_bank.h"

namespace quiz::text {

// One question with its translations side by side (the rows are in question_bank.json); the
// answers keep the same order in every language (the correct button depends on the question
// only).
struct QuestionEntry {
    int correct;  // button 1..4 that holds the right answer
    std::string ru, en, es;
    AnswerRow ruAnswers, enAnswers, esAnswers;
};

}  // namespace quiz::text
