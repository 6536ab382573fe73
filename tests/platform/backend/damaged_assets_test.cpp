// The game's own files damaged or missing on the device: the font, the settings. Each case
// ends in a message that names the file, and a clean exit or a game that goes on safely.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The first four kinds of damage work on whatever file they are given. The last two parse it as
// JSON first, so the target must be an intact map: ManyBots needs at least one bot in it,
// ManyProps a first room with at least one prop.
enum class Damage { Remove, Garbage, Truncate, Fifo, ManyBots, ManyProps };

struct Case {
    const char* name;
    const char* file;  // inside the asset folder
    Damage damage;
    int exitCode;                // 0: the game runs on with defaults
    const char* says;            // part of the message
    int scene = 0;               // where the game starts
    const char* shows = "PLAY";  // a text on screen when the game goes on (a mode entered
                                 // straight, before any language is stored, speaks Russian)
};

class DamagedAsset : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedAsset, NamesTheFileAndEndsCleanlyOrGoesOn) {
    const Case& c = GetParam();
    testsupport::TempDir tmp;
    // The damage is done to a private copy in the temporary folder, so the source tree stays whole
    // and cases do not disturb each other.
    const fs::path assets = tmp.path() / "assets";
    fs::copy(fs::path(CREW_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path target = assets / c.file;
    switch (c.damage) {
        case Damage::Remove: fs::remove(target); break;
        case Damage::Garbage:
            // The stream is a temporary and closes at the end of the statement, so the text is in
            // the file before the game starts.
            std::ofstream(target, std::ios::binary | std::ios::trunc) << "not what it should be";
            break;
        // Only the first third of the bytes stays, which leaves a JSON file with its outer brace
        // never closed.
        case Damage::Truncate: fs::resize_file(target, fs::file_size(target) / 3); break;
        case Damage::Fifo:  // opened for reading, it would wait for a writer for ever
            fs::remove(target);
            ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
            break;
        case Damage::ManyBots:
        case Damage::ManyProps: {
            std::ifstream in(target);
            auto map = nlohmann::json::parse(in);
            // A map without a top-level "props" list works too: the lookup adds a null, which the
            // first push_back turns into an array.
            auto& list = map[c.damage == Damage::ManyBots ? "bots" : "props"];
            const nlohmann::json one = c.damage == Damage::ManyBots ? map["bots"][0] : map["rooms"][0]["props"][0];
            // The sample is a copy because the growing array may move its elements. With 8 bots in
            // the map this gives 3008, the number the bots case expects in its message, so a
            // change to that map's bots changes the text below.
            for (int i = 0; i < 3000; ++i) list.push_back(one);
            std::ofstream(target, std::ios::trunc) << map.dump();
            break;
        }
    }
    ::setenv("CREW_ASSET_DIR", assets.c_str(), 1);
    testsupport::GameRunOptions o;
    o.args = {"--frames", "20", "--device-lang", "en", "--scene", std::to_string(c.scene)};
    o.timeoutSeconds = 60;
    auto run = testsupport::runGame(o);
    ::unsetenv("CREW_ASSET_DIR");

    EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
    // The whole path is looked for, including the temporary folder, so a message about a file of
    // the same name elsewhere does not count.
    EXPECT_NE(run.stderrText.find(target.string()), std::string::npos) << "the message names the file:\n"
                                                                       << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << run.stderrText;
    // A run that ends with code 1 has no screen to check; its message is enough.
    if (c.exitCode == 0) {
        EXPECT_TRUE(testsupport::hasText(run.dump, c.shows)) << "the scene is there and says so";
    }
}

// The name of each row becomes part of the test's name, so it must be unique and hold only letters
// and digits. Map rows start straight in a scene that uses the map, which is why they expect
// Russian text.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedAsset,
    ::testing::Values(Case{"FontMissing", "fonts/DejaVuSans.ttf", Damage::Remove, 1, "cannot use the font"},
                      Case{"FontGarbage", "fonts/DejaVuSans.ttf", Damage::Garbage, 1, "cannot use the font"},
                      Case{"BoldFontMissing", "fonts/DejaVuSans-Bold.ttf", Damage::Remove, 1, "cannot use the font"},
                      Case{"SettingsMissing", "settings.json", Damage::Remove, 0, "using built-in defaults"},
                      Case{"SettingsGarbage", "settings.json", Damage::Garbage, 0, "using built-in defaults"},
                      Case{"SettingsTruncated", "settings.json", Damage::Truncate, 0, "using built-in defaults"},
                      Case{"MapMissing", "maps/halvane.json", Damage::Remove, 0, "halvane.json", 5, "МЕНЮ"},
                      Case{"MapGarbage", "maps/ostrel.json", Damage::Garbage, 0, "ostrel.json", 6, "МЕНЮ"},
                      Case{"MapTruncated", "maps/theairship.json", Damage::Truncate, 0, "theairship.json", 11, "МЕНЮ"},
                      Case{"SettingsFifo", "settings.json", Damage::Fifo, 0, "not a regular file"},
                      Case{"MapFifo", "maps/quarn.json", Damage::Fifo, 0, "not a regular file", 7,
                           "Карта корабля не загрузилась."},
                      Case{"MapWithThousandsOfBots", "maps/halvane.json", Damage::ManyBots, 0, "3008 bots (at most 50)",
                           5, "Карта корабля не загрузилась."},
                      Case{"MapWithThousandsOfProps", "maps/theairship.json", Damage::ManyProps, 0, "(at most 400)", 11,
                           "Карта корабля не загрузилась."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
