// The chore consoles on a portrait phone and rearranged for landscape windows, played on the
// real binary: every key lies on its console's card, clear of every other key; the physics
// made for the arrangement still works (a bought drink comes to rest in the tray it is drawn
// falling into; a card swept across the reader completes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hub_e2e_support.h"
#include "tests/support/param_names.h"

namespace {

using namespace taskstest;

// The screen size the hub runs at (playHub reads it), for one test.
class ScreenSize {
public:
    // Must be created before playHub is called and stay in scope for every run of the test, since
    // the size is passed on through the process environment.
    explicit ScreenSize(const std::string& size) {
        if (const char* old = std::getenv("CREW_TASKS_SIZE")) m_old = old;
        setenv("CREW_TASKS_SIZE", size.c_str(), 1);
    }
    ~ScreenSize() {
        // An empty saved value is treated as no earlier setting, so the variable is removed
        // instead of being set to an empty string.
        if (m_old.empty()) unsetenv("CREW_TASKS_SIZE");
        else setenv("CREW_TASKS_SIZE", m_old.c_str(), 1);
    }
    // A copy would restore the environment a second time, at the end of its own life, so copying
    // is ruled out.
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    std::string m_old;
};

// A screen rectangle by its corner and size. The y axis grows downwards, so y + h is the lower
// edge, which the tray test uses as the drink's foot.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    // Half a unit of slack on each side absorbs rounding: a key starting at 9.6 still counts as
    // inside a card starting at 10.
    bool inside(const Box& o) const {
        return x >= o.x - 0.5 && y >= o.y - 0.5 && x + w <= o.x + o.w + 0.5 && y + h <= o.y + o.h + 0.5;
    }
    // Here the slack works the other way, so touching edges are no overlap. A box from 0 to 10 and
    // one starting at 9.6 count as clear, while one starting at 9 does not.
    bool overlaps(const Box& o) const {
        return x < o.x + o.w - 0.5 && o.x < x + w - 0.5 && y < o.y + o.h - 0.5 && o.y < y + h - 0.5;
    }
};
// Returns false and leaves b as it was when the object has no rectangle, so callers must check the
// result before using the box.
bool boxOf(const nlohmann::json& o, Box& b) {
    if (!o.contains("rect")) return false;
    auto& r = o["rect"];
    b = {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    return true;
}

// Two portrait and two landscape sizes, shared by the layout and the physics tests.
const char* const kSizes[] = {"720x1280", "1080x2340", "1280x720", "1920x1080"};

struct Chore {
    const char* open;   // the hub button
    const char* panel;  // the chore object
};
const Chore kChores[] = {{"OpenCalibrateDisributor", "CalibrateDisributorChore"},
                         {"OpenPrimeShileds", "PrimeShiledsChore"},
                         {"UnlockManifolds", "UnlockManifoldsChore"},
                         {"RecordTemperature", "RecordTemperatureChore"},
                         {"StartReactor", "StartReactorChore"},
                         {"SwipeCard", "SwipeCardChore"},
                         {"BuyDrinks", "BuyDrinksChore"}};

struct LayoutCase {
    const Chore* chore;
    const char* size;
};
// Pairs each of the 7 chores with each of the 4 sizes, 28 cases. The cases keep pointers into
// kChores, which is static and so outlives them.
std::vector<LayoutCase> layoutCases() {
    std::vector<LayoutCase> out;
    for (const Chore& c : kChores)
        for (const char* s : kSizes) out.push_back({&c, s});
    return out;
}

class ConsoleLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ConsoleLayout, EveryKeyOnTheCardAndClearOfTheOthers) {
    const LayoutCase& c = GetParam();
    ScreenSize size(c.size);
    HubRun run = playHub(app::kEnglish, std::string("0.3 tap ") + c.chore->open + "\n", {}, 1.0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string consolePath = std::string("Canvas/") + c.chore->panel + "/Console";
    Box console;
    std::vector<std::pair<std::string, Box>> keys;
    for (const auto& o : run.last["objects"]) {
        const std::string path = o.value("path", "");
        // The console may come before or after its keys in the dump, so boxes are only collected
        // here and compared once the loop is done.
        if (path == consolePath) {
            ASSERT_TRUE(boxOf(o, console));
        }
        Box b;
        // The trailing slash restricts the match to objects below the console and leaves out the
        // console itself and siblings whose names merely begin the same way. Objects without a
        // rectangle are skipped.
        if (path.rfind(consolePath + "/", 0) == 0 && o.value("control", false) && boxOf(o, b))
            keys.emplace_back(path, b);
    }
    // Without these two checks a renamed panel would pass unnoticed: the box would stay zero-sized
    // and the key loops would have nothing to compare.
    ASSERT_GT(console.w, 0) << "no console";
    ASSERT_GE(keys.size(), 2u) << "no keys on the console";
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(keys[i].second.inside(console)) << keys[i].first << " lies off its console at " << c.size;
        // The shield cells' rectangles overlap by design; their hexagons take the taps.
        if (keys[i].first.find("Shileds") != std::string::npos) continue;
        // Starting at i + 1 compares each pair once and keeps a key from being tested against
        // itself.
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[i].second.overlaps(keys[j].second))
                << keys[i].first << " overlaps " << keys[j].first << " at " << c.size;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsoleLayout, ::testing::ValuesIn(layoutCases()), [](const auto& i) {
    return std::string(i.param.chore->open) + "_" + testsupport::caseName(i.param.size);
});

class WidePhysics : public ::testing::TestWithParam<const char*> {};

// The expected code: the last word of the chore's log line.
std::string loggedCode(const nlohmann::json& dump) {
    // Takes the first log event that begins with "BuyDrinks:" and cuts after its last space, so a
    // message ending in " 42" yields "42". Without such an event the result is empty, and the
    // caller's check for two characters fails.
    for (auto& e : dump["events"])
        if (e.value("kind", "") == "log") {
            std::string m = e.value("message", "");
            if (m.rfind("BuyDrinks:", 0) == 0) return m.substr(m.find_last_of(' ') + 1);
        }
    return "";
}

TEST_P(WidePhysics, ABoughtDrinkComesToRestInTheTray) {
    ScreenSize size(GetParam());
    // This run only learns which code the machine expects. The second run opens the chore at the
    // same moment and relies on being given the same code.
    HubRun look = playHub(app::kEnglish, "0.3 tap BuyDrinks\n", {}, 0.8);
    ASSERT_EQ(look.exitCode, 0) << look.log;
    const std::string code = loggedCode(look.last);
    ASSERT_EQ(code.size(), 2u) << look.log;
    std::ostringstream s;
    s << "0.3 tap BuyDrinks\n";
    // A code of "42" becomes the taps Key4, Key2 and KeyEnter. The bought drink is then looked up
    // as Slot42.
    taps(s, 0.6, {std::string("Key") + code[0], std::string("Key") + code[1], "KeyEnter"});
    // Runs much longer than the first look, as the drink must have fallen and settled before the
    // final dump is read.
    HubRun run = playHub(app::kEnglish, s.str(), {}, 3.5);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    double x = 0, y = 0;
    ASSERT_TRUE(centre(run.last, "Slot" + code, x, y));
    auto* tray = testsupport::object(run.last, "TrayBack");
    Box t;
    ASSERT_TRUE(tray && boxOf(*tray, t));
    EXPECT_TRUE(x > t.x && x < t.x + t.w && y > t.y && y < t.y + t.h)
        << "the drink rests at (" << x << ", " << y << "), the tray is at [" << t.x << ", " << t.y << ", " << t.w
        << ", " << t.h << "] at " << GetParam();
    // It stands on the tray's floor as drawn: the shapes are the pictures' sizes.
    auto* drink = testsupport::object(run.last, "Slot" + code);
    auto* floor = testsupport::object(run.last, "TrayFloor");
    Box d, f;
    ASSERT_TRUE(drink && floor && boxOf(*drink, d) && boxOf(*floor, f));
    // The drink's lower edge may miss the floor's upper edge by 30% of the floor's height: a floor
    // 20 high allows 6 either way. The limit scales with the screen size.
    EXPECT_NEAR(d.y + d.h, f.y, f.h * 0.3) << "the drink's foot is not on the floor at " << GetParam();
}

TEST_P(WidePhysics, ACardSweptAcrossTheReaderCompletes) {
    ScreenSize size(GetParam());
    // The first run only measures where the card and the swipe points lie at this size, so no
    // coordinates are fixed in the test.
    HubRun look = playHub(app::kEnglish, "0.3 tap SwipeCard\n", {0.8}, 0.9);
    ASSERT_EQ(look.exitCode, 0) << look.log;
    double cardX = 0, cardY = 0, firstX = 0, slotY = 0, lastX = 0, y4 = 0;
    ASSERT_TRUE(centre(look.dumps[0], "Card", cardX, cardY));
    ASSERT_TRUE(centre(look.dumps[0], "SwipePoints0", firstX, slotY));
    ASSERT_TRUE(centre(look.dumps[0], "SwipePoints4", lastX, y4));
    // The five points span four gaps. With the outer points at 100 and 500 the step is 100, so the
    // sweep runs from 10 to 590 and passes all of them with room at both ends.
    const double step = (lastX - firstX) / 4, startX = firstX - 0.9 * step, endX = lastX + 0.9 * step;
    std::ostringstream s;
    s << "0.3 tap SwipeCard\n";
    // Two drags: the first takes the card from its resting place to the left of the points at slot
    // height, the second sweeps it level across them. The first begins at 0.8 and takes 0.4, so it
    // is over before the sweep begins at 1.5.
    s << "0.8 drag " << cardX << " " << cardY << " " << startX << " " << slotY << " 0.4\n";
    s << "1.5 drag " << startX << " " << slotY << " " << endX << " " << slotY << " 0.25\n";
    HubRun run = playHub(app::kEnglish, s.str(), {}, 2.6);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(testsupport::textAt(run.last, "textInfo"), "Success") << GetParam();
    EXPECT_EQ(testsupport::textAt(run.last, "NameGame"), "task completed!") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Screens, WidePhysics, ::testing::ValuesIn(kSizes),
                         [](const auto& i) { return testsupport::caseName(i.param); });

}  // namespace
