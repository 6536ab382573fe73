// The four panels of the real scene, built by its builder and ticked by hand (no renderer).
#include <gtest/gtest.h>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"
#include "tunnel/game_manager.h"
#include "tunnel/number_format.h"
#include "tunnel/player_select_list_item.h"
#include "tunnel/player_select_ui.h"
#include "tunnel/tunnel_scene.h"
#include "tunnel/utilities.h"

namespace {

using Corvane::GameManager;
using Corvane::GameState;

class TunnelScreens : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::log::clear();
        pf::events::clear();
        pf::Input::reset();
        pf::Prefs::open(m_dir.path().string());
        app::AdsController::resetProcessState();
        pf::Random::seed(99);
    }
    void TearDown() override { engine.shutdown(); }

    void begin(const std::string& lang) {
        pf::Prefs::setString(app::keys::kLocalization, lang);
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        engine.registerScene(12, "Tunnel", Corvane::buildTunnelScene);
        ASSERT_TRUE(engine.loadSceneNow(12));
        frame();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    void frame() {
        engine.frame(1 / 60.f);
        pf::Input::beginFrame();
    }
    pf::GameObject* obj(const std::string& path) { return engine.findIncludingInactive(path); }
    std::string text(const std::string& path) {
        auto* o = obj(path);
        auto* t = o ? o->getComponent<pf::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool shown(const std::string& path) {
        auto* o = obj(path);
        return o && o->activeInHierarchy();
    }
    // Plays until the first wall hit.
    void crash() {
        gm->Play();
        for (int i = 0; i < 3000 && gm->gameState == GameState::Playing; ++i) frame();
        ASSERT_EQ(gm->gameState, GameState::Over);
    }

    testsupport::TempDir m_dir;
    pf::Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(TunnelScreens, FreshInstallShowsNoMarkers) {
    begin(app::kEnglish);
    EXPECT_TRUE(shown("Canvas/startUI"));
    gm->Play();
    frame();
    EXPECT_TRUE(shown("Canvas/gameUI"));
    EXPECT_FALSE(shown("Canvas/gameUI/highScoreMarker"));
    EXPECT_FALSE(shown("Canvas/gameUI/averageScoreMarker"));
}

TEST_F(TunnelScreens, AfterOneRunOnlyTheBestMarkerShows) {
    begin(app::kEnglish);
    crash();
    int best = GameManager::HighScore();
    gm->Reset();
    gm->Play();
    frame();
    EXPECT_TRUE(shown("Canvas/gameUI/highScoreMarker"));
    EXPECT_FALSE(shown("Canvas/gameUI/averageScoreMarker"));
    EXPECT_EQ(text("Canvas/gameUI/highScoreMarker/highScoreMarkerText"), "High: " + std::to_string(best));
    // The marker rides on the channel: above the ball by the climb still missing.
    auto* rt = obj("Canvas/gameUI/highScoreMarker")->getComponent<pf::RectTransform>();
    EXPECT_NEAR(-rt->anchoredPosition.y / 100.f, gm->HighScoreYPos(), 1e-4);
    EXPECT_GT(gm->HighScoreYPos(), 0);
}

// The crash dims the ball; the next run starts with it bright again.
TEST_F(TunnelScreens, AFreshRunShowsTheBallBrightAgain) {
    begin(app::kEnglish);
    auto alpha = [&] { return gm->player->gameObject().getComponent<pf::SpriteRenderer>()->alpha; };
    EXPECT_EQ(alpha(), 1.f);
    crash();
    EXPECT_LT(alpha(), 1.f);
    gm->Reset();
    EXPECT_EQ(alpha(), 1.f);
    gm->Play();
    frame();
    EXPECT_EQ(alpha(), 1.f);
}

struct LangCase {
    const char* name;
    std::string id;
    std::string markerHigh, markerAverage, overHigh, overAverage;
};

void PrintTo(const LangCase& c, std::ostream* os) { *os << c.name; }

class TunnelLanguages : public TunnelScreens, public ::testing::WithParamInterface<LangCase> {};

TEST_P(TunnelLanguages, MarkersAndGameOverTexts) {
    const LangCase& c = GetParam();
    pf::Prefs::setInt(Corvane::keys::kHighScore, 900);
    pf::Prefs::setInt(Corvane::keys::kAverageScore, 400);
    pf::Prefs::setInt(Corvane::keys::kTimesPlayed, 2);
    begin(c.id);
    gm->Play();
    frame();
    EXPECT_EQ(text("Canvas/gameUI/highScoreMarker/highScoreMarkerText"), c.markerHigh);
    EXPECT_EQ(text("Canvas/gameUI/averageScoreMarker/averageScoreMarkerText"), c.markerAverage);
    EXPECT_TRUE(shown("Canvas/gameUI/averageScoreMarker"));
    crash();
    // The in-play panel was refreshed once more as it closed: both panels agree.
    EXPECT_EQ(text("Canvas/gameUI/currentScoreText"), text("Canvas/overUI/Card/scoreText"));
    // The run was recorded with that score (the frame before the hit).
    EXPECT_GE(std::stoi(text("Canvas/overUI/Card/scoreText")), 1);
    EXPECT_EQ(GameManager::TimesPlayed(), 3);
    EXPECT_EQ(text("Canvas/overUI/Card/highScoreText"), c.overHigh);
    int average = GameManager::AverageScore();
    EXPECT_EQ(text("Canvas/overUI/Card/averageScoreText"),
              c.overAverage.empty() ? "" : c.overAverage + std::to_string(average));
}

INSTANTIATE_TEST_SUITE_P(
    Ids, TunnelLanguages,
    ::testing::Values(LangCase{"Russian", "РУССКИЙ", "РЕКОРД: 900", "СРЕДНЕЕ: 400", "РЕКОРД: 900", "СРЕДНЕЕ: "},
                      LangCase{"Empty", "", "РЕКОРД: 900", "СРЕДНЕЕ: 400", "РЕКОРД: 900", "СРЕДНЕЕ: "},
                      LangCase{"English", "ENGLISH", "High: 900", "Average: 400", "HIGHSCORE: 900", "AVERAGE: "},
                      LangCase{"Spanish", "ESPAÑOL", "REGISTRO: 900", "PROMEDIO: 400", "REGISTRO: 900", "PROMEDIO: "},
                      // An unknown id leaves the texts as they were (empty here).
                      LangCase{"Unknown", "DEUTSCH", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunnelScreens, UnlockingSwitchesTheRowAtOnce) {
    pf::Prefs::setFloat(Corvane::keys::kDropsCollected, 30);
    begin(app::kEnglish);
    gm->ChangeGameState(GameState::PlayerSelect);
    frame();
    auto* ui = obj("Canvas/playerSelectUI")->getComponent<Corvane::PlayerSelectUI>();
    ASSERT_TRUE(ui->listItems);
    ASSERT_EQ(ui->listItems->size(), gm->PlayerInfos().size());
    const std::string row = "Canvas/playerSelectUI/listContent/listItems1";
    EXPECT_TRUE(shown(row + "/UnlockClicked"));
    EXPECT_FALSE(shown(row + "/SelectClicked"));
    EXPECT_EQ(text(row + "/coinAmountTextGroup/coinAmountText"), "10");
    EXPECT_EQ(text("Canvas/playerSelectUI/coinsAmountTextGroup/coinsAmountText"), "30");
    EXPECT_TRUE(shown("Canvas/playerSelectUI/listContent/listItems0/SelectClicked"));

    auto* item = (*ui->listItems)[1].get();
    item->UnlockClicked();
    EXPECT_FALSE(shown(row + "/UnlockClicked"));
    EXPECT_TRUE(shown(row + "/SelectClicked"));
    frame();
    EXPECT_EQ(text("Canvas/playerSelectUI/coinsAmountTextGroup/coinsAmountText"), "20");
    EXPECT_EQ(item->backgroundImage->color, item->selectedColor);
    EXPECT_EQ((*ui->listItems)[0]->backgroundImage->color, (*ui->listItems)[0]->normalColor);
    EXPECT_EQ(GameManager::UnlockedPlayerInfos(), "0;1");

    // Too expensive now: nothing changes.
    auto* dear = (*ui->listItems)[5].get();
    dear->UnlockClicked();
    EXPECT_TRUE(shown("Canvas/playerSelectUI/listContent/listItems5/UnlockClicked"));
    EXPECT_FLOAT_EQ(GameManager::DropsCollected(), 20);

    // Select goes back to ball 0; a second showing makes no new rows.
    (*ui->listItems)[0]->SelectClicked();
    EXPECT_EQ(GameManager::CurrentPlayerIndex(), 0);
    ui->BackClicked();
    EXPECT_EQ(gm->gameState, GameState::Idle);  // opened from the start panel
    gm->ChangeGameState(GameState::PlayerSelect);
    frame();
    EXPECT_EQ(ui->listItems->size(), gm->PlayerInfos().size());
    EXPECT_EQ(obj("Canvas/playerSelectUI/listContent")->childCount(), static_cast<int>(gm->PlayerInfos().size()));
}

TEST_F(TunnelScreens, BackFromTheListReturnsToTheGameOverPanelWhenOpenedThere) {
    begin(app::kEnglish);
    crash();
    gm->ChangeGameState(GameState::PlayerSelect);
    frame();
    obj("Canvas/playerSelectUI")->getComponent<Corvane::PlayerSelectUI>()->BackClicked();
    EXPECT_EQ(gm->gameState, GameState::Over);
    EXPECT_TRUE(shown("Canvas/overUI"));
}

TEST_F(TunnelScreens, BackGoesBackOneLevel) {
    begin(app::kEnglish);
    auto back = [&] {
        pf::Input::keyDown(pf::Key::Back);
        frame();
        pf::Input::keyUp(pf::Key::Back);
        frame();
    };
    gm->ChangeGameState(GameState::PlayerSelect);
    back();
    EXPECT_EQ(gm->gameState, GameState::Idle);
    gm->Play();
    frame();
    back();
    EXPECT_EQ(gm->gameState, GameState::Idle);  // the run is dropped, nothing recorded
    EXPECT_EQ(GameManager::TimesPlayed(), 0);
    pf::Input::keyDown(pf::Key::Back);
    frame();
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

// Every corner where the channel turns wears its light while it is in view, also once the
// rows below it have been trimmed away.
TEST_F(TunnelScreens, EveryTurnInViewHasItsLight) {
    begin(app::kEnglish);
    const float half = Corvane::Utilities::WorldHeight(*gm->gameCamera) / 2;
    int trims = 0;
    for (int step = 0; step < 400; ++step) {
        pf::Vec3 firstRow = gm->tunnelVertices[1];
        gm->UpdateTunnelPosition(0.05f);
        if (gm->tunnelVertices[1] != firstRow) ++trims;
        const float ty = gm->tunnelObject->position().y;
        const auto& v = gm->tunnelVertices;
        // Rows above y = 0 in the channel's frame are turns (row 1 of a fresh channel lies
        // square across the origin, row 0 far below it).
        for (size_t r = 0; r < v.size() / 4; ++r) {
            for (int side : {1, 2}) {
                pf::Vec3 corner = v[4 * r + side];
                if (corner.y + ty < -half || corner.y + ty > half) continue;
                if ((v[4 * r + 1].y + v[4 * r + 2].y) / 2 <= 0) continue;
                bool lit = false;
                for (pf::GameObject* c : gm->tunnelObject->children())
                    if (c->activeSelf() && (c->name == "TurnLightL" || c->name == "TurnLightR") &&
                        (c->localPosition - corner).length() < 1e-4f)
                        lit = true;
                EXPECT_TRUE(lit) << "step " << step << ", row " << r << ", side " << side;
            }
        }
    }
    EXPECT_GT(trims, 3);
}

// The renderer cuts a repeating texture along whole texture coordinates and a corner lying
// exactly on such a line loses part of its triangle, so the channel's texture is shifted off
// that grid. The wall corners sit on a lattice of whole units, which without the shift would
// put them on seams: none may land on one in a long channel, at any of the screen shapes,
// nor any vertex at all over a run of several minutes.
TEST_F(TunnelScreens, NoChannelCornerLiesOnATextureSeam) {
    for (auto [w, h] : {std::pair{720, 1280}, {1280, 720}, {1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        pf::Camera::setScreenSizeOverride(w, h);
        begin(app::kEnglish);
        const pf::Material& m = *gm->tunnelMaterial;
        auto onSeam = [&](size_t i) {
            pf::Vec2 uv = gm->tunnelUVs[i];
            float u = uv.x * m.mainTextureScale.x + m.mainTextureOffset.x;
            float v = 1 - (uv.y * m.mainTextureScale.y + m.mainTextureOffset.y);
            return u == std::floor(u) || v == std::floor(v);
        };
        for (size_t i = 0; i < gm->tunnelUVs.size(); ++i) EXPECT_FALSE(onSeam(i)) << "vertex " << i;
        for (int k = 0; k < 3000; ++k) {
            gm->AddTunnel(0, false);
            const size_t row = gm->tunnelUVs.size() - 4;
            for (size_t i = row; i < row + 4; ++i) {
                if (k >= 300 && i != row + 1 && i != row + 2) continue;
                EXPECT_FALSE(onSeam(i)) << "segment " << k << ", vertex " << i - row;
            }
        }
        engine.shutdown();
        pf::Camera::setScreenSizeOverride(0, 0);
        SetUp();
    }
}

TEST(GeneralNumber, LocaleDecimalSeparator) {
    struct {
        float v;
        const char* lang;
        const char* out;
    } cases[] = {
        {0, "ENGLISH", "0"},      {10, "РУССКИЙ", "10"},    {7.5f, "ENGLISH", "7.5"},        {7.5f, "РУССКИЙ", "7,5"},
        {2.5f, "ESPAÑOL", "2,5"}, {0.1f, "ENGLISH", "0.1"}, {1234567, "ENGLISH", "1234567"}, {-0.0f, "ENGLISH", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Corvane::generalNumber(c.v, c.lang), c.out);
    }
}

}  // namespace
