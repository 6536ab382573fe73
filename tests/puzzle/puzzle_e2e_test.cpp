// The puzzle played by taps on the real game binary, headless: the deal is read from the
// dump (the sprite each tile shows), then the same seeded deal is played by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization.h"
#include "platform/prefs/prefs.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

json readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

struct Visit {
    testsupport::TempDir dir;
    explicit Visit(const std::string& languageId) {
        pf::Prefs::open(dir.file("prefs"));
        pf::Prefs::setString(app::keys::kLocalization, languageId);
        EXPECT_TRUE(pf::Prefs::save());
    }
    // Runs scene 4 with `seed` for `seconds`, playing `script`; returns the last frame's dump.
    json run(int seed, const std::string& script, double seconds, const std::string& ads = "never") {
        std::ofstream(dir.file("script.txt")) << script;
        int code = testsupport::execGame({"--headless", "--scene", "4", "--seed", std::to_string(seed), "--ads", ads,
                                          "--prefs-dir", dir.file("prefs"), "--seconds", std::to_string(seconds),
                                          "--script", dir.file("script.txt"), "--dump", dir.file("last.json")},
                                         dir.file("err.txt"));
        EXPECT_EQ(code, 0);
        return readJson(dir.file("last.json"));
    }
};

// The piece on each tile, from the sprite names ("<picture>.<piece>").
struct Deal {
    std::string picture;
    std::array<int, 9> piece{};
};

Deal dealIn(const json& dump) {
    Deal d;
    for (int i = 0; i < 9; ++i) {
        const json* o = testsupport::object(dump, "Buttons" + std::to_string(i));
        if (!o || !o->contains("sprite")) {
            ADD_FAILURE() << "tile " << i << " shows no sprite";
            continue;
        }
        std::string name = (*o)["sprite"];
        auto dot = name.rfind('.');
        d.picture = name.substr(0, dot);
        d.piece[i] = std::stoi(name.substr(dot + 1));
    }
    return d;
}

// Taps that put every piece home: for each position, the tile holding its piece, then it.
std::vector<std::pair<int, int>> solution(Deal d) {
    std::vector<std::pair<int, int>> swaps;
    for (int i = 0; i < 9; ++i) {
        if (d.piece[i] == i) continue;
        int j = int(std::find(d.piece.begin(), d.piece.end(), i) - d.piece.begin());
        swaps.push_back({j, i});
        std::swap(d.piece[i], d.piece[j]);
    }
    return swaps;
}

// The taps of solution(deal) as script lines from 0.5 s on, a pair every half second;
// `end` is set to the time after the last pair.
std::string solvingScript(const Deal& deal, double& end) {
    std::ostringstream script;
    double t = 0.5;
    for (auto [a, b] : solution(deal)) {
        script << t << " tap Buttons" << a << "\n" << t + 0.25 << " tap Buttons" << b << "\n";
        t += 0.5;
    }
    end = t;
    return script.str();
}

int clicks(const json& dump) {
    return testsupport::countEvents(dump, "sound", {{"clip", "click"}, {"source", "PuzzleMode"}});
}

bool active(const json& dump, const std::string& name) {
    const json* o = testsupport::object(dump, name);
    return o && (*o)["active"].get<bool>();
}

struct LanguageCase {
    const char* name;
    std::string lang;
    std::string collect;
    std::string win;
};
const LanguageCase kLanguages[] = {
    {"Russian", app::kRussian, "СОБЕРИ КАРТИНКУ", "ТЫ СПРАВИЛСЯ!\nСЫГРАЙ ЕЩЕ!"},
    {"English", app::kEnglish, "COLLECT THE PICTURE", "YOU DID DO IT!\nPLAY MORE!"},
    {"Spanish", app::kSpanish, "RECOGER LA FOTO", "¡USTED LO HIZO!\n¡JUEGUE MAS!"},
};

TEST(PuzzleE2E, SolvedByTapsAloneInEachLanguageThenTapsAreIgnored) {
    int seed = 11;
    for (const auto& c : kLanguages) {
        SCOPED_TRACE(c.name);
        Visit visit(c.lang);
        json dealt = visit.run(seed, "", 0.2);
        EXPECT_EQ(testsupport::textAt(dealt, "modeNametxt"), c.collect);
        Deal deal = dealIn(dealt);
        auto swaps = solution(deal);
        ASSERT_FALSE(swaps.empty());

        double t = 0;
        std::ostringstream script;
        script << solvingScript(deal, t);
        // After the win: these change nothing and sound nothing.
        script << t + 0.3 << " tap Buttons0\n" << t + 0.6 << " tap Buttons1\n";
        json won = visit.run(seed, script.str(), t + 1.0);

        EXPECT_EQ(dealIn(won).picture, deal.picture);
        EXPECT_EQ(dealIn(won).piece, (std::array<int, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(testsupport::textAt(won, "modeNametxt"), c.win);
        EXPECT_TRUE(active(won, "WinPanel"));
        EXPECT_EQ(testsupport::countEvents(won, "sound", {{"source", "WinAudio"}}), 1);
        EXPECT_EQ(clicks(won), 1 + 2 * int(swaps.size()));  // the start's, then one a tap before the win
        seed += 6;                                          // a different deal for each language
    }
}

TEST(PuzzleE2E, TappingOneTileTwiceCancelsThePair) {
    Visit visit(app::kEnglish);
    json dealt = visit.run(5, "", 0.2);
    json after = visit.run(5, "0.5 tap Buttons4\n0.8 tap Buttons4\n", 1.4);
    EXPECT_EQ(dealIn(after).piece, dealIn(dealt).piece);
    EXPECT_EQ(clicks(after), 3);
    EXPECT_FALSE(active(after, "WinPanel"));
    // A rectangle for the tile at its resting place: the selection was let go.
    const json* before = testsupport::object(dealt, "Buttons4");
    const json* now = testsupport::object(after, "Buttons4");
    ASSERT_TRUE(before && now);
    EXPECT_EQ((*now)["rect"], (*before)["rect"]);
}

TEST(PuzzleE2E, NewPictureAsksForAnInterstitialAndDealsAnotherPicture) {
    Visit visit(app::kSpanish);
    const int seed = 3;
    json dealt = visit.run(seed, "", 0.2, "always");
    Deal deal = dealIn(dealt);
    double t = 0;
    std::ostringstream script;
    script << solvingScript(deal, t);
    script << t + 0.2 << " dump " << visit.dir.file("won.json") << "\n" << t + 0.5 << " tap ReloadImage\n";
    json after = visit.run(seed, script.str(), t + 1.2, "always");

    // Before the tap: no interstitial asked for by the win itself.
    json won = readJson(visit.dir.file("won.json"));
    EXPECT_EQ(testsupport::countEvents(won, "ad", {{"what", "show-called"}}), 0);
    EXPECT_EQ(testsupport::countEvents(after, "ad", {{"what", "show-called"}}), 1);
    EXPECT_GE(testsupport::countEvents(after, "ad", {{"what", "opened"}}), 1);
    EXPECT_NE(dealIn(after).picture, deal.picture);
    EXPECT_EQ(testsupport::textAt(after, "modeNametxt"), "RECOGER LA FOTO");
    EXPECT_FALSE(active(after, "WinPanel"));  // the button puts the panel away
    const json* guide = testsupport::object(after, "Guide");
    ASSERT_TRUE(guide && guide->contains("sprite"));
    EXPECT_EQ((*guide)["sprite"], dealIn(after).picture);
}

TEST(PuzzleE2E, AfterAWinThePanelsMenuButtonGoesBackToTheMenu) {
    Visit visit(app::kEnglish);
    // The panel's menu button is then the one on screen, under the same name.
    json dealt = visit.run(8, "", 0.2);
    double t = 0;
    std::ostringstream script;
    script << solvingScript(dealIn(dealt), t) << t + 0.5 << " tap InMenu\n";
    EXPECT_EQ(visit.run(8, script.str(), t + 1.2)["scene"]["index"], 0);
}

}  // namespace
