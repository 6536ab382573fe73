// The card chore on the real binary, swiped at the speeds thumbs really swipe: the card is
// taken from the wallet to the slot's left end and swept across the reader in one drag.
// A quick swipe moves the card further between two physics steps than a checkpoint is wide.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "hub_e2e_support.h"

namespace {

using namespace taskstest;

struct Layout {
    double cardX = 0, cardY = 0;              // the card's centre in its wallet
    double firstX = 0, lastX = 0, slotY = 0;  // checkpoints 0 and 4 along the slot
};

// Where the card and the checkpoints are once the chore is open (reference coordinates).
const Layout& layout() {
    static const Layout l = [] {
        Layout out;
        HubRun run = playHub(app::kEnglish, "0.3 down SwipeCard\n0.3 up\n", {0.8}, 0.9);
        EXPECT_EQ(run.exitCode, 0) << run.log;
        double y4 = 0;
        EXPECT_TRUE(centre(run.dumps[0], "Card", out.cardX, out.cardY));
        EXPECT_TRUE(centre(run.dumps[0], "SwipePoints0", out.firstX, out.slotY));
        EXPECT_TRUE(centre(run.dumps[0], "SwipePoints4", out.lastX, y4));
        return out;
    }();
    return l;
}

struct SpeedCase {
    const char* name;
    double seconds;  // the swipe's length in time, from the slot's left end past the last checkpoint
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SwipeSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SwipeSpeed, ASwipeAcrossTheReaderCompletesTheCard) {
    const Layout& l = layout();
    ASSERT_GT(l.lastX, l.firstX);
    double step = (l.lastX - l.firstX) / 4;
    double startX = l.firstX - 0.9 * step, endX = l.lastX + 0.9 * step;
    std::ostringstream s;
    s << "0.3 down SwipeCard\n0.3 up\n";
    // Out of the wallet below the reader, then up into the slot's left end.
    s << "0.8 drag " << l.cardX << " " << l.cardY << " " << startX << " " << l.cardY << " 0.3\n";
    s << "1.3 drag " << startX << " " << l.cardY << " " << startX << " " << l.slotY << " 0.3\n";
    s << "1.8 drag " << startX << " " << l.slotY << " " << endX << " " << l.slotY << " " << GetParam().seconds << "\n";
    double end = 1.8 + GetParam().seconds;
    shot(s, end + 0.2, std::string("swipe_") + GetParam().name);
    // Before the swipe and well after it (an error would have shown by then).
    HubRun run = playHub(app::kEnglish, s.str(), {1.75, end + 0.9}, end + 1);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(testsupport::textAt(run.dumps[0], "textInfo"), "Swipe the card")
        << "the card waits at the slot's left end";
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "textInfo"), "Success");
    EXPECT_EQ(testsupport::textAt(run.dumps[1], "NameGame"), "task completed!");
    EXPECT_EQ(sounds(run.dumps[1], "choreDone"), 1);
    EXPECT_EQ(sounds(run.dumps[1], "wrongInput"), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SwipeSpeed,
                         ::testing::Values(SpeedCase{"In0_05s", 0.05}, SpeedCase{"In0_08s", 0.08},
                                           SpeedCase{"In0_12s", 0.12}, SpeedCase{"In0_2s", 0.2},
                                           SpeedCase{"In0_4s", 0.4}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
