// A tap on a control that starts play, pressed and lifted within one frame as a thumb does
// on a phone, on the real binary: the control takes the press, and the game that starts
// does not also see it as its first input (no turn, no jump, no step, no selection).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

const json* obj(const json& d, const std::string& name) { return testsupport::object(d, name); }
bool active(const json& d, const std::string& name) {
    auto* o = obj(d, name);
    return o && o->value("active", false);
}
double x(const json& d, const std::string& name) {
    auto* o = obj(d, name);
    return o ? (*o)["position"][0].get<double>() : NAN;
}

struct StartCase {
    const char* name;
    int scene;
    std::string prefs;   // stored values (prefs.json "values" members), may be empty
    std::string script;  // the taps; "<t> tap! NAME" lines press and lift NAME in one frame
    double seconds;      // the last frame, dumped
    std::function<void(const json&)> check;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

std::string sameFrame(const std::string& script) {
    std::string out, line;
    for (size_t i = 0; i <= script.size(); ++i) {
        if (i < script.size() && script[i] != '\n') {
            line += script[i];
            continue;
        }
        auto at = line.find(" tap! ");
        if (at != std::string::npos) {
            std::string t = line.substr(0, at), name = line.substr(at + 6);
            out += t + " down " + name + "\n" + t + " up\n";
        } else if (!line.empty()) {
            out += line + "\n";
        }
        line.clear();
    }
    return out;
}

class SameFrameStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SameFrameStart, TheControlTakesThePressAndTheGameDoesNotSeeIt) {
    const StartCase& c = GetParam();
    testsupport::TempDir prefs;
    std::ofstream(prefs.file("prefs.json"))
        << R"({"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"ENGLISH"})"
        << (c.prefs.empty() ? "" : "," + c.prefs) << "}}";
    testsupport::GameRunOptions o;
    o.args = {"--headless",
              "--seed",
              "4",
              "--ads",
              "never",
              "--scene",
              std::to_string(c.scene),
              "--seconds",
              std::to_string(c.seconds)};
    o.script = sameFrame(c.script);
    o.prefsDir = prefs.path().string();
    auto run = testsupport::runGame(o);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    c.check(run.dump);
}

// After Play the ball heads up-left until the first tap in play turns it.
void ballRunsLeft(const json& d) {
    EXPECT_TRUE(active(d, "Canvas/gameUI")) << "the run ended at once";
    EXPECT_FALSE(active(d, "Canvas/overUI"));
    EXPECT_LT(x(d, "Player"), -0.5) << "the ball turned on the press that started the run";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SameFrameStart,
    ::testing::Values(
        StartCase{"TunnelPlay", 12, "", "1.0 tap! Canvas/startUI/Play", 1.6, ballRunsLeft},
        StartCase{"TunnelPlayAfterTheBallList", 12, "",
                  "0.5 tap! Canvas/startUI/ChangeGameState\n1.0 tap! BackClicked\n1.5 tap! Canvas/startUI/Play", 2.1,
                  ballRunsLeft},
        // The first run crashes into the wall; Reset, then Play again.
        StartCase{"TunnelPlayAfterReset", 12, "",
                  "1.0 tap! Canvas/startUI/Play\n3.0 tap! Reset\n3.5 tap! Canvas/startUI/Play", 4.1, ballRunsLeft},
        // The runner runs into the first obstacle and its lose panel opens; Reload starts anew.
        StartCase{"RunnerReload", 9, "", "9.0 tap! Reload", 10.8,
                  [](const json& d) {
                      EXPECT_TRUE(active(d, "Canvas/jumpButton"));
                      EXPECT_FALSE(active(d, "Canvas/LosePanel"));
                      EXPECT_EQ(testsupport::countEvents(d, "sound", {{"clip", "jump"}}), 0) << "the Reload tap jumped";
                  }},
        // The hunt on Halvane runs out; Again starts a new round where the crewmate stands.
        StartCase{"MapsAgain", 5, R"("FreeRun":{"int":2})", "61.0 tap! AgainMenu", 61.8,
                  [](const json& d) {
                      EXPECT_EQ(d["scene"]["index"], 5);
                      EXPECT_FALSE(active(d, "WinLosePanel"));
                      double left = std::stod(testsupport::textAt(d, "timeLeftText"));
                      EXPECT_GT(left, 58.5) << "a new round's clock";
                      EXPECT_LT(left, 60.0);
                  }},
        // The rule toggle over the board's corner: no tile is selected.
        StartCase{"Match3Toggle", 10, "", "0.5 tap! FreeMove", 0.8,
                  [](const json& d) {
                      EXPECT_EQ(testsupport::textAt(d, "FreeMoveText"), "FREE\nMOVES");
                      for (int i = 0; i < 70; ++i)
                          EXPECT_FALSE(active(d, "Board/Node-" + std::to_string(i) + "/Highlight")) << i;
                  }}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
