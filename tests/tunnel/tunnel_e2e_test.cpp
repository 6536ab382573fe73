// The tunnel played on the real game binary, headless, by scripted taps, reading its dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

struct TunnelGame {
    int exitCode = -1;
    json last;
    std::vector<json> dumps;  // the script's own dumps, in order
    std::string log;
};

// Runs scene 12 with `script` (its dump lines name files d0.json, d1.json, ... in `work`).
TunnelGame play(const testsupport::TempDir& work, const std::string& script, double seconds,
                const std::vector<std::string>& extra = {}) {
    testsupport::GameRunOptions o;
    o.args = {"--scene", "12", "--seed", "4242", "--ads", "never", "--seconds", std::to_string(seconds)};
    o.args.insert(o.args.end(), extra.begin(), extra.end());
    o.script = script;
    o.prefsDir = work.file("prefs");
    testsupport::GameRun r = testsupport::runGame(o);
    TunnelGame out;
    out.exitCode = r.exitCode;
    out.last = r.dump;
    out.log = r.stderrText;
    for (int i = 0;; ++i) {
        std::ifstream f(work.file("d" + std::to_string(i) + ".json"));
        if (!f) break;
        json j;
        f >> j;
        out.dumps.push_back(std::move(j));
        std::filesystem::remove(work.file("d" + std::to_string(i) + ".json"));
    }
    std::error_code ec;
    std::filesystem::remove_all(r.dir, ec);
    return out;
}

const json* object(const json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}
bool active(const json& dump, const std::string& path) {
    const json* o = object(dump, path);
    return o && (*o)["active"].get<bool>();
}
std::string text(const json& dump, const std::string& name) { return testsupport::textAt(dump, name); }

void storeLanguage(const testsupport::TempDir& work, const std::string& id) {
    pf::Prefs::open(work.file("prefs"));
    pf::Prefs::setString(app::keys::kLocalization, id);
    ASSERT_TRUE(pf::Prefs::save());
}

struct Language {
    const char* name;
    std::string id;
    std::string high, average;
};

void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

class NoTaps : public ::testing::TestWithParam<Language> {};

// Never turning, the ball meets the first wall: the game-over panel shows the run.
TEST_P(NoTaps, HitsTheWallAndShowsTheRecords) {
    const Language& lang = GetParam();
    testsupport::TempDir work;
    storeLanguage(work, lang.id);
    TunnelGame r = play(work, "0.5 tap Play\n", 5);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const json& d = r.last;
    EXPECT_TRUE(active(d, "Canvas/overUI"));
    EXPECT_FALSE(active(d, "Canvas/gameUI"));
    int best = d["prefs"].value("Corvane_HighScore", -1);
    EXPECT_GT(best, 0);
    EXPECT_EQ(d["prefs"].value("Corvane_TimesPlayed", 0), 1);
    EXPECT_EQ(d["prefs"].value("Corvane_AverageScore", -1), best);
    EXPECT_EQ(text(d, "scoreText"), std::to_string(best));
    EXPECT_EQ(text(d, "highScoreText"), lang.high + std::to_string(best));
    EXPECT_EQ(text(d, "averageScoreText"), lang.average + std::to_string(best));
    EXPECT_EQ(text(d, "coinsAmountText"), "0");
    EXPECT_GE(testsupport::countEvents(d, "sound", {{"clip", "tunnelCrash"}}), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, NoTaps,
                         ::testing::Values(Language{"Russian", "РУССКИЙ", "РЕКОРД: ", "СРЕДНЕЕ: "},
                                           Language{"English", "ENGLISH", "HIGHSCORE: ", "AVERAGE: "},
                                           Language{"Spanish", "ESPAÑOL", "REGISTRO: ", "PROMEDIO: "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The corners where the channel turns, in the channel's own frame, read from the turn
// lights under "mesh": the middle of each pair is where the ball must turn.
void readTurns(const json& dump, std::map<long, double>& turnsByY) {
    const json* mesh = object(dump, "mesh");
    ASSERT_NE(mesh, nullptr);
    double my = (*mesh)["position"][1];
    std::vector<std::pair<double, double>> left, right;
    for (auto& o : dump["objects"]) {
        if (!o["active"].get<bool>()) continue;
        std::string path = o["path"];
        auto p = std::pair<double, double>{o["position"][0].get<double>(), o["position"][1].get<double>() - my};
        if (path == "mesh/TurnLightL") left.push_back(p);
        if (path == "mesh/TurnLightR") right.push_back(p);
    }
    ASSERT_EQ(left.size(), right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        double y = (left[i].second + right[i].second) / 2;
        turnsByY[std::lround(y * 100)] = y;
    }
}

TEST(TunnelRun, TappingAtTheTurnsSurvivesThirtyTurnsAndScores) {
    testsupport::TempDir work;
    storeLanguage(work, "ENGLISH");
    // A very tall screen shows far ahead, so each run reveals many turns.
    const std::vector<std::string> tall = {"--size", "360x2880"};
    std::map<long, double> turns;  // key: centi-units of height
    double t0 = 0, v = 0;
    auto scriptFor = [&](size_t count, double dumpAt) {
        std::ostringstream s;
        s.precision(10);
        s << "0.5 tap Play\n0.9 dump " << work.file("d0.json") << "\n1.1 dump " << work.file("d1.json") << "\n";
        size_t n = 0;
        for (auto& [key, y] : turns) {
            if (n++ >= count) break;
            // Half a frame early: the turn lands on the frame nearest the corner's middle.
            s << t0 + y / v - 0.5 / 60 << " tap 360 1400\n";
        }
        if (dumpAt > 0) s << dumpAt << " dump " << work.file("d2.json") << "\n";
        return s.str();
    };
    for (int pass = 0; pass < 6 && turns.size() < 34; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        double end = turns.empty() ? 4.0 : t0 + std::prev(turns.end())->second / v + 2.0;
        TunnelGame r = play(work, scriptFor(turns.size(), 0), end, tall);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_GE(r.dumps.size(), 2u);
        double y1 = (*object(r.dumps[0], "mesh"))["position"][1], y2 = (*object(r.dumps[1], "mesh"))["position"][1];
        double g1 = r.dumps[0]["time"], g2 = r.dumps[1]["time"];
        v = (y1 - y2) / (g2 - g1);
        t0 = g1 + y1 / v;
        ASSERT_GT(v, 0);
        size_t before = turns.size();
        readTurns(r.last, turns);
        ASSERT_GT(turns.size(), before) << "a run revealed no new turn";
    }
    ASSERT_GE(turns.size(), 31u);
    // The real run: taps at the first 31 turns, looked at just after the 30th.
    auto it = std::next(turns.begin(), 29);
    double check = t0 + it->second / v + 0.3;
    // With a fresh store, so a crash would show as the first run counted.
    std::filesystem::remove_all(work.file("prefs"));
    storeLanguage(work, "ENGLISH");
    TunnelGame r = play(work, scriptFor(31, check), check + 0.2, tall);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_EQ(r.dumps.size(), 3u);
    const json& d = r.dumps[2];
    EXPECT_TRUE(active(d, "Canvas/gameUI")) << "the run ended before the 30th turn";
    EXPECT_FALSE(active(d, "Canvas/overUI"));
    EXPECT_EQ(d["prefs"].value("Corvane_TimesPlayed", 0), 0);
    int score = std::stoi(text(d, "currentScoreText"));
    EXPECT_GT(score, 30);
    EXPECT_EQ(testsupport::countEvents(d, "sound", {{"clip", "tunnelCrash"}}), 0);
    // Drops picked up on the way: each one chimed and was stored at once.
    int pickups = testsupport::countEvents(d, "sound", {{"clip", "tunnelPickup"}});
    EXPECT_GT(pickups, 0);
    EXPECT_FLOAT_EQ(d["prefs"].value("Corvane_DropsCollected", 0.f), static_cast<float>(pickups));

    // For looking at: the same run on a phone-sized screen, pictured along the way and at
    // the crash after the last tap (TUNNEL_SHOTS=<folder>).
    if (const char* shots = std::getenv("TUNNEL_SHOTS")) {
        std::string script = scriptFor(31, 0);
        std::ostringstream extra;
        extra.precision(10);
        auto at = [&](int turn) { return t0 + std::next(turns.begin(), turn)->second / v; };
        for (int turn : {4, 12, 24})
            extra << at(turn) + 0.25 << " screenshot " << shots << "/run_turn" << turn << ".png\n";
        double last = at(static_cast<int>(std::min<size_t>(turns.size() - 1, 31)));
        for (double dt : {0.05, 0.15, 0.3, 0.5})
            extra << last + dt << " screenshot " << shots << "/run_crash_" << static_cast<int>(dt * 100) << ".png\n";
        play(work, script + extra.str(), last + 1.0);
    }
}

}  // namespace
