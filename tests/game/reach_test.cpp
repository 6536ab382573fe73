// Every panel of every scene, opened by taps the way a player opens it, at a phone's sizes
// and a landscape window: each control a finger presses (the dump's "control" objects) lies
// on screen, clear of the advertising banner, and is large enough for a fingertip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace {

using nlohmann::json;

// The smallest side of anything tapped, in reference pixels (720 across a portrait phone):
// 44 CSS px on a 360 px-wide phone, the usual minimum for a finger.
constexpr float kMinTarget = 88;
// The chore scene lays itself out for a landscape window too: there its controls keep the
// size they have on a portrait phone of the same short side, in window pixels (88 at
// 1280x720, as at 720x1280), not the reference layout shrunk to the window's height.
constexpr int kChoreScene = 3;

struct Panel {
    const char* name;
    int scene;
    const char* script;  // taps that open the panel; the dump is taken at `seconds`
    double seconds;
    int mapVariant = 0;        // the menu's map-mode choice, for the map scenes
    bool tapAnywhere = false;  // play taken by a tap anywhere: no control needed
};

// A quiz played to its end: every answer the first one.
std::string quizToTheEnd() {
    std::ostringstream s;
    for (int i = 0; i < 15; ++i) s << 1.0 + 0.4 * i << " tap Result1Button\n";
    s << "8.8 tap AdClose\n";  // the interstitial at the end freezes the buttons sliding in
    return s.str();
}
const std::string kQuizEnd = quizToTheEnd();

const Panel kPanels[] = {
    {"MenuHome", 0, "", 1.2},
    {"MenuModes", 0, "0.3 tap ModesPanelOpen", 1.2},
    {"MenuMaps", 0, "0.2 tap ModesPanelOpen\n0.6 tap MapSelectPanelOpen", 1.4},
    {"MenuImposterMaps", 0, "0.2 tap ModesPanelOpen\n0.6 tap MapImposterSelectPanelOpen", 1.4},
    {"MenuSettings", 0, "0.3 tap SettingsPanelOpen", 1.2},
    {"MenuLanguageList", 0, "0.3 tap SettingsPanelOpen\n0.7 tap DropDownValue", 1.4},
    {"MenuPolicy", 0, "0.3 tap OpenPolicy", 1.2},
    {"QuizQuestion", 1, "", 1.2},
    {"QuizResult", 1, kQuizEnd.c_str(), 9.6},
    {"Dresser", 2, "", 1.2},
    {"HubWithHowTo", 3, "", 1.2},
    {"Hub", 3, "0.3 tap CloseTasksPanelPanel", 1.2},
    {"HubHowToReopened", 3, "0.3 tap CloseTasksPanelPanel\n0.6 tap OpenUIPanel", 1.3},
    {"ChoreCalibrate", 3, "0.3 tap OpenCalibrateDisributor", 1.2},
    {"ChoreShields", 3, "0.3 tap OpenPrimeShileds", 1.2},
    {"ChoreManifolds", 3, "0.3 tap UnlockManifolds", 1.2},
    {"ChoreTemperature", 3, "0.3 tap RecordTemperature", 1.2},
    {"ChoreReactor", 3, "0.3 tap StartReactor", 1.2},
    {"ChoreCard", 3, "0.3 tap SwipeCard", 1.2},
    // The card let go in the bottom strip of the screen.
    {"ChoreCardDroppedLow", 3, "0.3 tap SwipeCard\n0.8 drag Card 360 1276 0.3\n1.4 drag Card 60 1276 0.3", 2.2},
    {"ChoreDrinks", 3, "0.3 tap BuyDrinks", 1.2},
    {"Puzzle", 4, "", 1.2},
    {"PuzzleGuide", 4, "0.3 tap Guide", 1.2},
    {"HalvaneFindRoom", 5, "", 1.2, 0},
    {"HalvaneLost", 5, "0.2 joystick 1 0\n0.3 joystick 0 0", 21.5, 0},
    {"OstrelFreeRun", 6, "", 1.2, 1},
    {"QuarnHunt", 7, "", 1.2, 2},
    {"QuarnHuntTimedOut", 7, "0.2 joystick 1 0\n0.3 joystick 0 0", 62, 2},
    {"TheAirshipFindRoom", 11, "", 1.2, 0},
    {"AnimationViewer", 8, "", 1.2},
    {"Runner", 9, "", 1.2},
    {"RunnerLost", 9, "", 12},
    {"MatchThree", 10, "", 1.2},
    {"TunnelStart", 12, "", 1.2},
    {"TunnelBallList", 12, "0.5 tap Canvas/startUI/ChangeGameState", 1.5},
    {"TunnelPlaying", 12, "0.5 tap Play", 0.9, 0, true},
    {"TunnelOver", 12, "0.5 tap Play", 6},
};

const char* const kSizes[] = {"720x1280", "1080x2340", "1280x720"};

struct Case {
    const Panel* panel;
    const char* size;
};

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const Panel& p : kPanels)
        for (const char* s : kSizes) out.push_back({&p, s});
    return out;
}

struct Box {
    float x, y, w, h;
    static Box of(const json& r) {
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    bool overlaps(const Box& o) const {
        const float e = 0.5f;  // rounding of the layout
        return x < o.x + o.w - e && o.x < x + w - e && y < o.y + o.h - e && o.y < y + h - e;
    }
    bool covers(const Box& o) const {
        return x <= o.x + 0.5f && y <= o.y + 0.5f && x + w >= o.x + o.w - 0.5f && y + h >= o.y + o.h - 0.5f;
    }
};

std::string describe(const json& o) {
    std::ostringstream s;
    auto r = o["rect"];
    s << o["path"].get<std::string>() << " at [" << r[0].get<float>() << ", " << r[1].get<float>() << ", "
      << r[2].get<float>() << ", " << r[3].get<float>() << "]";
    return s.str();
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class Reach : public ::testing::TestWithParam<Case> {};

TEST_P(Reach, EveryControlOnScreenClearOfTheBannerAndFingerSized) {
    const Panel& p = *GetParam().panel;
    const std::string size = GetParam().size;
    std::string prefsDir = testsupport::freshDir("reach-prefs");
    std::ofstream(prefsDir + "/prefs.json")
        << R"({"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":"ENGLISH"},"FreeRun":{"int":)"
        << p.mapVariant << "}}}\n";
    testsupport::GameRunOptions o;
    o.args = {"--scene",   std::to_string(p.scene),  "--size", size, "--seed", "7", "--ads", "always",
              "--seconds", std::to_string(p.seconds)};
    o.script = p.script;
    o.prefsDir = prefsDir;
    auto run = testsupport::runGame(o);
    std::error_code ec;
    std::filesystem::remove_all(prefsDir, ec);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_TRUE(run.dump.is_object());

    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &w, &h), 2);
    // The whole screen in reference pixels: the short side fits 720 or the long one 1280.
    float scale = std::min(w / 720.f, h / 1280.f);
    Box screen{0, 0, w / scale, h / scale};

    std::vector<Box> banners;
    for (const json& ob : run.dump["objects"])
        if (ob["name"] == "AdBanner" && ob["active"] == true && ob.contains("rect"))
            banners.push_back(Box::of(ob["rect"]));
    ASSERT_FALSE(banners.empty()) << "no banner on screen";

    int controls = 0;
    for (const json& ob : run.dump["objects"]) {
        if (!ob.value("control", false) || !ob.contains("rect")) continue;
        std::string path = ob["path"];
        // The advertising's own (an open interstitial's close) is the ad client's business.
        if (startsWith(path, "AdOverlay") || startsWith(path, "AdBannerCanvas")) continue;
        Box b = Box::of(ob["rect"]);
        // A screen-wide catcher (a drop-down's "tap outside closes") takes taps anywhere.
        if (b.covers(screen)) continue;
        ++controls;
        for (const Box& ban : banners) EXPECT_FALSE(b.overlaps(ban)) << describe(ob) << " lies under the banner";
        EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.w + 0.5f && b.y + b.h <= screen.h + 0.5f)
            << describe(ob) << " is not wholly on screen (" << screen.w << "x" << screen.h << ")";
        EXPECT_GE(std::min(b.w, b.h), kMinTarget) << describe(ob) << " is smaller than a fingertip";
        if (p.scene == kChoreScene) {
            const float fingertipPx = kMinTarget * static_cast<float>(std::min(w, h)) / 720.f;
            EXPECT_GE(std::min(b.w, b.h) * scale, fingertipPx - 0.5f)
                << describe(ob) << " is " << b.w * scale << "x" << b.h * scale << " window px at " << size
                << ", smaller than a fingertip (" << fingertipPx << " px)";
        }
    }
    if (!p.tapAnywhere) {
        EXPECT_GT(controls, 0) << "nothing to tap on " << p.name;
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.panel->name) + "_" + testsupport::caseName(info.param.size);
}

INSTANTIATE_TEST_SUITE_P(AllPanels, Reach, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
