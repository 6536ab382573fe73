// The dresser's controller on a small fixture: a few distinct sprites and colours, the
// body and the three item points, and the scene start that dresses the character.
#include <gtest/gtest.h>

#include <vector>

#include "app/dresser/customization_mode.h"
#include "app/localization.h"
#include "app_test_support.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"

namespace {

using app::CustomizationMode;

// The images are all alike, so tests tell the sprites apart by comparing references and not
// pixels.
std::vector<pf::SpriteRef> sprites(const std::string& prefix, int n) {
    std::vector<pf::SpriteRef> out;
    for (int i = 0; i < n; ++i) out.push_back(pf::Sprite::fromImage(prefix + std::to_string(i), pf::Image(2, 2)));
    return out;
}

// Red rises and blue falls by 0.1 with each index, so no two colours are equal: index 0 is (0,
// 0.5, 1) and index 3 is (0.3, 0.5, 0.7).
std::vector<pf::Color> colors(int n) {
    std::vector<pf::Color> out;
    for (int i = 0; i < n; ++i) out.push_back(pf::Color(0.1f * i, 0.5f, 1 - 0.1f * i, 1));
    return out;
}

// What the character wore at one moment.
struct Look {
    // Holds copies, so a recorded look stays as it was when the character changes afterwards.
    pf::SpriteRef hat, costume, pet;
    pf::Color color;
    int ads = 0;
};

// The order matters, since tests fill it by position: {3, 3, 2, 2} means two pets and two colours.
struct ListSizes {
    int hats = 3, costumes = 3, pets = 3, colors = 4;
};

// Tests call enter() themselves, because list sizes and the sound volume have to be set before the
// scene starts. The entrance already dresses the character and raises the count by five, so many
// tests clear the requests or set the count again after it.
class Dresser : public ::testing::Test {
protected:
    void enter(ListSizes sizes = {}) {
        // Stored in the fixture because build() reads the sizes when the scene loads, and again at
        // each later load.
        m_sizes = sizes;
        engine.registerScene(2, "Dresser", [this](pf::Scene& s) { build(s); });
        pf::events::clear();
        ASSERT_TRUE(engine.loadSceneNow(2));
        engine.frame(1 / 60.f);  // start(): the entrance RandomChange
    }

    // The count is read from the preferences and not from the controller, since it is stored
    // there.
    Look look() const {
        return {hat->sprite, costume->sprite, pet->sprite, body->color, pf::Prefs::getInt(app::keys::kAds)};
    }

    // Counts click events by the volume they were played at, which tells muted clicks (0) from
    // audible ones (1).
    int clicks(float volume) const { return pf::events::count("sound", {{"clip", "click"}, {"volume", volume}}); }

    apptest::FreshPrefs prefs;
    pf::Engine engine;
    CustomizationMode* mode = nullptr;
    pf::SpriteRenderer *body = nullptr, *hat = nullptr, *costume = nullptr, *pet = nullptr;
    std::vector<Look> requests;  // the look at each interstitial request

private:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::AudioListener::setVolume(1);
        // A fixed seed makes the random draws the same on each run, so a failure can be repeated.
        pf::Random::seed(7);
    }
    // The listener volume is static, and some tests leave it at 0.
    void TearDown() override { pf::AudioListener::setVolume(1); }

    // Each load builds new objects and points the fixture's members at them, so tests that enter
    // twice read the newest character.
    void build(pf::Scene& s) {
        auto* o = s.createObject("CustomizationMode");
        mode = o->addComponent<CustomizationMode>();
        o->addComponent<pf::AudioSource>()->clip = m_click;
        mode->Hats = sprites("hat", m_sizes.hats);
        mode->Costumes = sprites("costume", m_sizes.costumes);
        mode->Pets = sprites("pet", m_sizes.pets);
        mode->Colors = colors(m_sizes.colors);
        auto renderer = [&](const char* name) { return s.createObject(name)->addComponent<pf::SpriteRenderer>(); };
        body = renderer("Player");
        hat = renderer("HatPoint");
        costume = renderer("CostumePoint");
        pet = renderer("PetPoint");
        mode->Player = &body->gameObject();
        mode->HatPoint = &hat->gameObject();
        mode->CostumePoint = &costume->gameObject();
        mode->PetPoint = &pet->gameObject();
        // Takes the place of the real interstitial call and records the look at that very moment.
        // This lets tests check which parts had changed before the request was made.
        mode->showInterstitial = [this] { requests.push_back(look()); };
    }
    ListSizes m_sizes;
    // A clip of our own, so nothing cached outlives the test.
    std::shared_ptr<pf::AudioClip> m_click = std::make_shared<pf::AudioClip>("click", std::vector<int16_t>(441, 0));
};

TEST_F(Dresser, FreshEntryCountsFiveAndDressesEveryItem) {
    enter();
    Look now = look();
    // The entrance makes four single changes and one extra check, each adding one to a count of 0.
    // As 5 is no multiple of ten, nothing is requested.
    EXPECT_EQ(now.ads, 5);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(now.hat, mode->Hats[mode->H]);
    EXPECT_EQ(now.costume, mode->Costumes[mode->C]);
    EXPECT_TRUE(now.pet) << "the pet was drawn before the colour reused P";
    // P serves both pet and colour. The colour is drawn last, so after a full change P is the
    // colour's index and no longer tells which pet is worn.
    EXPECT_EQ(now.color, mode->Colors[mode->P]);
    // The draws avoid the starting index 0 of each last-index field.
    EXPECT_NE(mode->H, 0);
    EXPECT_NE(mode->C, 0);
}

TEST_F(Dresser, SecondRandomChangeRequestsInItsColourStep) {
    enter();
    Look before = look();
    // Takes the count from 5 to 10. The tenth is reached before the new colour is set but after
    // the other three parts have changed.
    mode->RandomChange();
    Look after = look();
    ASSERT_EQ(requests.size(), 1u);
    const Look& at = requests[0];
    EXPECT_EQ(at.ads, 10);
    // Hat, costume and pet are already the new ones ...
    EXPECT_EQ(at.hat, after.hat);
    // Old and new must differ because a hat is not drawn twice running. Without that rule this
    // check could fail by chance.
    EXPECT_NE(at.hat, before.hat);
    EXPECT_EQ(at.costume, after.costume);
    EXPECT_NE(at.costume, before.costume);
    EXPECT_EQ(at.pet, after.pet);
    // ... the colour is still the old one.
    EXPECT_EQ(at.color, before.color);
    EXPECT_EQ(after.color, mode->Colors[mode->P]);
    EXPECT_EQ(after.ads, 10);
}

struct CountCase {
    const char* name;
    int stored;  // ADS before the change
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(CustomizationMode&);
    int expected;  // ADS after
    size_t requests;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class DresserCounter : public Dresser, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DresserCounter, EachChangeCountsOneAndTensRequest) {
    const auto& c = GetParam();
    enter();
    requests.clear();
    // Set after enter(), since the entrance adds its own five to the count.
    pf::Prefs::setInt(app::keys::kAds, c.stored);
    c.change(*mode);
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kAds), c.expected);
    EXPECT_EQ(requests.size(), c.requests);
}

// A request comes when the raised count is a positive multiple of ten. From 9 a single change
// arrives at 10 and asks once. From 10 a full change runs through 11 to 15 and asks for nothing.
INSTANTIATE_TEST_SUITE_P(
    Changes, DresserCounter,
    ::testing::Values(CountCase{"HatAt8", 8, [](CustomizationMode& m) { m.HatsChange(); }, 9, 0},
                      CountCase{"HatAt9", 9, [](CustomizationMode& m) { m.HatsChange(); }, 10, 1},
                      CountCase{"CostumeAt9", 9, [](CustomizationMode& m) { m.CostumesChange(); }, 10, 1},
                      CountCase{"PetAt19", 19, [](CustomizationMode& m) { m.PetsChange(); }, 20, 1},
                      CountCase{"ColorAt29", 29, [](CustomizationMode& m) { m.ColorChange(); }, 30, 1},
                      CountCase{"ColorAt10", 10, [](CustomizationMode& m) { m.ColorChange(); }, 11, 0},
                      CountCase{"CheckAt99", 99, [](CustomizationMode& m) { m.CheckADS(); }, 100, 1},
                      // Only positive multiples: a count arriving at 0 asks for nothing.
                      CountCase{"HatAtMinus1", -1, [](CustomizationMode& m) { m.HatsChange(); }, 0, 0},
                      // Four single changes and CheckADS inside: 6, 7, 8, 9, 10 — one request.
                      CountCase{"RandomAt5", 5, [](CustomizationMode& m) { m.RandomChange(); }, 10, 1},
                      CountCase{"RandomAt10", 10, [](CustomizationMode& m) { m.RandomChange(); }, 15, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dresser, EightThenTwoHatChangesRequestOnlyAtTen) {
    enter();
    requests.clear();
    pf::Prefs::setInt(app::keys::kAds, 8);
    mode->HatsChange();
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kAds), 9);
    EXPECT_TRUE(requests.empty());
    mode->HatsChange();
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kAds), 10);
    ASSERT_EQ(requests.size(), 1u);
    // The recorded hat is the one worn before the second change. A request made after the draw
    // would have recorded the hat worn now.
    EXPECT_NE(requests[0].hat, look().hat) << "the request comes before the draw";
}

// The second entrance continues from the stored 5 and ends at 10, so it makes the one request that
// the first did not.
TEST_F(Dresser, CountSurvivesAReEntry) {
    enter();
    ASSERT_TRUE(engine.loadSceneNow(2));
    engine.frame(1 / 60.f);
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kAds), 10);
    EXPECT_EQ(requests.size(), 1u);
}

// With two pets and two colours the shared P forces a strict alternation: a colour never
// takes the index of the pet just drawn, and the next pet never takes the colour's.
TEST_F(Dresser, PetAndColourShareTheLastIndex) {
    enter({3, 3, 2, 2});
    for (int round = 0; round < 20; ++round) {
        mode->PetsChange();
        // Saved at once, because the colour change that follows writes its own index into P.
        int petIndex = mode->P;
        ASSERT_EQ(pet->sprite, mode->Pets[petIndex]);
        mode->ColorChange();
        int colourIndex = mode->P;
        ASSERT_EQ(body->color, mode->Colors[colourIndex]);
        // With two entries, avoiding the last index leaves one choice: pet 0 must be followed by
        // colour 1, and then by pet 0 again.
        ASSERT_NE(colourIndex, petIndex) << "round " << round;
        mode->PetsChange();
        ASSERT_NE(mode->P, colourIndex) << "round " << round;
    }
}

TEST_F(Dresser, WithMoreEntriesColourStillAvoidsThePetIndex) {
    enter({3, 3, 6, 12});
    // Longer lists make a clash rarer, so more rounds are needed to catch one. A pet drawn without
    // the rule would hit the colour's index about once in six tries when that index is below 6.
    for (int round = 0; round < 200; ++round) {
        mode->PetsChange();
        int petIndex = mode->P;
        mode->ColorChange();
        ASSERT_NE(mode->P, petIndex);
        int colourIndex = mode->P;
        mode->PetsChange();
        ASSERT_NE(mode->P, colourIndex);
    }
}

TEST_F(Dresser, HatAndCostumeNeverRepeatTheirLastIndex) {
    enter({2, 2, 3, 4});
    for (int round = 0; round < 20; ++round) {
        int h = mode->H, c = mode->C;
        mode->HatsChange();
        mode->CostumesChange();
        // With two entries the next index has to be the other one, so the result is known exactly
        // in spite of the random draw.
        ASSERT_EQ(mode->H, 1 - h);
        ASSERT_EQ(mode->C, 1 - c);
    }
}

TEST_F(Dresser, EnteringSwitchesTheSoundOnWithOneAudibleClick) {
    // Set before entering, because the entrance itself is what must turn the sound on.
    pf::AudioListener::setVolume(0);  // the menu's sound switch off
    enter();
    EXPECT_EQ(pf::AudioListener::volume(), 1);
    // The volume goes up only after the four single changes, so their clicks are logged at 0 and
    // one more follows at full volume.
    EXPECT_EQ(clicks(0), 4) << "the four single changes click muted";
    EXPECT_EQ(clicks(1), 1);
}

TEST_F(Dresser, SingleChangeClicksAtTheCurrentVolume) {
    enter();
    // Drops the clicks of the entrance, so the counts below belong to the single changes.
    pf::events::clear();
    mode->CostumesChange();
    EXPECT_EQ(clicks(1), 1);
    pf::AudioListener::setVolume(0);
    mode->HatsChange();
    EXPECT_EQ(clicks(0), 1);
    EXPECT_EQ(pf::AudioListener::volume(), 0) << "only RandomChange switches the sound on";
}

TEST_F(Dresser, TooShortListsWarnInsteadOfSpinning) {
    // One hat and no costumes. Drawing again until the index differs would never end with one
    // entry, and an empty list has nothing to draw from.
    enter({1, 0, 3, 4});
    pf::log::clear();
    mode->HatsChange();
    EXPECT_EQ(mode->H, 0);
    // A single hat is still worn, while the empty costume list leaves the sprite untouched.
    EXPECT_EQ(hat->sprite, mode->Hats[0]);
    auto costumeBefore = costume->sprite;
    mode->CostumesChange();
    EXPECT_EQ(costume->sprite, costumeBefore);
    EXPECT_TRUE(pf::log::contains("hats list has one entry"));
    EXPECT_TRUE(pf::log::contains("costumes list is empty"));
    // The entrance counted 5, and the two presses add one each although neither found a different
    // item.
    EXPECT_EQ(pf::Prefs::getInt(app::keys::kAds), 7) << "every press still counts";
}

TEST_F(Dresser, MissingTargetsAreLoggedNotFatal) {
    enter();
    // The hat renderer goes with its object, so look() must not be called after this. The press
    // raises the count from 5 to 6, which makes no request, so the recorder that calls look() does
    // not run.
    engine.destroy(&hat->gameObject());
    engine.frame(1 / 60.f);
    pf::log::clear();
    mode->HatsChange();
    EXPECT_TRUE(pf::log::contains("hat point"));
}

TEST_F(Dresser, InMenuLoadsTheMenu) {
    enter();
    // The menu gets an empty scene under index 0, and the change is carried out in the frame that
    // follows the call.
    engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
    mode->InMenu();
    engine.frame(1 / 60.f);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

}  // namespace
