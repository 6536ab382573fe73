// The card chore played through the hub on the real game binary, headless, by scripted
// taps and drags alone, reading what the dump shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "chore_hub_run.h"

namespace {

using namespace chorehub;

// Reference layout: the card waits in its wallet at (340, 865); the slot runs along y 530
// and its first checkpoint starts at x 195.
const std::string kInsertCard =
    "0.5 tap SwipeCard\n"
    "1.0 drag Card 150 865 0.3\n"   // across, below the reader
    "1.5 drag Card 150 530 0.3\n";  // up into the slot's left end

class CardThroughTheHub : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(CardThroughTheHub, TheCardDraggedThroughTheReaderCompletes) {
    ChoreRun run = play(GetParam().id,
                        kInsertCard +
                            "1.95 dump inserted\n"
                            "2.0 drag Card SwipePoints4 0.3\n"
                            "2.6 dump done\n"
                            "2.7 drag Card 150 530 0.3\n"  // the card no longer moves
                            "3.2 dump after\n",
                        3.3);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const json& inserted = run.at("inserted");
    ASSERT_NE(objectOf(inserted, "Card"), nullptr);
    EXPECT_EQ(std::string((*objectOf(inserted, "Card"))["path"]).find("DragParent") != std::string::npos, true);
    const json& done = run.at("done");
    EXPECT_EQ(textOf(done, "textInfo"), GetParam().success);
    EXPECT_EQ(textOf(done, "NameGame"), GetParam().completed);
    EXPECT_EQ(soundsOf(done, "choreDone"), 1);
    EXPECT_EQ(adRequests(done), 1);
    const json& after = run.at("after");
    EXPECT_EQ((*objectOf(after, "Card"))["rect"], (*objectOf(done, "Card"))["rect"]);
    EXPECT_EQ(adRequests(after), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, CardThroughTheHub, ::testing::ValuesIn(kHubLanguages), hubCaseName);

// Failure paths, in English.

TEST(CardFailuresThroughTheHub, ASwipeTooSlowShowsTheErrorAndAQuickOneThenCompletes) {
    ChoreRun run = play(app::kEnglish,
                        kInsertCard +
                            "2.0 drag Card SwipePoints4 6.0\n"  // a slow swipe
                            "8.2 dump slow\n"
                            "8.3 drag Card 150 530 0.4\n"
                            "8.8 drag Card SwipePoints4 0.3\n"
                            "9.4 dump done\n",
                        9.5);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(textOf(run.at("slow"), "textInfo"), "Error");
    EXPECT_GE(soundsOf(run.at("slow"), "wrongInput"), 1);
    EXPECT_EQ(adRequests(run.at("slow")), 0);
    EXPECT_EQ(textOf(run.at("done"), "textInfo"), "Success");
    EXPECT_EQ(textOf(run.at("done"), "NameGame"), "task completed!");
    EXPECT_EQ(adRequests(run.at("done")), 1);
}

}  // namespace
