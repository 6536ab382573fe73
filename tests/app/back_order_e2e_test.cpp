// The Back key on the real binary: it closes the topmost open panel first (an open list,
// a card over a hub, a chore over the hub), and leaves the scene only when none is open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace {

struct BackCase {
    const char* name;
    int scene;
    std::string script;               // opens the panels; Back presses follow
    int backs;                        // Back presses, 0.3 s apart
    int expectScene;                  // the scene after them
    std::vector<std::string> shown;   // objects active after them
    std::vector<std::string> hidden;  // objects absent or switched off after them
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

bool active(const nlohmann::json& dump, const std::string& name) {
    auto* o = testsupport::object(dump, name);
    return o && o->value("active", false);
}

// Press and lift within one frame, as a thumb does.
std::string press(double t, const std::string& name) {
    return std::to_string(t) + " down " + name + "\n" + std::to_string(t) + " up\n";
}

class BackOrder : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackOrder, BackClosesTheTopmostPanelFirst) {
    const BackCase& c = GetParam();
    std::string script = c.script;
    double t = 1.5;
    for (int i = 0; i < c.backs; ++i, t += 0.3) script += std::to_string(t) + " key Back\n";
    testsupport::GameRunOptions o;
    o.args = {"--headless",
              "--seed",
              "2",
              "--ads",
              "never",
              "--device-lang",
              "en",
              "--scene",
              std::to_string(c.scene),
              "--seconds",
              std::to_string(t + 0.3)};
    o.script = script;
    testsupport::GameRun run = testsupport::runGame(o);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dump["scene"]["index"], c.expectScene);
    for (auto& n : c.shown) EXPECT_TRUE(active(run.dump, n)) << n << " should still be open";
    for (auto& n : c.hidden) EXPECT_FALSE(active(run.dump, n)) << n << " should be closed";
}

const std::string kHowTo = press(0.5, "OpenUIPanel");
const std::string kChore = press(0.5, "OpenPrimeShileds");
const std::string kSettingsList = press(0.5, "SettingsPanelOpen") + press(1.0, "DropDownValue");
const std::string kBallList = press(0.5, "Canvas/startUI/ChangeGameState");

INSTANTIATE_TEST_SUITE_P(
    Panels, BackOrder,
    ::testing::Values(
        BackCase{"HubHowToCardOpens", 3, kHowTo, 0, 3, {"UIPanel"}, {}},
        BackCase{"HubHowToCardClosesFirst", 3, kHowTo, 1, 3, {"Canvas/MiniGames"}, {"UIPanel"}},
        BackCase{"HubThenTheMenu", 3, kHowTo, 2, 0, {}, {}},
        BackCase{"HubChoreClosesFirst", 3, kChore, 1, 3, {"Canvas/MiniGames"}, {"PrimeShiledsChore"}},
        BackCase{"MenuListOpens", 0, kSettingsList, 0, 0, {"SettingsPanel", "DropDownValueList"}, {}},
        BackCase{"MenuOpenListClosesBeforeItsPanel", 0, kSettingsList, 1, 0, {"SettingsPanel"}, {"DropDownValueList"}},
        BackCase{"MenuPanelAfterItsList", 0, kSettingsList, 2, 0, {}, {"SettingsPanel", "DropDownValueList"}},
        BackCase{"TunnelBallListClosesFirst", 12, kBallList, 1, 12, {"Canvas/startUI"}, {"Canvas/playerSelectUI"}}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
