#pragma once
// Shared by the quiz tests: a fresh preference folder, and the answers that make a given
// score.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "quiz/question_bank.h"
#include "tests/support/temp_dir.h"

namespace quiztest {

using TempDir = testsupport::TempDir;

// The correct buttons, written out here rather than taken from the bank, so a bank that
// put an answer in the wrong place fails.
inline const int kKey[16] = {0, 3, 2, 4, 4, 1, 3, 1, 2, 1, 4, 3, 1, 2, 2, 4};

inline int wrongButton(int question) { return kKey[question] % 4 + 1; }

// Fifteen presses: the first `score` questions right, the rest wrong.
inline std::vector<int> pressesFor(int score) {
    std::vector<int> out;
    for (int q = 1; q <= 15; ++q) out.push_back(q <= score ? kKey[q] : wrongButton(q));
    return out;
}

}  // namespace quiztest
