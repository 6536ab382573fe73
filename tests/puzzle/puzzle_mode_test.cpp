// PuzzleMode on the real puzzle scene, in an engine without a window, ticked by hand.
#include "puzzle/puzzle_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/ads_controller.h"
#include "app/back_key.h"
#include "app/localization.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/puzzle_texts.h"
#include "puzzle/tile_select.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::TempDir;

// Each test gets a fresh prefs directory and engine. begin() has to run before the helpers: until
// then `mode` is null and there is no scene to find objects in.
class PuzzleScene : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        // The prefs are opened before begin() writes the language into them. The ads state and the
        // recorded events live outside the engine member, so they are reset here; otherwise the
        // counts in clicks() and winSounds() would include those of earlier tests.
        pf::Prefs::open(m_dir.path());
        app::AdsController::resetProcessState();
        pf::events::clear();
    }
    void TearDown() override { app::AdsController::resetProcessState(); }

    void begin(const std::string& languageId = app::kEnglish, uint64_t seed = 1) {
        pf::Prefs::setString(app::keys::kLocalization, languageId);
        pf::Random::seed(seed);
        engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
        engine.registerScene(4, "Puzzle", puzzle::buildPuzzleScene);
        ASSERT_TRUE(engine.loadSceneNow(4));
        engine.frame(1 / 60.f);
        mode = engine.findObjectOfType<puzzle::PuzzleMode>();
        ASSERT_NE(mode, nullptr);
    }
    // Inactive objects are included because the win panel is hidden until a win and tests ask
    // about it before then.
    pf::GameObject* find(const std::string& name) const { return engine.findIncludingInactive(name); }
    pf::GameObject* tile(int i) const { return find("Buttons" + std::to_string(i)); }
    std::string title() const { return find("modeNametxt")->getComponent<pf::Text>()->text; }
    pf::SpriteRef spriteOn(int i) const { return tile(i)->getComponent<pf::UIImage>()->sprite; }
    bool selectOn(int i) const { return tile(i)->getComponent<pf::Animator>()->getBool("Select"); }
    // Filtering by source keeps clicks of other objects out, so the count is the one at the start
    // plus one for each tap the controller accepts.
    int clicks() const { return pf::events::count("sound", {{"clip", "click"}, {"source", "PuzzleMode"}}); }
    int winSounds() const { return pf::events::count("sound", {{"source", "WinAudio"}}); }
    bool winShown() const { return find("WinPanel")->activeInHierarchy(); }
    // Clicks the button component itself, with no screen position involved, so a tile can be
    // tapped even while the win panel is up.
    void tap(int i) {
        tile(i)->getComponent<pf::Button>()->click();
        engine.frame(1 / 60.f);
    }
    // Swaps by taps until every piece is home; the last swap wins.
    void solveByTaps() {
        // Pieces are numbered across all pictures: with picture 2 dealt, position 4 wants 9 * 2 +
        // 4 = 22. Positions before i are already right, so the wanted piece is found at some j > i
        // and no settled tile is disturbed. Nothing may be selected beforehand, or the first tap
        // would complete that older pair. A deal that is already in order gets no taps and so no
        // win.
        for (int i = 0; i < 9; ++i) {
            int want = 9 * mode->countImg + i;
            if (mode->arr_ind[i] == want) continue;
            int j = int(std::find(mode->arr_ind.begin(), mode->arr_ind.end(), want) - mode->arr_ind.begin());
            tap(i);
            tap(j);
        }
    }
    // Puts the deal in a chosen order (as a deal could have come out).
    void deal(const std::array<int, 9>& pieces) {
        // The numbers and the sprites are written together so that what a tile shows agrees with
        // arr_ind. With picture 2 dealt, a 1 in pieces[0] becomes 19 in arr_ind[0], and tile 0
        // shows Images[19]. No win check runs here; that takes a swap by taps.
        for (int i = 0; i < 9; ++i) {
            mode->arr_ind[i] = 9 * mode->countImg + pieces[i];
            tile(i)->getComponent<pf::UIImage>()->sprite = mode->Images[mode->arr_ind[i]];
        }
    }

    TempDir m_dir;
    pf::Engine engine;
    puzzle::PuzzleMode* mode = nullptr;
};

TEST_F(PuzzleScene, WiresTheNineTilesThePicturesAndThePanel) {
    begin();
    ASSERT_EQ(mode->Buttons.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(tile(i), nullptr) << i;
        // Comparing addresses also proves the order of the list: entry i has to be the tile named
        // with i, since positions in arr_ind are matched to tiles by index.
        EXPECT_EQ(&mode->Buttons[i]->gameObject(), tile(i));
        EXPECT_NE(tile(i)->getComponent<pf::Button>(), nullptr);
        EXPECT_NE(tile(i)->getComponent<pf::Animator>(), nullptr);
    }
    EXPECT_GE(mode->pictureCount(), 5);
    // The real scene has whole pictures only, with no sprites left over after the last group of
    // nine.
    EXPECT_EQ(mode->Images.size() % 9, 0u);
    EXPECT_EQ(mode->WinPanel.get(), find("WinPanel"));
    EXPECT_FALSE(winShown());
    ASSERT_NE(find("WinAudio"), nullptr);
    EXPECT_NE(find("WinAudio")->getComponent<pf::AudioSource>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<app::AdsController>(), nullptr);
    EXPECT_EQ(title(), "COLLECT THE PICTURE");
}

TEST_F(PuzzleScene, StartDealsAPermutationOfOnePictureWithOneClick) {
    begin();
    EXPECT_TRUE(mode->isGame);
    EXPECT_FALSE(mode->isSelected);
    EXPECT_EQ(clicks(), 1);
    EXPECT_NE(mode->countImg, 0);
    EXPECT_EQ(mode->prevCountImg, mode->countImg);
    // Nine different numbers whose smallest is 9k and largest 9k + 8 can only be the nine pieces
    // of picture k. For k = 2 that is 18 to 26, each once.
    std::set<int> seen(mode->arr_ind.begin(), mode->arr_ind.end());
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(*seen.begin(), 9 * mode->countImg);
    EXPECT_EQ(*seen.rbegin(), 9 * mode->countImg + 8);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(spriteOn(i), mode->Images[mode->arr_ind[i]]) << i;
}

TEST_F(PuzzleScene, OnlyTheDealtPictureIsPainted) {
    begin();
    // The comparison works both ways: the dealt picture's nine pieces must have a texture, and the
    // pieces of the other pictures must have none.
    for (int p = 0; p < mode->pictureCount(); ++p)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(mode->Images[9 * p + i]->texture != nullptr, p == mode->countImg) << p << "." << i;
}

TEST_F(PuzzleScene, DealsInARowNeverRepeatAPictureAndReachThemAll) {
    begin();
    std::set<int> dealt{mode->countImg};
    // The seed is fixed in begin(), so the sixty deals come out the same in each run. With many
    // more pictures, sixty might no longer reach them all.
    for (int n = 0; n < 60; ++n) {
        int before = mode->countImg;
        mode->GenerateImg();
        EXPECT_NE(mode->countImg, before);
        dealt.insert(mode->countImg);
    }
    EXPECT_EQ(int(dealt.size()), mode->pictureCount());
}

TEST_F(PuzzleScene, TappingTheSameTileTwiceCancelsAndSwapsNothing) {
    begin();
    auto before = mode->arr_ind;
    auto sprite = spriteOn(4);
    tap(4);
    EXPECT_TRUE(mode->isSelected);
    EXPECT_TRUE(selectOn(4));
    // The Select flag changes with the tap, but the animator needs some frames to arrive in the
    // matching state. Ten frames are a sixth of a second, and the way back below gets twenty.
    for (int f = 0; f < 10; ++f) engine.frame(1 / 60.f);
    EXPECT_EQ(tile(4)->getComponent<pf::Animator>()->currentState(), puzzle::TileSelect::kSelected);
    EXPECT_TRUE(tile(4)->getComponent<puzzle::TileSelect>()->showing());
    tap(4);
    EXPECT_FALSE(mode->isSelected);
    EXPECT_FALSE(selectOn(4));
    EXPECT_EQ(mode->arr_ind, before);
    EXPECT_EQ(spriteOn(4), sprite);
    EXPECT_EQ(clicks(), 3);  // the start's, then one a tap
    for (int f = 0; f < 20; ++f) engine.frame(1 / 60.f);
    EXPECT_EQ(tile(4)->getComponent<pf::Animator>()->currentState(), puzzle::TileSelect::kIdle);
    EXPECT_FALSE(tile(4)->getComponent<puzzle::TileSelect>()->showing());
}

TEST_F(PuzzleScene, TwoTapsSwapThePiecesOfTheTwoTiles) {
    begin();
    // Two separate pairs are out of place, 0 with 1 and 7 with 8, so one swap can't solve the
    // picture and end the game. Tile 0 holds piece 1 and tile 7 holds piece 8; after the swap they
    // hold 8 and 1, as the numbers below check.
    deal({1, 0, 2, 3, 4, 5, 6, 8, 7});
    auto a = spriteOn(0), b = spriteOn(7);
    tap(0);
    EXPECT_TRUE(selectOn(0));
    tap(7);
    EXPECT_FALSE(selectOn(0));
    EXPECT_FALSE(selectOn(7));
    EXPECT_EQ(spriteOn(0), b);
    EXPECT_EQ(spriteOn(7), a);
    int base = 9 * mode->countImg;
    EXPECT_EQ(mode->arr_ind[0], base + 8);
    EXPECT_EQ(mode->arr_ind[7], base + 1);
    EXPECT_TRUE(mode->isGame);
    EXPECT_FALSE(winShown());
}

TEST_F(PuzzleScene, ASolvedDealIsNotAnnouncedUntilASwapRestoresIt) {
    begin();
    // The pieces are in order, yet a passing frame must not announce a win, because the check
    // belongs to the swap. Swapping tiles 2 and 5 breaks the order, and swapping them again
    // restores it and wins. The second pair is tapped in reverse, which shows that the order
    // within a pair makes no difference.
    deal({0, 1, 2, 3, 4, 5, 6, 7, 8});
    engine.frame(1 / 60.f);
    EXPECT_TRUE(mode->isGame);
    EXPECT_FALSE(winShown());
    tap(2);
    tap(5);
    EXPECT_FALSE(winShown());
    tap(5);
    tap(2);
    EXPECT_TRUE(winShown());
    EXPECT_FALSE(mode->isGame);
}

struct WinCase {
    const char* name;
    std::string lang;
    // Empty here, as in `collect`, means that the title must stay as it was.
    std::string win;
    std::string collect;
};

class PuzzleWin : public PuzzleScene, public ::testing::WithParamInterface<WinCase> {};

TEST_P(PuzzleWin, SolvingShowsThePanelPlaysTheSoundAndCongratulates) {
    const auto& c = GetParam();
    // Solving needs a deal that is out of order, because solveByTaps() makes no taps on a finished
    // one and the win would never come.
    begin(c.lang, 7);
    std::string startTitle = title();
    solveByTaps();
    EXPECT_TRUE(mode->solved());
    EXPECT_FALSE(mode->isGame);
    EXPECT_TRUE(winShown());
    EXPECT_EQ(winSounds(), 1);
    EXPECT_EQ(title(), c.win.empty() ? startTitle : c.win);

    // Tiles ignore taps now: no sound, no change.
    int clicksBefore = clicks();
    // The order is saved after the win and compared after two taps on different tiles, which would
    // have swapped pieces during play.
    auto order = mode->arr_ind;
    tap(0);
    tap(1);
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_EQ(mode->arr_ind, order);
    EXPECT_FALSE(mode->isSelected);

    // A new picture: playing again, the collect title, a different picture.
    int last = mode->countImg;
    // Read before the reload, since with an unknown language this is the text expected to survive
    // it.
    std::string wonTitle = title();
    mode->ReloadImage();
    engine.frame(1 / 60.f);
    EXPECT_TRUE(mode->isGame);
    EXPECT_NE(mode->countImg, last);
    EXPECT_EQ(title(), c.collect.empty() ? wonTitle : c.collect);
    // This counts requests to show an interstitial, not ads that opened; the test adds no ads
    // service of its own. The win itself must not have asked for one, or the count would be 2.
    EXPECT_EQ(pf::events::count("ad", {{"what", "show-called"}}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PuzzleWin,
    ::testing::Values(WinCase{"Russian", app::kRussian, "ТЫ СПРАВИЛСЯ!\nСЫГРАЙ ЕЩЕ!", "СОБЕРИ КАРТИНКУ"},
                      WinCase{"English", app::kEnglish, "YOU DID DO IT!\nPLAY MORE!", "COLLECT THE PICTURE"},
                      WinCase{"Spanish", app::kSpanish, "¡USTED LO HIZO!\n¡JUEGUE MAS!", "RECOGER LA FOTO"},
                      WinCase{"EmptyIdReadsRussian", "", "ТЫ СПРАВИЛСЯ!\nСЫГРАЙ ЕЩЕ!", "СОБЕРИ КАРТИНКУ"},
                      // An unknown id changes no text: the title keeps what it showed.
                      WinCase{"UnknownIdKeepsTheTitle", "DEUTSCH", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuzzleScene, ReloadImageNeitherHidesThePanelNorClearsASelection) {
    begin();
    // Winning brings the panel up. ReloadImage() is then called directly, without the button, to
    // separate what the handler does from what the button's wiring adds.
    solveByTaps();
    ASSERT_TRUE(winShown());
    mode->ReloadImage();
    engine.frame(1 / 60.f);
    EXPECT_TRUE(winShown());  // the handler alone leaves the panel up

    // A first tap is left pending over the next deal. What the controller remembers is the tile
    // object, not its piece, so the selection still makes sense when the tile shows something
    // else.
    tap(3);
    ASSERT_TRUE(mode->isSelected);
    mode->ReloadImage();
    engine.frame(1 / 60.f);
    EXPECT_TRUE(mode->isSelected);
    EXPECT_TRUE(selectOn(3));
    EXPECT_EQ(mode->prevButton.get(), tile(3));
    // The pending first tap pairs with the next one on the new deal.
    auto a = spriteOn(3), b = spriteOn(6);
    // The sprites were read after the reload, so this checks that the new pieces are the ones
    // exchanged, not those shown when tile 3 was tapped.
    tap(6);
    EXPECT_FALSE(mode->isSelected);
    EXPECT_EQ(spriteOn(3), b);
    EXPECT_EQ(spriteOn(6), a);
}

TEST_F(PuzzleScene, TheNewPictureButtonAlsoPutsThePanelAway) {
    begin();
    // Two objects are called InMenu, one in the top bar and one in the panel, so the path is
    // needed to pick the top bar's.
    pf::GameObject* topMenu = find("Canvas/InMenu");
    ASSERT_NE(topMenu, nullptr);
    EXPECT_TRUE(topMenu->activeInHierarchy());
    solveByTaps();
    ASSERT_TRUE(winShown());
    // One menu button on screen at a time: the panel's stands in for the top bar's.
    EXPECT_FALSE(topMenu->activeInHierarchy());
    // This uses the engine's find() and not the fixture's helper, which also returns inactive
    // objects and would prove nothing about a usable menu button.
    EXPECT_NE(engine.find("InMenu"), nullptr);
    // Going through the button runs all that is wired to it, including hiding the panel, which
    // ReloadImage() doesn't do when called alone.
    find("ReloadImage")->getComponent<pf::Button>()->click();
    engine.frame(1 / 60.f);
    EXPECT_FALSE(winShown());
    EXPECT_TRUE(topMenu->activeInHierarchy());
    EXPECT_TRUE(mode->isGame);
    EXPECT_EQ(title(), "COLLECT THE PICTURE");
}

TEST_F(PuzzleScene, ReloadImageShowsALoadedInterstitialAndStillDeals) {
    // The ads service joins the engine before begin() loads the scene, so it is there when the
    // scene's ads controller starts.
    auto* service = engine.addSystem(std::make_unique<pf::ads::AdsService>());
    service->setFillMode(pf::ads::FillMode::Always);
    begin();
    // Waits for the ad to load, up to 600 frames or ten seconds of game time, and stops as soon as
    // it has. The bound turns an ad that never loads into a failed assertion instead of an endless
    // loop.
    for (int f = 0; f < 600 && !app::AdsController::isLoaded(); ++f) engine.frame(1 / 60.f);
    ASSERT_TRUE(app::AdsController::isLoaded());
    solveByTaps();
    int last = mode->countImg;
    mode->ReloadImage();
    engine.frame(1 / 60.f);
    engine.frame(1 / 60.f);
    EXPECT_TRUE(app::AdsController::onScreen());
    // The interstitial stops game time, yet the new deal and title below are already in place, so
    // dealing must not wait for the clock.
    EXPECT_EQ(engine.time().timeScale, 0.f);
    EXPECT_TRUE(mode->isGame);
    EXPECT_NE(mode->countImg, last);
    EXPECT_EQ(title(), "COLLECT THE PICTURE");
}

TEST_F(PuzzleScene, TheMenuButtonAndTheBackKeyLoadTheMenu) {
    begin();
    find("InMenu")->getComponent<pf::Button>()->click();
    // The click only records which scene to load; the change happens in the next frame. That is
    // why the pending index is read before that frame and the active one after it.
    EXPECT_EQ(engine.pendingSceneLoad(), 0);
    engine.frame(1 / 60.f);
    ASSERT_EQ(engine.activeSceneIndex(), 0);

    // The scene is loaded anew for the back key. `mode` still holds the pointer from begin(), so
    // from here on objects are looked up through the engine.
    ASSERT_TRUE(engine.loadSceneNow(4));
    engine.frame(1 / 60.f);
    auto* back = engine.findObjectOfType<app::BackKey>();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->onBack);
    back->onBack();
    EXPECT_EQ(engine.pendingSceneLoad(), 0);
}

TEST_F(PuzzleScene, ASecondWinShowsThePanelAgain) {
    begin();
    solveByTaps();
    mode->ReloadImage();
    engine.frame(1 / 60.f);
    solveByTaps();
    EXPECT_TRUE(winShown());
    // ReloadImage() leaves the panel up, so the second sound is what tells the second win from the
    // first.
    EXPECT_EQ(winSounds(), 2);
}

// A hand-built controller, to check what it makes of editor lists of other lengths.
class PuzzleLists : public ::testing::Test {
protected:
    void SetUp() override { pf::log::setPrintLevel(pf::LogLevel::Error); }
    // Builds a bare controller with nine images and the given number of sprites, without panel,
    // title, buttons or animators, so the controller has to cope without them. The scene function
    // runs inside loadSceneNow(), which sets `mode`, and the frame after it makes the first deal.
    puzzle::PuzzleMode* build(int sprites) {
        engine.registerScene(1, "Fixture", [this, sprites](pf::Scene& s) {
            auto* o = s.createObject("PuzzleMode");
            mode = o->addComponent<puzzle::PuzzleMode>();
            for (int i = 0; i < 9; ++i)
                mode->Buttons.push_back(s.createObject("Buttons" + std::to_string(i))->addComponent<pf::UIImage>());
            for (int k = 0; k < sprites; ++k) {
                auto sp = std::make_shared<pf::Sprite>();
                sp->name = std::to_string(k);
                mode->Images.push_back(sp);
            }
        });
        EXPECT_TRUE(engine.loadSceneNow(1));
        engine.frame(1 / 60.f);
        return mode;
    }
    pf::Engine engine;
    puzzle::PuzzleMode* mode = nullptr;
};

TEST_F(PuzzleLists, OnlyWholeGroupsOfNineAreDealt) {
    pf::Random::seed(5);
    // Twenty sprites make two pictures, since 20 / 9 is 2 in whole numbers. Entries 18 and 19
    // belong to no full group, so no deal may contain them.
    build(20);
    EXPECT_EQ(mode->pictureCount(), 2);
    for (int n = 0; n < 50; ++n) {
        mode->GenerateImg();
        for (int e : mode->arr_ind) EXPECT_LT(e, 18);
    }
}

TEST_F(PuzzleLists, OnePictureIsDealtAgainInsteadOfHanging) {
    // With a single picture the rule against repeats can't be met. Drawing until a different one
    // came up would never end, so picture 0 has to be dealt again.
    build(9);
    EXPECT_EQ(mode->countImg, 0);
    mode->GenerateImg();
    EXPECT_EQ(mode->countImg, 0);
    std::set<int> seen(mode->arr_ind.begin(), mode->arr_ind.end());
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(PuzzleLists, NoPictureDealsNothingAndDoesNotCrash) {
    // Five sprites are less than one picture. The game still counts as running, the tiles keep
    // their null sprites, and a pair of clicks must end with nothing selected.
    build(5);
    EXPECT_EQ(mode->pictureCount(), 0);
    EXPECT_TRUE(mode->isGame);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mode->Buttons[i]->sprite, nullptr);
    mode->ClickButton(&mode->Buttons[0]->gameObject());
    mode->ClickButton(&mode->Buttons[1]->gameObject());
    EXPECT_FALSE(mode->isSelected);
}

}  // namespace

namespace {

TEST(PuzzleVisits, TheFirstPictureOfAVisitIsNeverPictureZero) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    std::set<int> firsts;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        pf::Engine e;  // a fresh visit each time
        // Seeded before the load, because the first picture is drawn in the first frame. Sixty
        // seeds stand for sixty separate visits.
        pf::Random::seed(seed);
        puzzle::PuzzleMode* m = nullptr;
        e.registerScene(1, "Fixture", [&m](pf::Scene& s) {
            m = s.createObject("PuzzleMode")->addComponent<puzzle::PuzzleMode>();
            for (int i = 0; i < 9; ++i)
                m->Buttons.push_back(s.createObject("Buttons" + std::to_string(i))->addComponent<pf::UIImage>());
            // 27 sprites make three pictures, 0 to 2. The final check therefore says two things: 0
            // never came first, and both of the others did at least once.
            for (int k = 0; k < 27; ++k) m->Images.push_back(std::make_shared<pf::Sprite>());
        });
        ASSERT_TRUE(e.loadSceneNow(1));
        e.frame(1 / 60.f);
        EXPECT_NE(m->countImg, 0) << "seed " << seed;
        firsts.insert(m->countImg);
    }
    EXPECT_EQ(firsts, (std::set<int>{1, 2}));
}

}  // namespace
