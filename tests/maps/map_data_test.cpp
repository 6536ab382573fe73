// The ship maps as data: every shipped map is whole and playable, and a broken file is
// refused with a line naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "map_test_support.h"
#include "maps/game_logic.h"
#include "maps/map_data.h"
#include "tests/support/temp_dir.h"

namespace {

using mapstest::kMaps;

class ShippedMaps : public ::testing::TestWithParam<mapstest::ShippedMap> {};

// The character's feet circle, and a bot's contact area (a bot never runs into a wall).
constexpr float kFigure = 0.35f;
constexpr float kBot = 0.45f;

// A map's rooms take consecutive rows of the table: if first is 7, rooms 0 to 6 must carry rows 7
// to 13. The count is asserted before the loop so that indexing up to 6 stays in range.
TEST_P(ShippedMaps, RoomsFollowTheRoomTableRowsOfTheMap) {
    const auto& c = GetParam();
    maps::MapData m = mapstest::loadShipped(c.scene);
    EXPECT_EQ(m.name, c.scene);
    ASSERT_EQ(m.rooms.size(), 7u);
    float limit = 0;
    int first = -1;
    ASSERT_TRUE(maps::GameLogic::mapLimits(c.scene, limit, first));
    EXPECT_EQ(limit, c.limit);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m.rooms[i].row, first + i);
}

// reachable gives one entry per grid cell, row by row, so cell (cx, cy) is at cy * width + cx. The
// inside check has to come first, as a goal off the grid would index beyond the array.
TEST_P(ShippedMaps, EveryGoalIsOpenFloorReachableFromTheStart) {
    maps::MapData m = mapstest::loadShipped(GetParam().scene);
    maps::MapGrid grid(m);
    auto reach = grid.reachable(m.start, kFigure);
    for (size_t i = 0; i < m.rooms.size(); ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        int cx, cy;
        grid.cellOf(m.rooms[i].goal, cx, cy);
        ASSERT_TRUE(grid.inside(cx, cy));
        EXPECT_TRUE(reach[cy * grid.width() + cx]) << "goal (" << m.rooms[i].goal.x << ", " << m.rooms[i].goal.y << ")";
    }
}

TEST_P(ShippedMaps, BotsWanderOnOpenFloorTheCharacterCanReach) {
    maps::MapData m = mapstest::loadShipped(GetParam().scene);
    EXPECT_GE(m.bots.size(), 6u);
    maps::MapGrid grid(m);
    auto reach = grid.reachable(m.start, kFigure);
    for (size_t i = 0; i < m.bots.size(); ++i) {
        const auto& b = m.bots[i];
        SCOPED_TRACE("bot " + std::to_string(i));
        // The area is given by its low and high corners, mX, mY and X, Y, not by a corner and a
        // size.
        EXPECT_TRUE(b.start.x >= b.mX && b.start.x <= b.X && b.start.y >= b.mY && b.start.y <= b.Y);
        // Every point of the wander rectangle (and a step past its lower bounds, where a bot
        // turns late) keeps the bot's contact area on open floor the character reaches.
        bool open = true, reachable = true;
        // Samples the area every 0.1 units. The 0.06 below the lower bounds covers one step of 2.7
        // * 0.02 = 0.054, and the 1e-3 above keeps rounding in the repeated sums from dropping the
        // last row or column.
        for (float y = b.mY - 0.06f; y <= b.Y + 1e-3f; y += 0.1f)
            for (float x = b.mX - 0.06f; x <= b.X + 1e-3f; x += 0.1f) {
                int cx, cy;
                grid.cellOf({x, y}, cx, cy);
                // Uses the bot's wider radius, while the reach map was made with the character's:
                // the bot must fit here, and the character must be able to get here. Results are
                // gathered into two flags so that a bad area gives one failure per bot and not
                // hundreds.
                open = open && grid.standable(cx, cy, kBot);
                // The inside test stands before the lookup so that a point off the grid is never
                // used as an index.
                reachable = reachable && grid.inside(cx, cy) && reach[cy * grid.width() + cx];
            }
        EXPECT_TRUE(open);
        EXPECT_TRUE(reachable);
    }
}

TEST_P(ShippedMaps, StartStandsClearOfWallsAndFurniture) {
    maps::MapData m = mapstest::loadShipped(GetParam().scene);
    maps::MapGrid grid(m);
    int cx, cy;
    grid.cellOf(m.start, cx, cy);
    EXPECT_TRUE(grid.standable(cx, cy, kFigure));
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMaps, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return info.param.scene; });

// Sizes are cut to whole units before they are compared, so two ships that differ by less than a
// unit may count as the same. The set drops duplicates, and its size equals the number of maps
// only when no two match.
TEST(ShippedMapsTogether, AreFourDifferentShips) {
    std::set<std::pair<int, int>> sizes;
    for (auto& c : kMaps) {
        pf::Rect b = mapstest::loadShipped(c.scene).bounds();
        sizes.insert({static_cast<int>(b.w), static_cast<int>(b.h)});
    }
    EXPECT_EQ(sizes.size(), kMaps.size());
}

// Looks at every third cell each way to keep the work small. The centre of a cell is tested, not
// its edge, so the strict comparisons don't depend on which neighbour owns a shared border.
TEST(MapGrid, WallShapesCoverExactlyWhatIsNotFloor) {
    maps::MapData m = mapstest::loadShipped("Quarn");
    maps::MapGrid grid(m);
    auto walls = grid.wallRects();
    for (int y = 0; y < grid.height(); y += 3)
        for (int x = 0; x < grid.width(); x += 3) {
            pf::Vec2 c = grid.centre(x, y);
            bool inWall = false;
            for (auto& r : walls) inWall = inWall || (c.x > r.x && c.x < r.x + r.w && c.y > r.y && c.y < r.y + r.h);
            ASSERT_EQ(inWall, !grid.floor(x, y)) << "cell " << x << "," << y;
        }
}

// A map that loads, then one broken field at a time.
const char* kGood = R"({
  "name": "Tiny",
  "start": [2, 2],
  "rooms": [
    {"row": 0, "rect": [0, 0, 4, 4], "goal": [1, 1]},
    {"row": 1, "rect": [6, 0, 4, 4], "goal": [7, 1]},
    {"row": 2, "rect": [12, 0, 4, 4], "goal": [13, 1]},
    {"row": 3, "rect": [18, 0, 4, 4], "goal": [19, 1]},
    {"row": 4, "rect": [24, 0, 4, 4], "goal": [25, 1]},
    {"row": 5, "rect": [30, 0, 4, 4], "goal": [31, 1]},
    {"row": 6, "rect": [36, 0, 4, 4], "goal": [37, 1]}
  ],
  "halls": [[3, 1, 34, 2]],
  "bots": [{"start": [7, 2], "area": [6.5, 1.5, 9, 3]}]
})";

// The first match of from is replaced by to, so from must be long enough to hit the intended
// place. An empty to deletes the field.
struct BrokenCase {
    const char* name;
    std::string from, to;  // replaced in kGood
    std::string field;     // named in the error
};

class BrokenMap : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMap, IsRefusedNamingTheFileAndTheField) {
    const auto& c = GetParam();
    std::string text = kGood;
    auto at = text.find(c.from);
    // Catches a case whose text no longer occurs after an edit to kGood; otherwise the unbroken
    // map would be parsed.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(maps::parseMap(text, "tiny.json", error).has_value());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the file name.
    EXPECT_EQ(error.rfind("tiny.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
}

// Rectangles are x, y, width, height, and bot areas are two corners. The goal [9, 1] is on the
// floor of room 1 but outside room 2, which spans x 12 to 16. The start [5, 3.5] falls between
// rooms 0 and 1 and above the hall, which covers y 1 to 3. With row 5 in place of 3, room 3 is the
// first that doesn't follow the one before it.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenMap,
    ::testing::Values(
        BrokenCase{"not_json", "\"name\": \"Tiny\",", "\"name\": ", "not valid JSON"},
        BrokenCase{"no_name", "\"name\": \"Tiny\",", "", "name"},
        BrokenCase{"six_rooms", ",\n    {\"row\": 6, \"rect\": [36, 0, 4, 4], \"goal\": [37, 1]}", "", "rooms"},
        BrokenCase{"rows_out_of_order", "\"row\": 3", "\"row\": 5", "rooms[3].row"},
        BrokenCase{"goal_outside", "\"goal\": [13, 1]", "\"goal\": [9, 1]", "rooms[2].goal"},
        BrokenCase{"rect_three_numbers", "[18, 0, 4, 4]", "[18, 0, 4]", "rooms[3].rect"},
        BrokenCase{"negative_size", "[24, 0, 4, 4]", "[24, 0, -4, 4]", "rooms[4].rect"},
        BrokenCase{"goal_text", "\"goal\": [31, 1]", "\"goal\": [\"a\", 1]", "rooms[5].goal[0]"},
        BrokenCase{"start_off_floor", "\"start\": [2, 2]", "\"start\": [5, 3.5]", "start"},
        BrokenCase{"no_halls", "\"halls\": [[3, 1, 34, 2]],", "", "halls"},
        BrokenCase{"bot_area_reversed", "[6.5, 1.5, 9, 3]", "[9, 1.5, 6.5, 3]", "bots[0].area"},
        BrokenCase{"bad_floor", "\"row\": 1,", "\"row\": 1, \"floor\": \"lava\",", "rooms[1].floor"},
        // Walls and the picture are laid on a grid over the whole ship: a ship
        // thousands of units across would take gigabytes to build.
        BrokenCase{"room_too_large", "[36, 0, 4, 4]", "[36, 0, 9000, 9000]", "rooms[6].rect"},
        BrokenCase{"hall_far_away", "[[3, 1, 34, 2]]", "[[3, 1, 34, 2], [5000, 5000, 1, 1]]", "halls[1]"},
        BrokenCase{"decor_far_away", "\"bots\":",
                   "\"decor\": [{\"kind\": \"porthole\", \"rect\": [-3000, 0, 1, 1]}], \"bots\":", "decor[0].rect"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapFile, MissingFileIsRefusedByName) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(maps::loadMap(dir.file("nowhere.json"), error).has_value());
    EXPECT_NE(error.find("nowhere.json"), std::string::npos) << error;
}

// Also backs the broken cases: since the unchanged text loads, each refusal there comes from the
// one replaced field.
TEST(MapFile, GoodFileLoads) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("tiny.json")) << kGood;
    std::string error;
    auto m = maps::loadMap(dir.file("tiny.json"), error);
    ASSERT_TRUE(m.has_value()) << error;
    EXPECT_EQ(m->rooms.size(), 7u);
    EXPECT_EQ(m->bots.size(), 1u);
    // Room 1 spans x 6 to 10, so it holds (7, 2). The point (5, 2) is floor too, but it lies in
    // the hall between rooms 0 and 1, and a hall belongs to no room.
    EXPECT_EQ(m->roomAt({7, 2}), 1);
    EXPECT_EQ(m->roomAt({5, 2}), -1);
}

}  // namespace
