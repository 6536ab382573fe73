/*
 * Checks three static functions of the runner's player class with tables of values, so no scene or
 * engine is needed. One turns a score into text, one picks the game speed for a score, and one
 * builds the result text, whose numbers follow the same rounding as the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/localization.h"
#include "runner/player_runner.h"

namespace {

using runner::PlayerRunner;

TEST(RunnerDisplayForm, RoundsToHundredthsHalvesToEvenAndDropsTrailingZeros) {
    // 0.375, 0.625 and 2.125 are exact in binary and so are true ties: 37.5 hundredths go to the
    // even 38, 62.5 to 62. The last row comes out as a whole number, seven digits like the row
    // above it.
    struct Case {
        float value;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {12.3f, "12.3"},
        {12.5f, "12.5"},
        {0.03f, "0.03"},
        {0.375f, "0.38"},
        {0.625f, "0.62"},
        {2.125f, "2.12"},
        {12.345678f, "12.35"},
        {99.999f, "100"},
        {1000, "1000"},
        {1234.5f, "1234.5"},
        {98765.43f, "98765.43"},
        {1234567.8f, "1234568"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PlayerRunner::displayForm(c.value), c.shown);
    }
}

TEST(RunnerDisplayForm, AScoreAddedUpStepByStepShowsItsRoundedValue) {
    float score = 0;
    for (int i = 0; i < 1000; ++i) score += 0.03f;  // float drift: 29.9999...
    // Makes sure the sum really has drifted, or the next check would prove nothing.
    EXPECT_NE(score, 30.f);
    EXPECT_EQ(PlayerRunner::displayForm(score), "30");
}

// A threshold belongs to the band it opens: 49.99 still gives 1.1 and 50 gives 1.2. From 1000 on
// the scale stays at 2.
TEST(RunnerSpeedUp, BandsAreClosedBelowAndOpenAbove) {
    struct Case {
        float score;
        float scale;  // < 0: left alone
    } cases[] = {{0, -1},        {24.99f, -1},    {25, 1.1f},     {49.99f, 1.1f}, {50, 1.2f},
                 {99.99f, 1.2f}, {100, 1.3f},     {149.9f, 1.3f}, {150, 1.4f},    {299.9f, 1.4f},
                 {300, 1.5f},    {450, 1.6f},     {599.9f, 1.6f}, {600, 1.7f},    {750, 1.8f},
                 {900, 1.9f},    {999.99f, 1.9f}, {1000, 2.f},    {123456, 2.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_FLOAT_EQ(PlayerRunner::timeScaleFor(c.score), c.scale);
    }
}

TEST(RunnerResultText, GluesTheLabelsOfTheLanguageAroundBothValues) {
    EXPECT_EQ(PlayerRunner::resultText(app::kEnglish, 12.346f, 40), "SCORE: 12.35\nHIGHT SCORE: 40");
    EXPECT_EQ(PlayerRunner::resultText(app::kRussian, 3, 3.5f), "СЧЕТ: 3\nРЕКОРД: 3.5");
    // An empty language id gives the Russian text, while an unknown one gives no text at all.
    EXPECT_EQ(PlayerRunner::resultText("", 3, 3.5f), "СЧЕТ: 3\nРЕКОРД: 3.5");
    EXPECT_EQ(PlayerRunner::resultText(app::kSpanish, 0.5f, 7), "PUNTAJE: 0.5\nREGISTRO: 7");
    EXPECT_EQ(PlayerRunner::resultText("DEUTSCH", 1, 2), std::nullopt);
}

}  // namespace
