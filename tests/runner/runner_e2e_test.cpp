// The runner played on the real game binary, headless, with scripted jumps, reading the
// dumps it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization.h"
#include "platform/prefs/prefs.h"
#include "runner/player_runner.h"
#include "runner/runner_scene.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

json readJson(const std::string& path) { return json::parse(readFile(path), nullptr, false); }

std::string textOf(const json& dump, const std::string& name) {
    for (auto& t : dump["texts"]) {
        std::string path = t["path"];
        if (path == name || path.ends_with("/" + name)) return t["text"];
    }
    return "<absent>";
}

const json* objectNamed(const json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

std::vector<const json*> obstacles(const json& dump) {
    std::vector<const json*> out;
    for (auto& o : dump["objects"])
        if (o["tag"] == "Enemy" || o["tag"] == "Hole") out.push_back(&o);
    return out;
}

std::vector<double> eventTimes(const json& dump, const std::string& kind, const std::string& field,
                               const std::string& value) {
    std::vector<double> out;
    for (auto& e : dump["events"])
        if (e["kind"] == kind && e.contains(field) && e[field] == value) out.push_back(e["t"]);
    return out;
}

// One run of scene 9 in its own folder: the language (and a record) stored first, then the
// script; returns the last frame's dump.
struct Runner {
    testsupport::TempDir work;
    std::string log;

    void store(const std::string& languageId, std::optional<float> record) {
        pf::Prefs::open(work.file("prefs"));
        pf::Prefs::setString(app::keys::kLocalization, languageId);
        if (record) pf::Prefs::setFloat(app::keys::kRunnerBest, *record);
        ASSERT_TRUE(pf::Prefs::save());
    }
    json run(const std::string& script, double seconds, const std::string& ads, int fps = 60) {
        std::ofstream(work.file("script.txt")) << script;
        int rc =
            testsupport::execGame({"--headless", "--fps", std::to_string(fps), "--scene", "9", "--seed", "7", "--ads",
                                   ads, "--prefs-dir", work.file("prefs"), "--seconds", std::to_string(seconds),
                                   "--script", work.file("script.txt"), "--dump", work.file("last.json")},
                                  work.file("err.txt"));
        log = readFile(work.file("err.txt"));
        EXPECT_EQ(rc, 0) << log;
        return readJson(work.file("last.json"));
    }
};

struct LoseCase {
    const char* name;
    std::string lang;
    std::string ads;
    std::string scoreLabel, recordLabel;
};

class RunnerNoJump : public ::testing::TestWithParam<LoseCase> {};

// Nobody jumps: the first obstacle ends the run, the lose panel follows 2.4 s later with its
// interstitial, and the score, a new best, is stored and shown as the record.
TEST_P(RunnerNoJump, DiesOnTheFirstObstacleAndStoresTheNewRecord) {
    const auto& c = GetParam();
    Runner r;
    r.store(c.lang, 1.5f);
    json last = r.run("", 9.5, c.ads);
    ASSERT_FALSE(last.is_discarded()) << r.log;
    EXPECT_EQ(last["scene"]["index"], 9);

    auto deaths = eventTimes(last, "sound", "clip", "kill");
    auto falls = eventTimes(last, "sound", "clip", "fall");
    ASSERT_EQ(deaths.size() + falls.size(), 1u) << "one death";
    double diedAt = deaths.empty() ? falls[0] : deaths[0];
    // The first obstacle comes at 3 s and reaches the character about two seconds later;
    // the second is not made before 6 s.
    EXPECT_GT(diedAt, 4.0);
    EXPECT_LT(diedAt, 6.0);
    int moved = 0;
    for (const json* o : obstacles(last)) moved += (*o)["position"][0].get<double>() < 4.99;
    EXPECT_EQ(moved, 1) << "only the first obstacle ever moved";

    auto shows = eventTimes(last, "ad", "what", "show-called");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NEAR(shows[0], diedAt + 2.4, 0.03);
    EXPECT_EQ(eventTimes(last, "sound", "clip", "runnerLose").size(), 1u);
    if (c.ads == "always") {
        EXPECT_EQ(eventTimes(last, "ad", "what", "opened").size(), 1u);
        EXPECT_EQ(last["timeScale"], 0) << "the open interstitial holds the game";
    } else {
        EXPECT_EQ(last["timeScale"], 1) << "death set the time scale back";
    }

    ASSERT_TRUE(last["prefs"].contains("HG"));
    float record = last["prefs"]["HG"].get<float>();
    EXPECT_GT(record, 1.5f);
    std::string shown = runner::PlayerRunner::displayForm(record);
    EXPECT_EQ(textOf(last, "resText"), c.scoreLabel + shown + c.recordLabel + shown);
    EXPECT_EQ(textOf(last, "scoreText"), "<absent>") << "hidden with the panel up";
    EXPECT_EQ(textOf(last, "hightscoreText"), "<absent>");
    const json* panel = objectNamed(last, "LosePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["active"].get<bool>());
    EXPECT_FALSE((*objectNamed(last, "btnMenu"))["active"].get<bool>());
    EXPECT_TRUE((*objectNamed(last, "Reload"))["active"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Languages, RunnerNoJump,
                         ::testing::Values(LoseCase{"en_with_ad", app::kEnglish, "always",
                                                    "SCORE: ", "\nHIGHT SCORE: "},
                                           LoseCase{"ru", app::kRussian, "never", "СЧЕТ: ", "\nРЕКОРД: "},
                                           LoseCase{"es", app::kSpanish, "never", "PUNTAJE: ", "\nREGISTRO: "}),
                         [](const ::testing::TestParamInfo<LoseCase>& info) { return std::string(info.param.name); });

TEST(RunnerRecord, AHigherStoredRecordStaysAndIsShown) {
    Runner r;
    r.store(app::kEnglish, 999.5f);
    json last = r.run("", 9.5, "never");
    ASSERT_FALSE(last.is_discarded()) << r.log;
    EXPECT_EQ(last["prefs"]["HG"].get<float>(), 999.5f);
    std::string res = textOf(last, "resText");
    EXPECT_TRUE(res.starts_with("SCORE: ")) << res;
    EXPECT_TRUE(res.ends_with("\nHIGHT SCORE: 999.5")) << res;
}

TEST(RunnerRecord, ThePanelButtonsLeaveWithTheTimeScaleBackToOne) {
    Runner r;
    r.store(app::kEnglish, std::nullopt);
    json again = r.run("8.5 tap Reload\n8.7 dump " + r.work.file("again.json") + "\n9.0 tap btnMenu\n", 9.3, "never");
    ASSERT_FALSE(again.is_discarded()) << r.log;
    json reloaded = readJson(r.work.file("again.json"));
    ASSERT_FALSE(reloaded.is_discarded());
    EXPECT_EQ(reloaded["scene"]["index"], 9);
    EXPECT_EQ(textOf(reloaded, "scoreText"), "0") << "a fresh run";
    EXPECT_EQ(reloaded["timeScale"], 1);
    EXPECT_EQ(again["scene"]["index"], 0) << "the in-run menu button goes to the menu";
}

// Plays by sight: reads where the obstacles are from dumps taken every half second and
// jumps when the next one is a jump's half-length ahead (working out when from its place in
// the last dump before and the pace at the dump's time scale); each round plays the jumps
// found so far and looks for the next one.
class JumpPlanner {
public:
    static constexpr double kJumpLead = 1.83;  // units ahead of the character at take-off
    static constexpr double kDumpStep = 0.5;
    static constexpr double kPace = (0.04 + 0.02) / 0.02;  // units per second of game time
    static constexpr int kFps = 30;                        // half the frames of a phone, plenty for timing a jump

    std::vector<double> jumps;
    Runner runner;

    std::string script(double from, double to, const std::string& tag) const {
        std::ostringstream s;
        s.precision(10);
        // The thumb on the jump control, and the keyboard's two jump keys.
        static const char* kJumpCommands[] = {"tap jumpButton", "key Space", "key Up"};
        for (size_t i = 0; i < jumps.size(); ++i) s << jumps[i] << " " << kJumpCommands[i % 3] << "\n";
        int n = 0;
        for (double t = from; t < to; t += kDumpStep)
            s << t << " dump " << runner.work.file(tag + std::to_string(n++) + ".json") << "\n";
        return s.str();
    }
    struct Snap {
        double t;
        std::map<std::string, double> x;  // obstacle name → x (the live ones never share a name)
        double timeScale;
        bool alive;
    };
    std::vector<Snap> play(double from, double to, const std::string& tag) {
        runner.run(script(from, to, tag), to + 0.05, "never", kFps);
        std::vector<Snap> out;
        int n = 0;
        for (double t = from; t < to; t += kDumpStep, ++n) {
            json d = readJson(runner.work.file(tag + std::to_string(n) + ".json"));
            if (d.is_discarded()) break;
            Snap s{t, {}, d["timeScale"].get<double>(), true};
            for (const json* o : obstacles(d)) s.x[(*o)["name"]] = (*o)["position"][0].get<double>();
            const json* panel = objectNamed(d, "LosePanel");
            const json* player = objectNamed(d, "Player");
            s.alive = panel && !(*panel)["active"].get<bool>() && player &&
                      (*player)["position"][1].get<double>() > runner::kGroundY - 0.3 &&
                      eventTimes(d, "sound", "clip", "kill").empty() && eventTimes(d, "sound", "clip", "fall").empty();
            out.push_back(s);
        }
        return out;
    }
    // The first moment after `from` that an obstacle crosses `lineX` (between two dumps).
    static std::optional<double> crossing(const std::vector<Snap>& snaps, double lineX) {
        for (size_t i = 1; i < snaps.size(); ++i)
            for (auto& [name, xb] : snaps[i].x) {
                auto it = snaps[i - 1].x.find(name);
                if (it == snaps[i - 1].x.end()) continue;
                double xa = it->second;
                if (xa > lineX && xb <= lineX) return snaps[i - 1].t + (xa - lineX) / (kPace * snaps[i - 1].timeScale);
            }
        return std::nullopt;
    }
};

TEST(RunnerJumps, JumpingAtTheRightTimesPassesTenObstaclesAndSpeedsUp) {
    JumpPlanner p;
    p.runner.store(app::kEnglish, std::nullopt);
    double from = 2.5;
    for (int round = 0; round < 11; ++round) {
        auto snaps = p.play(from, from + 6, "r" + std::to_string(round) + "_");
        auto t = JumpPlanner::crossing(snaps, runner::kPlayerX + JumpPlanner::kJumpLead);
        ASSERT_TRUE(t) << "round " << round << ": no obstacle came\n" << p.runner.log;
        p.jumps.push_back(*t);
        from = *t + 0.2;
    }

    // The whole run with every jump: count the obstacles left behind while still running.
    auto snaps = p.play(2.5, p.jumps.back() + 1.5, "all_");
    ASSERT_FALSE(snaps.empty());
    int passed = 0;
    double fastest = 0;
    bool sawFirstBand = false;
    const double behind = runner::kPlayerX - 1.5;
    for (size_t i = 1; i < snaps.size(); ++i) {
        if (!snaps[i].alive) break;
        fastest = std::max(fastest, snaps[i].timeScale);
        sawFirstBand |= std::abs(snaps[i].timeScale - 1.1) < 1e-3;
        for (auto& [name, xb] : snaps[i].x) {
            auto it = snaps[i - 1].x.find(name);
            if (it != snaps[i - 1].x.end() && it->second > behind && xb <= behind) ++passed;
        }
    }
    EXPECT_TRUE(snaps.back().alive) << "still running after the last jump";
    EXPECT_GE(passed, 10);
    EXPECT_TRUE(sawFirstBand);
    EXPECT_GE(fastest, 1.2 - 1e-3) << "through the 25 and 50 marks";
}

}  // namespace
