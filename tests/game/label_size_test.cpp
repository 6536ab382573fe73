// Button labels as the player reads them, in the three languages: the buttons of one row
// (an end panel's pair, the chore list, the modes grid...) draw their labels at one size,
// and a label keeps that size whatever the language, so no translation comes out smaller
// than its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace {

using nlohmann::json;

// One screen to bring up and the labels on it that must match in size. The script holds timed
// input lines, seconds is the length of the run, and mapVariant is stored as the FreeRun
// preference before the game starts.
struct Row {
    const char* name;
    int scene;
    const char* script;
    double seconds;
    int mapVariant;
    std::vector<std::string> labels;  // paths' endings of the label objects
};

// In each row with a script the last tap comes before the run ends, which leaves the panel time to
// appear: MapEndPanel closes the ad at 21.0 and ends at 21.5.
const Row kRows[] = {
    {"MapEndPanel",
     5,
     "0.2 joystick 1 0\n0.3 joystick 0 0\n21.0 tap AdClose",
     21.5,
     0,
     {"AgainMenuText", "GoMenuText"}},
    {"ChoreList",
     3,
     "",
     1.0,
     0,
     {"OpenCalibrateDisributorText", "OpenPrimeShiledsText", "UnlockManifoldsText", "RecordTemperatureText",
      "StartReactorText", "SwipeCardText", "BuyDrinksText"}},
    {"MenuModes",
     0,
     "0.3 tap ModesPanelOpen",
     1.2,
     0,
     {"TestModeText", "CustomizationModeText", "MiniGamesModeText", "PuzzleModeText", "MapSelectPanelOpenText",
      "MapFreeSelectPanelOpenText", "MapImposterSelectPanelOpenText", "AnimationModeText", "RunnerModeText",
      "ThreeMatchModeText", "ZigZagModeText"}},
    {"MenuHome", 0, "", 1.0, 0, {"SettingsPanelOpenText", "OpenPolicyText"}},
    {"TunnelStart",
     12,
     "",
     1.0,
     0,
     {"ChangeGameStateText", "startUI/ShowPlayerSelectScreen/ShowPlayerSelectScreenText"}},
    {"TunnelOver",
     12,
     "0.5 tap Play\n5.5 tap AdClose",
     6.0,
     0,
     {"ResetText", "overUI/Card/ShowPlayerSelectScreen/ShowPlayerSelectScreenText"}},
    {"RunnerLost", 9, "11.5 tap AdClose", 12.0, 0, {"ReloadText", "LosePanel/Menu/MenuText"}},
    {"DresserChanges", 2, "", 1.0, 0, {"HatsChangeText", "CostumesChangeText", "PetsChangeText", "ColorChangeText"}},
};

// Written as they stand into the LOCALIZATION_KEY preference, so the spelling must be the one the
// game stores.
const char* const kLanguages[] = {"РУССКИЙ", "ENGLISH", "ESPAÑOL"};

// Matches whole path components only: "Menu/ResetText" ends with "ResetText", but
// "Menu/BigResetText" does not. The tunnel rows use longer endings because
// ShowPlayerSelectScreenText sits under both startUI and overUI.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0 &&
           (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '/');
}

// The drawn size of each label of the row, in one language.
std::map<std::string, float> sizesIn(const Row& row, const std::string& language) {
    std::string prefs = testsupport::freshDir("labels-prefs");
    std::ofstream(prefs + "/prefs.json")
        << R"({"format":"crew-prefs","version":1,"values":{"LOCALIZATION_KEY":{"string":")" << language
        << R"("},"FreeRun":{"int":)" << row.mapVariant << "}}}\n";
    testsupport::GameRunOptions o;
    // Seed, advertising, script and length are the same for the three runs of a row, so a
    // difference in size can come only from the language.
    o.args = {"--scene",   std::to_string(row.scene),  "--seed", "7", "--ads", "always",
              "--seconds", std::to_string(row.seconds)};
    o.script = row.script;
    o.prefsDir = prefs;
    auto run = testsupport::runGame(o);
    std::error_code ec;
    std::filesystem::remove_all(prefs, ec);
    // An ASSERT would not compile here, since it returns nothing from a function that must return
    // a map. A run without a dump gives an empty map, which the caller's count check then reports.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    std::map<std::string, float> out;
    if (!run.dump.is_object()) return out;
    // Text objects without a size are passed over, so their label is missing from the result. If
    // two paths match one ending, the later one in the dump wins.
    for (const std::string& label : row.labels)
        for (const json& t : run.dump["texts"])
            if (endsWith(t["path"].get<std::string>(), label) && t.contains("size"))
                out[label] = t["size"].get<float>();
    return out;
}

class LabelSizes : public ::testing::TestWithParam<const Row*> {};

TEST_P(LabelSizes, OneSizePerRowInEveryLanguage) {
    const Row& row = *GetParam();
    std::map<std::string, std::vector<float>> byLabel;
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(testsupport::languageName(lang));
        auto sizes = sizesIn(row, lang);
        // Stops here because the comparisons below mean nothing for a partly found row.
        ASSERT_EQ(sizes.size(), row.labels.size()) << "a label of the row is not on screen";
        float lo = 1e9f, hi = 0;
        // The starting values lie outside the expected sizes, so the first label sets both ends.
        std::string small, large;
        for (auto& [label, size] : sizes) {
            if (size < lo) lo = size, small = label;
            if (size > hi) hi = size, large = label;
            byLabel[label].push_back(size);
        }
        // One unit of difference is allowed for rounding: 30 beside 30.8 passes, 30 beside 31.5
        // fails.
        EXPECT_LE(hi - lo, 1.f) << small << " is drawn at " << lo << ", " << large << " at " << hi;
        EXPECT_GE(lo, 24.f) << small << " is too small to read";
    }
    // The loop above can't see this case: a row drawn wholly at 30 in one language and wholly at
    // 26 in another passes there and fails here.
    for (auto& [label, sizes] : byLabel) {
        auto [lo, hi] = std::minmax_element(sizes.begin(), sizes.end());
        EXPECT_LE(*hi - *lo, 1.f) << label << " changes size with the language";
    }
}

// The pointers stay valid because kRows has static storage.
std::vector<const Row*> allRows() {
    std::vector<const Row*> out;
    for (const Row& r : kRows) out.push_back(&r);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelSizes, ::testing::ValuesIn(allRows()),
                         [](const ::testing::TestParamInfo<const Row*>& i) { return std::string(i.param->name); });

}  // namespace
