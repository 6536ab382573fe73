// The record of what the game did stays small in a long session and keeps the newest.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/events.h"

using namespace pf;

TEST(EventRecord, ALongSessionKeepsTheNewestEventsInOrderWithinAFewThousand) {
    events::clear();
    constexpr int kEvents = 60000;  // an afternoon of sounds
    size_t most = 0;
    for (int i = 0; i < kEvents; ++i) {
        events::record("sound", {{"n", i}});
        most = std::max(most, events::all().size());
    }
    EXPECT_LE(most, 10000u);
    const auto& all = events::all();
    ASSERT_GE(all.size(), 5000u) << "the newest are kept";
    EXPECT_EQ(all.back().data["n"], kEvents - 1);
    for (size_t i = 1; i < all.size(); ++i)
        ASSERT_EQ(all[i].data["n"].get<int>(), all[i - 1].data["n"].get<int>() + 1) << "in order, none lost between";
    events::clear();
}
